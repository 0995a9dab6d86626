// Entry of the order board: identity, title, the three modules in their order, the message loop.

#include "forms/ui/SuiteDialogs.h"
#include "forms/ui/TFMailForm.h"
#include "forms/ui/login/TFDYSec.h"
#include "forms/ui/login/TFLogin2.h"
#include "forms/ui/login/TFSifreGir.h"
#include "order_board/StartUp.h"
#include "order_board/TFDM.h"
#include "order_board/ui/TFMain.h"
#include "platform/Environment.h"
#include "platform/SilentAbort.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ProgramIdentity.h"
#include "session/DatabaseChooser.h"
#include "session/TFSDM.h"
#include "users/RightsEditing.h"
#include "text_printing/ui/TextPrintingWindows.h"

#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace {
// Without a display and a platform plugin choice, QApplication aborts; say what to do instead.
bool displayAvailable()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}
}  // namespace

int main(int argc, char** argv)
{
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "novarta-siparis: no display found.\n"
                     "Run it on a desktop session, or under a virtual display:\n"
                     "  xvfb-run -a ./novarta-siparis\n"
                     "or without any window system: QT_QPA_PLATFORM=offscreen ./novarta-siparis\n");
        return 2;
    }

    Environment::keepTimeZoneLoaded();
    GuardedApplication app(argc, argv);
    setOrderBoardIdentity();
    QApplication::setApplicationName(QStringLiteral("novarta-siparis"));
    QApplication::setApplicationDisplayName(applicationTitle());
    Environment::install(Environment::fromSystem());

    installSuiteDialogs();
    installMailForm();
    installTextPrintingWindows();
    installPasswordWindow();
    // A station without connection settings chooses its database while the session connects, and
    // then somebody logs in; with stored settings the board starts without a login.
    bool databaseChooserShown = false;
    bool databaseChosen = false;
    installDatabaseChooser([&] {
        // Cancelled once, the program ends after the start-up: its later steps are not asked again.
        if (databaseChooserShown)
            return false;
        databaseChooserShown = true;
        databaseChosen = TFDYSec::chooseAtStartUp();
        return databaseChosen;
    });

    auto* session = new TFSDM(&app);
    installUserTableHandlers(*session);
    // Start-up never stops the program: a database that does not answer leaves every setting at
    // its default and the board shows the outage, without a dialog to wait for.
    const QString startUpFailure = RunBoardSessionStartUp(*session);
    installDatabaseChooser(nullptr);
    if (databaseChooserShown && (!databaseChosen || !TFLogin2::run()))
        return 0;
    auto* mainForm = new TFMain();
    mainForm->board()->setOutageDetail(startUpFailure);
    FDM = new TFDM(&app);

    // Without a window manager (a kiosk screen) "maximised" alone does nothing: take the screen.
    mainForm->setGeometry(mainForm->screen()->availableGeometry());
    mainForm->showMaximized();
    const int rc = app.exec();
    delete mainForm;
    return rc;
}
