#pragma once
// What a login that comes back after the program stood idle does to the windows left open. A row
// left open for editing is never handed to somebody else, nor left editable with nobody logged in.

class QWidget;

// After a login: every open standard form takes the rights of whoever logged in. When somebody else
// logged in, a row left open is saved or dropped first (as he answers), and a form he may not open
// closes by its own rule.
void applyLoginToOpenWindows(const QWidget* mainWindow, bool otherUser);

// The login was refused: each open row is saved or dropped as the user answers, the windows close,
// and the program ends; no answer keeps it running.
void endProgramAfterRefusedLogin(const QWidget* mainWindow);
