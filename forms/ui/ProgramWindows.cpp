/*
 * Asks each visible top-level window except the main one to close, stopping at the first refusal;
 * windows closed before that refusal stay closed.
 */
#include "forms/ui/ProgramWindows.h"

#include <QApplication>
#include <QWidget>

bool closeOtherWindows(const QWidget* mainWindow)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != mainWindow && window->isVisible() && !window->close())
            return false;
    return true;
}
