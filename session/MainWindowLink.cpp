#include "session/MainWindowLink.h"

#include "platform/DialogService.h"

namespace {
MainWindowLink* installedWindow = nullptr;
}  // namespace

MainWindowLink* MainWindowLink::current()
{
    return installedWindow;
}

void MainWindowLink::install(MainWindowLink* window)
{
    installedWindow = window;
}

void ShowStatus(const QString& text, int panel)
{
    if (installedWindow) {
        installedWindow->showStatus(text, panel);
        return;
    }
    // Without a main window the dialog service decides where a status text goes (nowhere on the board).
    DialogService::current().showStatus(text);
}
