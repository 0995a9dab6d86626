#pragma once
// The standard list form reaches the windows of other parts (the forms' settings editor, the
// configuration editor, the activity log, the rights editor and the constants list) by class name
// through the form-opening services; a class the program has not registered is "not available".

void InstallStdFormServiceHooks();
