#pragma once
// The messaging windows a program opens by class name, and the standard form's Ctrl+Shift+F11,
// which opens the phone book.

void RegisterMessagingForms();
