#pragma once
// The login proper, without its window: what the dialog does when it is shown, when the user code
// is left, and the checks and session values of OK. A check that fails shows its message through
// the dialog service and ends the attempt with the silent abort; the dialog then stays open.

#include "data/db/DbTypes.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

class TFSDM;
class TNovartaDB;

struct LoginAttempt {
    QString code;
    QString password;
    QString language;  // the language list's value
    bool codeFieldFocused = false;
};

class LoginService {
public:
    explicit LoginService(TFSDM& session);

    // The password change dialog, shown modally; returns when it closes.
    std::function<void()> changePassword;
    // The web-service login's client: sends the request and returns the reply (throws on failure).
    std::function<QString(const QString& url, const QString& body)> postSoap;

    // Dialog creation and show: columns, one-time upgrades, logged-out state, access row "P".
    void prepare();
    // The language list of the setup database (code, name); a list that cannot be read is created
    // with the other setup tables and read again.
    QVector<QPair<QString, QString>> languages() const;
    // The user code to pre-fill.
    QString prefilledCode() const;
    // "SELECT DIL ..." of the user code left; empty when none.
    QString languageOf(const QString& code) const;
    bool webLoginActive() const;

    enum class Outcome {
        MoveToPassword,  // OK in the code field only moves on
        LoggedIn,
    };
    // Steps of OK up to the closing of the dialog; a failure ends with the silent abort.
    Outcome login(LoginAttempt attempt);
    // The dialog closed after a successful login: the user dataset is closed and the main window's
    // idle timer runs again when "Uzun Sure Kullanilmadiginda LOGIN ekrani gelsin" is "1".
    void closed();
    // After the dialog closed: the temporary password, the cache, the last-user keys.
    void finish();

    // The field a refused attempt points at, for the focus.
    enum class Field { None, Code, Password };
    Field failedField() const { return m_failedField; }

    // Whether the typed password was the installation's temporary one.
    bool usedTemporaryPassword() const { return m_temporaryPassword; }

private:
    void webLogin(LoginAttempt& attempt);
    void firstRun();
    void forceFirstPassword(const QString& code);
    void applyGroupRow();
    void applyBranch(const QVariant& userSubeId, const QString& code);
    void noticeUnreadMessages(const QString& code);
    void showLoginLabels(const QString& code);

    TFSDM& m_session;
    bool m_temporaryPassword = false;
    Field m_failedField = Field::None;
    QString m_typedCode;
};

// The login's checks of a user code and its password, in the login's order: the code is known,
// the user may log in, the password is the stored one.
enum class LoginRefusal { None, UnknownCode, Closed, WrongPassword };
struct LoginCheck {
    LoginRefusal refusal = LoginRefusal::None;
    db::ResultSet user;  // the user's row; no row when the code is unknown
};
LoginCheck checkUserPassword(TNovartaDB& db, const QString& code, const QString& password);
// What the login tells the user for a refusal.
QString loginRefusalText(LoginRefusal refusal);
// The rights group of a logged-in user's row: its group, or the code itself when it has none.
QString loginGroupOf(const db::ResultSet& user);

// The installation's temporary password ("Login" / "Gecici Sifre"); empty switches the rule off.
QString temporaryPassword();
// The password a stored row expects: decoded when the row's own flag says it is encoded.
QString expectedPassword(const QVariant& stored, const QVariant& encodedFlag);
