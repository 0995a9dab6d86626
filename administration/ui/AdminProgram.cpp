#include "administration/ui/AdminProgram.h"

#include "administration/AdminMenu.h"
#include "administration/ui/TFMainS.h"
#include "forms/ui/login/TFDYSec.h"
#include "session/ProgramStartUp.h"
#include "users/LoginSupport.h"
#include "users/RightsEditing.h"

#include <QScreen>

TFMainS* StartAdministration(QObject* owner, const std::function<bool()>& login)
{
    // An administrator sits at a desk: a database that does not answer is told at once.
    const ProgramStartUp start = StartProgramSession(owner, TFDYSec::chooseAtStartUp, installUserTableHandlers, true);
    if (start.cancelled())
        return nullptr;
    auto* window = new TFMainS(administrationMenu());
    // Without a window manager "maximised" alone does nothing: take the screen.
    window->setGeometry(window->screen()->availableGeometry());
    window->showMaximized();
    RefreshSessionStatus();
    if (!login()) {
        delete window;
        return nullptr;
    }
    return window;
}
