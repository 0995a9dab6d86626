#pragma once
// The administrators' program on a real embedded database in a temporary folder: the session over
// the folder's Database.Ini, its main window and the logins it asks for, driven through the real
// login window.

#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "support/WidgetApp.h"

#include "administration/ui/TFMainS.h"

#include <QTimer>
#include <functional>
#include <memory>

struct AdministrationFixture {
    AdministrationFixture();
    ~AdministrationFixture();

    // A user of his own rights group (no group row, no USERD rows): his level decides.
    static void addUser(const QString& code, int level, const QString& password);
    // The next login window is answered by the given user.
    void answerLoginAs(const QString& code, const QString& password);
    // The login as the program runs it, answered in the login window by the given user.
    bool logInAs(const QString& code, const QString& password);
    // The login with an administrator in the new database's user table and an unread message.
    bool logInAsAdmin();
    // The program started with the administrator logged in; false when it did not start.
    bool startAsAdmin();
    // The program started with a user of the given level logged in.
    bool startAs(const QString& code, int level, const QString& password);
    // Drives the next modal window of the class (after those already scripted).
    template <typename Window>
    void then(std::function<void(Window*)> step)
    {
        script.then<Window>(std::move(step));
        if (!scriptStarted)
            script.start();
        scriptStarted = true;
    }

    TestEnvironment env;
    ScriptedDialogs dialogs;
    ModalScript script;
    QTimer watchdog;
    bool loginShown = false;
    bool scriptStarted = false;
    std::unique_ptr<TFMainS> window;
};
