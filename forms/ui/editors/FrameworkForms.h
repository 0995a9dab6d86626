#pragma once
// The framework's windows that a program opens by class name (through the form-opening services),
// and the base form's shortcuts that open the dictionary and the rights editor.

// Registers the editors, the constants list and the FORMLAR editor, and installs the base form's
// hooks: Ctrl+Alt+L opens the dictionary for the form, Ctrl+Alt+Y asks the system password first,
// rights are checked, and the user's level is the session's.
void RegisterFrameworkForms();
