#include "session/MainWindowLink.h"

#include "session/SessionState.h"

#include "platform/DialogService.h"

namespace {
// The session's main window.
struct InstalledMainWindow {
    MainWindowLink* window = nullptr;
};
}  // namespace

MainWindowLink* MainWindowLink::current()
{
    return sessionPart<InstalledMainWindow>().window;
}

void MainWindowLink::install(MainWindowLink* window)
{
    sessionPart<InstalledMainWindow>().window = window;
}

void ShowStatus(const QString& text, int panel)
{
    if (MainWindowLink* window = MainWindowLink::current()) {
        window->showStatus(text, panel);
        return;
    }
    // Without a main window the dialog service decides where a status text goes (nowhere on the board).
    DialogService::current().showStatus(text);
}
