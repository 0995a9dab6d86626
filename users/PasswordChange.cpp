/*
 * Changes a user's stored password after checking the repeat, the characters the encoding can
 * hold, the code and the old password, then asks for confirmation. Each failed check calls
 * ShowError and ends the change. The new password is written encoded when the [USER] table has the
 * SIFRESIFRELI column, and otherwise as plain text.
 */
#include "users/PasswordChange.h"

#include "users/UsersConfig.h"
#include "session/SettingRead.h"

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "session/ConfigStore.h"
#include "session/PasswordEncoding.h"
#include "session/TFSDM.h"
#include "users/LoginService.h"

QString monthlyChangeKey(const QString& userCode)
{
    // Example: in March for code "ALI" the key is "03. Ayda ALI Sifresi Degisti".
    return QStringLiteral("%1").arg(Environment::current().today().month(), 2, 10, QLatin1Char('0')) + QStringLiteral(". Ayda ")
        + userCode + QStringLiteral(" Sifresi Degisti");
}

PasswordChangeResult ChangePassword(const PasswordChangeRequest& request)
{
    if (request.userCode.isEmpty())
        return PasswordChangeResult::EmptyCode;
    if (request.newPassword != request.repeated)
        ShowError(
            Translate(QStringLiteral("Girdiğiniz yeni şifre ile tekrar girilen yeni şifre uyuşmamaktadır! Lütfen düzeltiniz.")));
    // The suite's encoding cannot hold every character: a password it would store shortened is
    // refused here rather than reported as changed and then refused at the login.
    if (const std::optional<QChar> c = firstUnencodableCharacter(request.newPassword))
        ShowError(Translate(QStringLiteral("Yeni şifrede kullanılamayan bir karakter var: ")) + *c);
    TNovartaDB& db = *FSDM->DB;
    // Old tables without the flag column hold plain passwords; then no flag is read and none is
    // written.
    const bool encodedColumn = db.dialect().hasColumn(db, QStringLiteral("USER"), QStringLiteral("SIFRESIFRELI"));
    const db::ResultSet row = db.query(QStringLiteral("SELECT SIFRESI")
                                       + QString(encodedColumn ? QStringLiteral(",SIFRESIFRELI") : QString())
                                       + QStringLiteral(" FROM [USER] WHERE KODU=") + QuotedSQL(request.userCode));
    if (row.rows.isEmpty())
        ShowError(Translate(QStringLiteral("Kullanıcı kodu geçersiz!")));
    const QVariant flag = encodedColumn ? row.rows[0][1] : QVariant();
    // The old password is compared the same way the login compares it, decoded when the row is
    // flagged.
    if (request.oldPassword != expectedPassword(row.rows[0][0], flag))
        ShowError(Translate(QStringLiteral("Eski şifreniz hatalı!")));
    if (!ConfirmMsg(Translate(QStringLiteral("Şifreniz yeni şifre ile değiştirilecektir. Onaylıyor musunuz?"))))
        return PasswordChangeResult::NotConfirmed;
    // The flag is set to 1 together with the encoded value, so expectedPassword decodes it at the
    // next login.
    if (encodedColumn)
        db.execute(QStringLiteral("UPDATE [USER] SET SIFRESIFRELI=1,SIFRESI=:P WHERE KODU=:K"),
                   {{QStringLiteral("P"), EncodePassword(request.newPassword)}, {QStringLiteral("K"), request.userCode}});
    else
        db.execute(QStringLiteral("UPDATE [USER] SET SIFRESI=:P WHERE KODU=:K"),
                   {{QStringLiteral("P"), request.newPassword}, {QStringLiteral("K"), request.userCode}});
    if (configOn(UsersSetting::MonthlyPasswordChange))
        WriteConfig(QStringLiteral("Login"), monthlyChangeKey(FSDM->User), QStringLiteral("1"));
    return PasswordChangeResult::Changed;
}
