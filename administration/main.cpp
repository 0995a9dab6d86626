// Entry of the administrators' program: the station's session, a login, and the framework's windows.

#include "administration/ui/AdminProgram.h"
#include "administration/ui/TFMainS.h"
#include "forms/ui/SuiteDialogs.h"
#include "forms/ui/TFMailForm.h"
#include "forms/ui/login/TFLogin2.h"
#include "forms/ui/login/TFSifreGir.h"
#include "platform/Environment.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramIdentity.h"
#include "platform/ui/GuardedApplication.h"
#include "text_printing/ui/TextPrintingWindows.h"

#include <memory>

int main(int argc, char** argv)
{
    // A result of zero or more means the options were answered, and the program ends with that
    // code; a negative one goes on.
    if (const int rc = answerProgramOptions(argc, argv, "novarta-yonetim", "The administrators' program of the Novarta order board: users and rights, configuration, forms, reports."); rc >= 0)
        return rc;
    // With no display no window can show, so the program explains why and ends with code 2 before
    // the application exists.
    if (!displayAvailable()) {
        explainMissingDisplay("novarta-yonetim");
        return 2;
    }

    Environment::keepTimeZoneLoaded();
    GuardedApplication app(argc, argv);
    setPosModuleIdentity();
    QApplication::setApplicationName(QStringLiteral("novarta-yonetim"));
    QApplication::setApplicationDisplayName(QStringLiteral("Novarta Yönetim"));
    Environment::install(Environment::fromSystem());

    installSuiteDialogs();
    // A program folder that cannot be set up ends start-up with code 1.
    if (!installProgramFolderOfProcess(QApplication::arguments(), QApplication::applicationDirPath()))
        return 1;
    installMailForm();
    installTextPrintingWindows();
    installPasswordWindow();

    // The unique_ptr deletes the main window when main returns; a null window means cancelled
    // start-up or no login, ending with 0.
    const std::unique_ptr<TFMainS> window(StartAdministration(&app, TFLogin2::run));
    if (!window)
        return 0;
    return app.exec();
}
