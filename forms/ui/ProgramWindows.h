#pragma once
// The windows a program's main window opened stand on their own: when the main window closes they
// close with it, each through its own close rule.

class QWidget;

// Closes every other visible window; false when one of them stayed open (its user kept an unsaved
// row), and the main window should then stay open too.
bool closeOtherWindows(const QWidget* mainWindow);
