#pragma once
// Fixes the process-wide identity of the order board before any module exists.

void setOrderBoardIdentity();
