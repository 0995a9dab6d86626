/*
 * Checks typed passwords against the configured ones, through the installed prompt or else the
 * dialog service. A passed system password marks the running action. A zero-delay timer clears
 * that mark once control is back in the event loop, and RequireSystemPassword consumes it, so one
 * ask just before opening a window covers that window's check.
 */
#include "users/PasswordGuards.h"

#include "session/SessionState.h"

#include "users/UsersConfig.h"
#include "session/SettingRead.h"

#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "platform/Translate.h"
#include "session/ConfigStore.h"

#include <QCoreApplication>
#include <QTimer>
#include <utility>

namespace {

struct InstalledPrompt {
    PasswordPrompt prompt;
};

PasswordPrompt& prompt()
{
    return sessionPart<InstalledPrompt>().prompt;
}

std::optional<QString> askPassword(const QString& caption)
{
    if (prompt())
        return prompt()(caption);
    return DialogService::current().inputText(caption, QStringLiteral("Sistem Şifrenizi Giriniz."), QString(), true);
}

// The system password was given for the action now running. It lapses when control goes back to
// the event loop, so it never carries over to a later action.
struct GivenForThisAction {
    bool given = false;
};
bool& givenForThisAction()
{
    return sessionPart<GivenForThisAction>().given;
}

void rememberGivenForThisAction()
{
    // Without an application object no timer could clear the mark, so none is set and every later
    // RequireSystemPassword asks.
    if (!QCoreApplication::instance())
        return;
    givenForThisAction() = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { givenForThisAction() = false; });
}

bool refuse()
{
    ShowMsg(Translate(QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !")));
    return false;
}

}  // namespace

void installPasswordPrompt(PasswordPrompt installed)
{
    prompt() = std::move(installed);
}

bool AskSystemPassword()
{
    const std::optional<QString> typed = askPassword(QStringLiteral("Please Enter System Password"));
    const QString configured = config(UsersSetting::SystemPassword);
    if (!typed || *typed != configured)
        return refuse();
    rememberGivenForThisAction();
    return true;
}

void RequireSystemPassword()
{
    // Reads and clears the mark in one step, so it passes one check only and a second check in the
    // same action asks again.
    if (std::exchange(givenForThisAction(), false))
        return;
    if (!AskSystemPassword())
        abortSilently();
    // The ask just made set the mark; clearing it keeps that mark from passing a later check in
    // this action.
    givenForThisAction() = false;
}

bool AskOperationPassword(const QString& key)
{
    const QString configured = config(UsersSetting::OperationPassword, key);
    if (configured.isEmpty())
        return true;
    const std::optional<QString> typed = askPassword(Translate(key, false) + Translate(QStringLiteral(" Giriniz"), false));
    return typed && *typed == configured ? true : refuse();
}
