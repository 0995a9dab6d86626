#include "users/PasswordGuards.h"

#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "session/ConfigStore.h"

namespace {

PasswordPrompt& prompt()
{
    static PasswordPrompt installed;
    return installed;
}

std::optional<QString> askPassword(const QString& caption)
{
    if (prompt())
        return prompt()(caption);
    return DialogService::current().inputText(caption, QStringLiteral("Sistem Şifrenizi Giriniz."), QString(), true);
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
    const QString configured = ConfigValue(QStringLiteral("Sistem"), QStringLiteral("Sistem Şifresi"), QString());
    return typed && *typed == configured ? true : refuse();
}

bool AskOperationPassword(const QString& key)
{
    const QString configured = ConfigValue(QStringLiteral("Sistem"), key, QString());
    if (configured.isEmpty())
        return true;
    const std::optional<QString> typed = askPassword(Translate(key, false) + Translate(QStringLiteral(" Giriniz"), false));
    return typed && *typed == configured ? true : refuse();
}
