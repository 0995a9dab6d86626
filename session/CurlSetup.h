#pragma once
// The transfer library (mail, file transfer) is set up once per process, before its first handle.

void initCurlOnce();
