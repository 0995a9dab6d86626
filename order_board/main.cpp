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
#include "platform/ProgramFolder.h"
#include "platform/SilentAbort.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ProgramIdentity.h"
#include "session/ProgramStartUp.h"
#include "users/RightsEditing.h"
#include "text_printing/ui/TextPrintingWindows.h"

#include <QScreen>

int main(int argc, char** argv)
{
    if (const int rc = answerProgramOptions(argc, argv, "novarta-siparis", "The Novarta kitchen and bar order board."); rc >= 0)
        return rc;
    if (!displayAvailable()) {
        explainMissingDisplay("novarta-siparis");
        return 2;
    }

    Environment::keepTimeZoneLoaded();
    GuardedApplication app(argc, argv);
    setOrderBoardIdentity();
    QApplication::setApplicationName(QStringLiteral("novarta-siparis"));
    QApplication::setApplicationDisplayName(applicationTitle());
    Environment::install(Environment::fromSystem());

    installSuiteDialogs();
    if (!installProgramFolderOfProcess(QApplication::arguments(), QApplication::applicationDirPath()))
        return 1;
    installMailForm();
    installTextPrintingWindows();
    installPasswordWindow();
    // A station without connection settings chooses its database while the session connects, and
    // then somebody logs in; with stored settings the board starts without a login. Start-up never
    // stops the program: a database that does not answer leaves every setting at its default and
    // the board shows the outage, without a dialog to wait for.
    const ProgramStartUp start = StartProgramSession(&app, TFDYSec::chooseAtStartUp, installUserTableHandlers, false);
    if (start.cancelled() || (start.databaseChooserShown && !TFLogin2::run()))
        return 0;
    const QString startUpFailure = start.connectionFailure;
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
