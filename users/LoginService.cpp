/*
 * Runs the login dialog's logic without the window: prepare puts the session into a logged-out
 * state, login checks a code and password against the [USER] table and fills the session and
 * LoginState values, and closed and finish follow once the dialog has closed. A failing check
 * calls ShowError, which ends the attempt, so m_failedField is set just before each check to the
 * field that should get the focus. When the web login is on, it replaces the typed code and
 * password with the Windows user's before the checks. The user row is read once and then read by
 * column name through RowView, so optional columns that are absent read as NULL.
 */
#include "users/LoginService.h"

#include "session/SessionConfig.h"

#include "users/UsersConfig.h"
#include "session/SettingRead.h"

#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/schema/SchemaAssurance.h"
#include "data/schema/TableModules.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/ProgramIdentity.h"
#include "platform/Translate.h"
#include "session/ConfigStore.h"
#include "session/MainWindowLink.h"
#include "session/PasswordEncoding.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"
#include "users/UsersLog.h"
#include "users/Rights.h"
#include "users/UserTable.h"
#include "users/WebLogin.h"

#include <QDir>

namespace {

// One row of a result, read by column name; a missing column reads as NULL.
class RowView {
public:
    // Keeps a reference to the result set, so the view must not outlive it; row must be a valid
    // index for operator[] on a present column.
    RowView(const db::ResultSet& result, int row) : m_result(result), m_row(row) {}
    bool has(const QString& column) const { return m_result.columnIndex(column) >= 0; }
    QVariant operator[](const QString& column) const
    {
        const int index = m_result.columnIndex(column);
        return index < 0 ? QVariant() : m_result.rows[m_row][index];
    }
    QString text(const QString& column) const { return (*this)[column].toString(); }
    bool isTrue(const QString& column) const
    {
        const QVariant value = (*this)[column];
        // A NULL or absent column counts as false, so an old table without the column behaves as
        // if the flag were 0.
        return value.isValid() && value.toInt() != 0;
    }

private:
    const db::ResultSet& m_result;
    int m_row;
};

TNovartaDB& companyDb()
{
    // Dereferences the session's company database and assumes FSDM and its DB are already set.
    return *FSDM->DB;
}

}  // namespace

LoginCheck checkUserPassword(TNovartaDB& db, const QString& code, const QString& password)
{
    LoginCheck check;
    // Only rows whose YGRUBU is NULL or 0 are matched, so a code that exists only in other rows is
    // reported as unknown.
    check.user = db.query(QStringLiteral("SELECT * FROM [USER] WHERE ((YGRUBU IS NULL) OR (YGRUBU=0)) AND KODU=N") + QuotedSQL(code));
    if (check.user.rows.isEmpty()) {
        check.refusal = LoginRefusal::UnknownCode;
        return check;
    }
    const RowView user(check.user, 0);
    // The closed state is tested before the password, so a closed user with a wrong password gets
    // the Closed refusal.
    if (user.isTrue(QStringLiteral("PASIF")))
        check.refusal = LoginRefusal::Closed;
    else if (password != expectedPassword(user[QStringLiteral("SIFRESI")], user[QStringLiteral("SIFRESIFRELI")]))
        check.refusal = LoginRefusal::WrongPassword;
    return check;
}

QString loginRefusalText(LoginRefusal refusal)
{
    switch (refusal) {
    case LoginRefusal::UnknownCode:
        return Translate(trOrEn(QStringLiteral("Kullanıcı Kodu Hatalı !"), QStringLiteral("Wrong User Code !")));
    case LoginRefusal::Closed: return Translate(QStringLiteral("Kullanıcının Sisteme Girişi Kapatılmış"));
    case LoginRefusal::WrongPassword:
        return Translate(trOrEn(QStringLiteral("Kullanıcı Şifresi Hatalı !"), QStringLiteral("Wrong User Password !")));
    // None has no text; the empty string is returned for it.
    case LoginRefusal::None: break;
    }
    return {};
}

QString loginGroupOf(const db::ResultSet& user)
{
    const RowView row(user, 0);
    const QString group = row.text(QStringLiteral("GRUBU"));
    // Example: GRUBU empty and KODU "S" gives "S"; GRUBU "ADMIN" gives "ADMIN".
    return group.isEmpty() ? row.text(QStringLiteral("KODU")) : group;
}

QString temporaryPassword()
{
    return config(UsersSetting::TemporaryPassword);
}

QString expectedPassword(const QVariant& stored, const QVariant& encodedFlag)
{
    // A NULL stored password becomes the empty string, and an empty string decodes only when the
    // flag asks for it.
    const QString text = stored.isValid() ? stored.toString() : QString();
    // The flag must be present and non-zero to decode; a NULL flag leaves the stored text as it
    // is.
    return encodedFlag.isValid() && encodedFlag.toInt() != 0 ? DecodePassword(text) : text;
}

LoginService::LoginService(TFSDM& session) : m_session(session) {}

bool LoginService::webLoginActive() const
{
    return configOn(UsersSetting::WebLoginActive);
}

void LoginService::prepare()
{
    // The idle timer is stopped while the dialog is up; closed turns it on again by the setting.
    if (MainWindowLink* window = MainWindowLink::current())
        window->setIdleTimerEnabled(false);
    // The login columns are ensured before anything else reads or writes the [USER] table.
    ensureLoginColumns();
    m_session.User.clear();
    m_session.UserG.clear();
    upgradeUserTable();
    RefreshSessionStatus();
    RecordAccess(QStringLiteral("P"));
    // The level and LoginDone are reset, so nothing still sees the previous user as logged in
    // while the dialog is shown.
    loginState().UserLevel = 0;
    m_session.UserName.clear();
    loginState().LoginDone = false;
}

QString LoginService::prefilledCode() const
{
    // With the web login the Windows user is always the code; otherwise the last code of this
    // session comes first.
    QString code = webLoginActive() ? sessionSettings().WinUserName : loginState().LastLoginUser;
    if (code.isEmpty())
        code = config(UsersSetting::LastUserOfAccount, sessionSettings().WinUserName);
    return code;
}

QString LoginService::languageOf(const QString& code) const
{
    const db::ResultSet result = companyDb().query(QStringLiteral("SELECT DIL FROM [USER] WHERE KODU=N") + QuotedSQL(code));
    // Only the first matching row's DIL is used; an unknown code gives an empty language.
    return result.rows.isEmpty() ? QString() : result.rows[0][0].toString();
}

LoginService::Outcome LoginService::login(LoginAttempt attempt)
{
    // Every attempt starts logged out with level 0, so a failed attempt leaves no half-filled
    // login behind.
    loginState().LoginDone = false;
    loginState().UserLevel = 0;
    m_temporaryPassword = false;
    m_failedField = Field::Code;
    const bool web = webLoginActive();
    // webLogin overwrites attempt.code and attempt.password, so everything below checks the
    // Windows user's row.
    if (web)
        webLogin(attempt);
    if (attempt.code.isEmpty())
        ShowError(Translate(QStringLiteral("Kullanıcı Kodunu Giriniz")));
    // OK pressed in the code field only moves the focus, except in the web login, where both
    // values are already set.
    if (attempt.codeFieldFocused && !web)
        return Outcome::MoveToPassword;
    // The columns are ensured and the first user bootstrapped before the user query, so that query
    // can find the bootstrap user and read these columns.
    ensureCostCentreColumns();
    ensurePasswordDueColumn();
    firstRun();

    TNovartaDB& db = companyDb();
    const LoginCheck check = checkUserPassword(db, attempt.code, attempt.password);
    // Unknown code and closed user are shown while m_failedField is still Code; the wrong password
    // waits until the field is switched to Password.
    if (check.refusal != LoginRefusal::None && check.refusal != LoginRefusal::WrongPassword)
        ShowError(loginRefusalText(check.refusal));
    const RowView user(check.user, 0);
    // Set before the password check, so it is already set when a wrong password ends the attempt.
    loginState().SendBackFlag = user[QStringLiteral("SABAGIMSIZGERIGONDER")].toInt() == 1;
    m_failedField = Field::Password;
    if (check.refusal == LoginRefusal::WrongPassword)
        ShowError(loginRefusalText(check.refusal));
    m_failedField = Field::None;
    // A user flagged as due must store a non-empty password before the login can go on.
    if (passwordDue(db, user.text(QStringLiteral("KODU"))))
        forceFirstPassword(user.text(QStringLiteral("KODU")));
    // An empty temporary password turns this off; otherwise finish asks for a change when the
    // typed password equals it.
    m_temporaryPassword = !temporaryPassword().isEmpty() && attempt.password == temporaryPassword();

    // The language is set before the report folders, because the folder names depend on it.
    applyLoginLanguage(attempt.language, config(UsersSetting::DefaultLanguage));
    setReportFolders();

    const QString code = user.text(QStringLiteral("KODU"));
    m_typedCode = code;
    m_session.User = code;
    m_session.UserID = user.text(QStringLiteral("USERID"));
    loginState().LastLoginUser = code;
    // Example: program folder "C:/Prog" and code "ALI" give "C:/Prog/Users/ALI/", created if
    // missing.
    sessionSettings().UserFolder = QDir(Environment::current().programFolder).filePath(QStringLiteral("Users/") + code)
        + QLatin1Char('/');
    QDir().mkpath(sessionSettings().UserFolder);
    if (configOn(UsersSetting::DatabaseLog)) {
        // Example: code "ALI" on host "PC1" gives "ALI (PC1)"; the numeric id is set only when
        // USERID is not blank.
        db.eUserCode = code + QStringLiteral(" (") + sessionSettings().HostName + QLatin1Char(')');
        if (!m_session.UserID.trimmed().isEmpty())
            db.eUserID = m_session.UserID.toInt();
    }
    // The group row read by applyGroupRow is the one named here, so UserG must be set first.
    m_session.UserG = loginGroupOf(check.user);
    m_session.UserSifre = user.text(QStringLiteral("SIFRESI"));

    applyGroupRow();

    loginState().UserSubeCodes = user.text(QStringLiteral("SKODU"));
    loginState().UserCostCentres = user.text(QStringLiteral("MASRAFMERKEZLERI"));
    if (user.has(QStringLiteral("OZELKODLAR")))
        loginState().UserSpecialCodes = user.text(QStringLiteral("OZELKODLAR"));
    // The branch values of an earlier login are cleared first, so a user without a valid branch
    // keeps none; "1=1" as the filter matches every row.
    db.eSUBEID.clear();
    loginState().SubeFilterSQL = QStringLiteral("1=1");
    loginState().SessionSubeID.clear();
    loginState().SessionSubeKodu.clear();
    loginState().SessionSubeAdi.clear();
    applyBranch(user[QStringLiteral("SUBEID")], code);

    loginState().UserJobTitle = user.text(QStringLiteral("GOREVI"));
    m_session.UserName = user.text(QStringLiteral("ADI"));
    m_session.UserMuhOnay = user[QStringLiteral("MUHONAY")].toInt();
    loginState().UserIDNo = user[QStringLiteral("USERID")].toInt();

    // LoginDone becomes true only after every check and value above, so a failure anywhere leaves
    // the session logged out.
    storeConfig(UsersSetting::LastUserOfWorkstation, code);
    loginState().LoginDone = true;
    loginState().CurrentDbName = db.defaultDatabase();
    noticeUnreadMessages(code);
    // Recorded after User is set, so the access row belongs to the user who has just logged in.
    RecordAccess(QStringLiteral("A"));
    RefreshSessionStatus();
    showLoginLabels(code);
    return Outcome::LoggedIn;
}

void LoginService::noticeUnreadMessages(const QString& code)
{
    if (!configOn(UsersSetting::CheckMessagesAtLogin))
        return;
    int unread = 0;
    try {
        unread = int(companyDb()
                         .query(QStringLiteral("SELECT * FROM MESAJ WHERE ALAN=N") + QuotedSQL(code)
                                + QStringLiteral(" AND OKUNDU = 0 "))
                         .rows.size());
    } catch (const db::DbError& e) {
        // The notice is a courtesy: a message table that cannot be read does not keep anybody out.
        qCWarning(lcUsers) << "unread messages not counted:" << e.message();
        // The notice is skipped; the login still succeeds.
        return;
    }
    // A count of 0 is shown as well; the notice is not limited to unread messages being present.
    if (MainWindowLink* window = MainWindowLink::current())
        window->showNotice(QStringLiteral("Mesaj Sistemi"),
                           QString::number(unread) + QLatin1Char(' ') + Translate(QStringLiteral("Adet Okunmamış Mesajınız Var")),
                           10);
}

void LoginService::showLoginLabels(const QString& code)
{
    if (MainWindowLink* window = MainWindowLink::current())
        window->setLoginLabels(QStringLiteral("Kullanıcı : ") + code,
                               QStringLiteral("Login Saati : ")
                                   + Environment::current().now().time().toString(QStringLiteral("HH:mm:ss")));
}

void LoginService::closed()
{
    // After a cancelled or failed login there is nothing to close, and the idle timer stays off.
    if (!loginState().LoginDone)
        return;
    m_session.tUser->close();
    if (MainWindowLink* window = MainWindowLink::current())
        window->setIdleTimerEnabled(configOn(UsersSetting::LoginAfterIdle));
}

QVector<QPair<QString, QString>> LoginService::languages() const
{
    TNovartaDB& setup = *m_session.DBSetup;
    const QString sql = QStringLiteral("SELECT LANGCODE,LANGNAME FROM LANGCODE");
    db::ResultSet list;
    try {
        list = setup.query(sql);
    } catch (const db::DbError& e) {
        // A lost connection is passed on; any other error is taken as missing setup tables.
        if (e.isConnectionError())
            throw;
        qCInfo(lcUsers) << "language list not readable, creating the setup tables:" << e.message();
        // The tables are created and the list is read once more; a second failure is passed to the
        // caller.
        CreateTablesFromModule(schema::TFDMSETUPTABLO(), &setup);
        list = setup.query(sql);
    }
    QVector<QPair<QString, QString>> languages;
    for (const auto& row : list.rows)
        languages.append({row.value(0).toString().trimmed(), row.value(1).toString()});
    return languages;
}

void LoginService::firstRun()
{
    const QString language = IsTurkishSystem() ? QStringLiteral("TR") : QStringLiteral("EN");
    // Nothing is shown or changed when the bootstrap added no user.
    if (!bootstrapFirstUser(companyDb(), language))
        return;
    ShowMsg(trOrEn(QStringLiteral("İlk Kullanıcı Kodu S Olarak Eklenmiştir !"),
                   QStringLiteral("As the first User Code \"S\" Added!")));
    // The bootstrap language becomes the session's language.
    sessionSettings().CurrentLang = language;
}

// The first user may not go on with the empty password of the bootstrap, in this login or any
// later one of any program, until he has stored one.
void LoginService::forceFirstPassword(const QString& code)
{
    // The change dialog works on the session user, so it is set to this code before the dialog is
    // shown.
    m_session.User = code;
    if (changePassword)
        changePassword();
    const db::ResultSet row = companyDb().query(QStringLiteral("SELECT SIFRESI FROM [USER] WHERE KODU=") + QuotedSQL(code));
    // The password is read again after the dialog: a cancelled dialog or an empty password ends
    // the login, and the due flag stays set.
    if (row.rows.isEmpty() || row.rows[0][0].toString().isEmpty())
        ShowError(Translate(trOrEn(QStringLiteral("Devam etmek için bir şifre belirlemelisiniz."),
                                   QStringLiteral("Please choose a password to go on."))));
    // Cleared only once a non-empty password is stored.
    clearPasswordDue(companyDb(), code);
}

void LoginService::applyGroupRow()
{
    TNovartaDB& db = companyDb();
    // When module logins are limited, the permission columns are prepared before the group row is
    // read.
    const bool enforced = configOn(UsersSetting::ModuleLoginLimited);
    if (enforced)
        prepareModulePermissions(db);
    const db::ResultSet groups = db.query(QStringLiteral("SELECT * FROM [USER] WHERE KODU=N") + QuotedSQL(m_session.UserG));
    const QString permission = permissionColumnOf(programIdentity().ModuleNo);
    if (enforced) {
        const bool allowed = !groups.rows.isEmpty() && RowView(groups, 0)[permission].toInt() != 0;
        // An empty permission column name lets every group in; otherwise a missing group row or a
        // zero in the column ends the login.
        if (!permission.isEmpty() && !allowed)
            ShowError(Translate(QStringLiteral("Bu Programa Giriş İzniniz Yok!.")));
    }
    if (groups.rows.isEmpty()) {
        // A group without a row gets level 0.
        loginState().UserLevel = 0;
        return;
    }
    if (!configOn(UsersSetting::ModuleRightsLevels)) {
        // Without per-module levels, the group's single YETKISI value is the level.
        loginState().UserLevel = RowView(groups, 0)[QStringLiteral("YETKISI")].toInt();
        return;
    }
    prepareModuleRightsLevels(db);
    // Read again: the preparation may just have filled the module's column.
    const db::ResultSet again = db.query(QStringLiteral("SELECT * FROM [USER] WHERE KODU=N") + QuotedSQL(m_session.UserG));
    loginState().UserLevel = again.rows.isEmpty() ? 0
                                                  : RowView(again, 0)[rightsLevelColumnOf(programIdentity().ModuleNo)].toInt();
}

void LoginService::applyBranch(const QVariant& userSubeId, const QString& code)
{
    TNovartaDB& db = companyDb();
    // Databases without a SUBELER table have no branches, and the cleared branch values stay.
    if (!db.dialect().hasTable(db, QStringLiteral("SUBELER")))
        return;
    // A NULL SUBEID reads as 0; the leading "0" in the SQL turns "5" into 05, which still compares
    // as 5.
    const QString id = QString::number(userSubeId.toInt());
    const db::ResultSet branch = db.query(QStringLiteral("SELECT * FROM SUBELER WHERE  SUBEID=0") + id);
    if (branch.rows.isEmpty()) {
        // A branch id that no longer exists is removed from the user's row, so the next login
        // finds no branch.
        db.execute(QStringLiteral("UPDATE [USER] SET SUBEID=NULL WHERE KODU=") + QuotedSQL(code));
        return;
    }
    const RowView row(branch, 0);
    loginState().SessionSubeID = row.text(QStringLiteral("SUBEID"));
    // The database object carries the branch id for its own use, alongside the session value.
    db.eSUBEID = loginState().SessionSubeID;
    loginState().SessionSubeKodu = row.text(QStringLiteral("SUBEKODU"));
    loginState().SessionSubeAdi = row.text(QStringLiteral("SUBEADI"));
}

void LoginService::webLogin(LoginAttempt& attempt)
{
    TNovartaDB& db = companyDb();
    const db::ResultSet stored = db.query(QStringLiteral("select SIFRESI\r\n  from [USER]\r\n where KODU = ")
                                          + QuotedSQL(sessionSettings().WinUserName));
    if (stored.rows.isEmpty())
        ShowError(sessionSettings().WinUserName + QStringLiteral(" Kodlu Kullanıcı Sistemde Tanımlı Değil!"));
    // The login compares with the decoded password, so the service and the edit get that one too.
    QVariant encodedFlag;
    // The flag is read only when the column exists; otherwise the stored text is used as it is.
    if (db.dialect().hasColumn(db, QStringLiteral("USER"), QStringLiteral("SIFRESIFRELI")))
        encodedFlag = db.query(QStringLiteral("SELECT SIFRESIFRELI FROM [USER] WHERE KODU = ")
                               + QuotedSQL(sessionSettings().WinUserName))
                          .rows.value(0)
                          .value(0);
    const QString password = expectedPassword(stored.rows[0][0], encodedFlag);
    // The service is called once per session; later attempts reuse the verification.
    if (!loginState().WebLoginVerified) {
        const WebLoginRequest request = webLoginRequest(sessionSettings().WinUserName, password, programIdentity().ModuleNo);
        // A client set on postSoap replaces the default request call.
        const QString reply = postSoap ? postSoap(request.url, request.body) : PostLoginRequest(request.url, request.body);
        const WebLoginReply answer = parseWebLoginReply(reply);
        // A failed reply ends the login with the service's description, and WebLoginVerified stays
        // false.
        if (!answer.success)
            ShowError(QStringLiteral("Sisteme Giriş Yapılamadı.\r\nWeb Servis Hata : ") + answer.description);
        loginState().WebLoginVerified = true;
    }
    attempt.code = sessionSettings().WinUserName;
    attempt.password = password;
}

void LoginService::finish()
{
    // The change dialog is shown only when the login used the temporary password; the result of
    // the dialog is not checked.
    if (m_temporaryPassword) {
        ShowMsg(Translate(QStringLiteral("Geçiçi olarak verilmiş şifreyi değiştirmek zorundasınız.")));
        if (changePassword)
            changePassword();
    }
    ClearRightsCache();
    // The code stored for this Windows account is the one prefilledCode offers next time.
    storeConfig(UsersSetting::LastUserOfAccount, m_typedCode, sessionSettings().WinUserName);
    loginState().SolarCalendarOn = configOn(SessionSetting::SolarCalendar);
}
