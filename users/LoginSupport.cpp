/*
 * Small login services shared through the session: the system language test, the ERISIM access
 * rows, the session language and report folders, and the status line text.
 */
#include "users/LoginSupport.h"

#include "users/UsersConfig.h"
#include "session/SettingRead.h"

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "platform/Environment.h"
#include "session/ConfigStore.h"
#include "session/MainWindowLink.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

QString platformLanguageName()
{
    const QLocale locale = QLocale::system();
    // Example: a Turkish system gives "Turkish Türkçe Turkey", which isTurkishLanguageName
    // accepts.
    return QLocale::languageToString(locale.language()) + QLatin1Char(' ') + locale.nativeLanguageName() + QLatin1Char(' ')
        + QLocale::territoryToString(locale.territory());
}

struct SystemLanguage {
    // Kept as a session part, so a test can replace the function for its session only.
    std::function<QString()> name = platformLanguageName;
};

}  // namespace

std::function<QString()>& SystemLanguageName()
{
    return sessionPart<SystemLanguage>().name;
}

bool isTurkishLanguageName(const QString& name)
{
    // The match is case-sensitive, so both spellings are listed; a lower-case "turkish" would not
    // match.
    static const QStringList words = {QStringLiteral("TURKISH"), QStringLiteral("TURKEY"),  QStringLiteral("TÜRKİYE"),
                                      QStringLiteral("TÜRKÇE"),  QStringLiteral("Turkish"), QStringLiteral("Turkey"),
                                      QStringLiteral("Türkiye"), QStringLiteral("Türkçe")};
    for (const QString& word : words)
        if (name.contains(word, Qt::CaseSensitive))
            return true;
    return false;
}

bool IsTurkishSystem()
{
    return isTurkishLanguageName(SystemLanguageName()());
}

QString trOrEn(const QString& turkish, const QString& english)
{
    return IsTurkishSystem() ? turkish : english;
}

void RecordAccess(const QString& status)
{
    TNovartaDB* db = FSDM ? FSDM->DB : nullptr;
    // Without a session database, on a database that is not a shared server, or with the setting
    // off, nothing is written.
    if (!db || !db->dialect().isSharedServer() || !configOn(UsersSetting::RecordAccess))
        return;
    const db::ResultSet idRow = db->query(QStringLiteral("SELECT USERID FROM [USER] WHERE KODU=") + QuotedSQL(FSDM->User));
    const QString id = idRow.rows.isEmpty() ? QString() : idRow.rows[0][0].toString();
    const QDateTime now = Environment::current().now();
    const QString date = SQLDate(now.date(), true);
    const QString time = SQLTime(QStringLiteral("hh:nn:ss"), now.time(), true);
    const QString branch = loginState().SessionSubeID;
    // The leading "0" keeps the SQL valid when the id is empty ("USERID=0"), and "0"+"12" still
    // reads as 12; an existing row is updated, otherwise one is inserted.
    if (!db->query(QStringLiteral("SELECT * FROM ERISIM WHERE USERID=0") + id).rows.isEmpty())
        db->execute(QStringLiteral("UPDATE ERISIM SET TARIH=") + date + QStringLiteral(",SAAT=") + time
                    + QStringLiteral(",SUBEID=0") + branch + QStringLiteral(",STATU=") + QuotedSQL(status)
                    + QStringLiteral(" WHERE USERID=0") + id);
    else
        db->execute(QStringLiteral("INSERT INTO ERISIM (USERID,TARIH,SAAT,SUBEID,STATU) VALUES (0") + id + QLatin1Char(',') + date
                    + QLatin1Char(',') + time + QStringLiteral(",0") + branch + QLatin1Char(',') + QuotedSQL(status)
                    + QStringLiteral(") "));
}

QString normalisedLanguage(const QString& listValue)
{
    const QString value = listValue.trimmed();
    if (value.isEmpty() || value == QLatin1String("TURKISH") || value == QLatin1String("TR"))
        return QStringLiteral("tr");
    // Example: "ENGLISH" gives "EN", and "de" stays "de"; only the first two characters are kept.
    return value.left(2);
}

void applyLoginLanguage(const QString& listValue, const QString& programDefault)
{
    sessionSettings().CurrentLang = normalisedLanguage(listValue);
    sessionSettings().LangForeign = sessionSettings().CurrentLang != QLatin1String("tr");
    // An English program default overrides any choice, including Turkish.
    if (programDefault == QLatin1String("EN")) {
        sessionSettings().LangForeign = true;
        sessionSettings().CurrentLang = QStringLiteral("EN");
    }
    // The language is also set on the database object when there is a session.
    if (FSDM)
        FSDM->DB->eUserLang = sessionSettings().CurrentLang;
}

void setReportFolders()
{
    // Example: a foreign session in "EN" gives "RPR_en", "FR3_en" and "FRF_en"; Turkish gives
    // plain "RPR".
    const QString suffix = sessionSettings().LangForeign ? QLatin1Char('_') + sessionSettings().CurrentLang.toLower() : QString();
    loginState().ReportFolderRPR = QStringLiteral("RPR") + suffix;
    loginState().ReportFolderFR3 = QStringLiteral("FR3") + suffix;
    loginState().ReportFolderFRF = QStringLiteral("FRF") + suffix;
    const QDir program(Environment::current().programFolder);
    for (const QString& folder : {loginState().ReportFolderRPR, loginState().ReportFolderFR3, loginState().ReportFolderFRF})
        program.mkpath(folder);
}

QString sessionStatusText()
{
    // Logged out also covers a missing session or an empty user code, even when LoginDone is set.
    if (!loginState().LoginDone || !FSDM || FSDM->User.isEmpty())
        return QStringLiteral("Not Logged In");
    QString text = QStringLiteral("Logged In : ") + FSDM->User;
    if (!FSDM->UserName.isEmpty())
        text += QStringLiteral(" - ") + FSDM->UserName;
    if (!loginState().SessionSubeAdi.isEmpty())
        text += QStringLiteral("   Şube : ") + loginState().SessionSubeAdi;
    if (!loginState().CurrentDbName.isEmpty())
        text += QStringLiteral("   DB : ") + QFileInfo(loginState().CurrentDbName).fileName();  // an embedded file by its name
    return text;
}

void RefreshSessionStatus()
{
    ShowStatus(sessionStatusText(), 1);
}
