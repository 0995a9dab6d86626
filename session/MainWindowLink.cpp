#include "session/MainWindowLink.h"

#include "platform/DialogService.h"

namespace {
MainWindowLink* installed = nullptr;
}  // namespace

MainWindowLink* MainWindowLink::current()
{
    return installed;
}

void MainWindowLink::install(MainWindowLink* window)
{
    installed = window;
}

void ShowStatus(const QString& text, int panel)
{
    if (installed) {
        installed->showStatus(text, panel);
        return;
    }
    // Without a main window the dialog service decides where a status text goes (nowhere on the board).
    DialogService::current().showStatus(text);
}
