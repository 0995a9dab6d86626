#include "administration/ui/AdminProgram.h"

#include "session/SessionState.h"

#include "administration/AdminMenu.h"
#include "administration/FormOpener.h"
#include "administration/ui/TFMainS.h"
#include "forms/FormRules.h"
#include "forms/ui/login/TFDYSec.h"
#include "forms/ui/opening/FormOpening.h"
#include "forms/ui/opening/FormTabStrip.h"
#include "forms/ui/editors/FrameworkForms.h"
#include "messaging/ui/MessagingForms.h"
#include "reporting/ui/ReportHostWindows.h"
#include "reporting/ui/TFReportingToolMain.h"
#include "session/ProgramStartUp.h"
#include "utilities/ui/UtilityForms.h"
#include "users/LoginSupport.h"
#include "users/RightsEditing.h"

#include <QHash>
#include <QPointer>
#include <QScreen>

namespace {
// The menu's windows by class name, while they are open.
struct MenuWindows {
    QHash<QString, QPointer<QWidget>> byClass;
};

QHash<QString, QPointer<QWidget>>& menuWindows()
{
    return sessionPart<MenuWindows>().byClass;
}

// The menu opens its windows through the form services: rights, one instance with a tab each.
void openMenuWindowsThroughFormServices(TFMainS* window)
{
    RegisterFrameworkForms();
    RegisterMessagingForms();
    RegisterUtilityForms();
    InstallFormServices(window);
    installFormOpener([](const QString& className) {
        // The report tree is one window of its own, on the local library and the user's group.
        if (className == QLatin1String("TFReportingToolMain")) {
            reporting::TFReportingToolMain::ShowLocalReports();
            return true;
        }
        if (!FormClassRegistered(className))
            return false;
        // The menu opens a window for no form: an editor of one form's settings (the rights
        // editor) lists them all instead of those of the last form it was opened for.
        formServices().currentFormCaption.clear();
        OpenForm(className, menuWindows()[className], 0, QString(), false, formServicesMainWindow());
        return true;
    });
}
}  // namespace

TFMainS* StartAdministration(QObject* owner, const std::function<bool()>& login)
{
    // An administrator sits at a desk: a database that does not answer is told at once.
    const ProgramStartUp start = StartProgramSession(owner, TFDYSec::chooseAtStartUp, installUserTableHandlers, true);
    if (start.cancelled())
        return nullptr;
    auto* window = new TFMainS(administrationMenu());
    openMenuWindowsThroughFormServices(window);
    reporting::installDesignedReportHost(window);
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
