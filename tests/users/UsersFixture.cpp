/*
 * Builds the shared state a users test starts from and writes rows through the session's database.
 * The constructor clears the login state, the rights cache, the last login user and the web-login
 * flag. It then fixes the system language and the Windows user name, and opens the
 * SessionFixture's database last. Every helper after that runs its SQL on that one connection.
 * addUser and addGroup both insert into [USER], and the two are told apart by YGRUBU 0 or 1.
 */
#include "UsersFixture.h"

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"
#include "users/Rights.h"

UsersFixture::UsersFixture()
{
    ensureCoreApplication();
    clearLoginState();
    loginState().LastLoginUser.clear();
    loginState().WebLoginVerified = false;
    ClearRightsCache();
    SystemLanguageName() = [] { return QStringLiteral("Turkish Türkçe Turkey"); };
    sessionSettings().WinUserName = QStringLiteral("ali");
    s.db().open();
}

void UsersFixture::run(const QString& sql)
{
    s.db().execute(sql);
}

QVariant UsersFixture::value(const QString& sql)
{
    return s.db().query(sql).rows.value(0).value(0);
}

void UsersFixture::addUser(const QString& code, const QString& password, const QString& group, int level)
{
    // A null password is written as SQL NULL, but an empty non-null one is quoted and stored as an
    // empty value. An empty group becomes NULL. The level goes in through a second arg() so that a
    // % in the quoted texts is never read as a placeholder.
    run(QStringLiteral("INSERT INTO [USER] (KODU,ADI,SIFRESI,GRUBU,YETKISI,YGRUBU,POS) VALUES (%1,%2,%3,%4,%5,0,1)")
            .arg(QuotedSQL(code), QuotedSQL(code + QStringLiteral(" Adı")),
                 password.isNull() ? QStringLiteral("NULL") : QuotedSQL(password),
                 group.isEmpty() ? QStringLiteral("NULL") : QuotedSQL(group))
            .arg(level));
}

void UsersFixture::addGroup(const QString& code, int level, int pos)
{
    // The code fills both KODU and ADI, because %1 appears twice. YGRUBU 1 marks the row as a
    // group.
    run(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU,POS) VALUES (%1,%1,%2,1,%3)")
            .arg(QuotedSQL(code))
            .arg(level)
            .arg(pos));
}

void UsersFixture::setConfig(const QString& section, const QString& key, const QString& value)
{
    WriteConfig(section, key, value);
}
