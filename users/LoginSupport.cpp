#include "users/LoginSupport.h"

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

std::function<QString()> SystemLanguageName = [] {
    const QLocale locale = QLocale::system();
    return QLocale::languageToString(locale.language()) + QLatin1Char(' ') + locale.nativeLanguageName() + QLatin1Char(' ')
        + QLocale::territoryToString(locale.territory());
};

bool isTurkishLanguageName(const QString& name)
{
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
    return isTurkishLanguageName(SystemLanguageName());
}

QString trOrEn(const QString& turkish, const QString& english)
{
    return IsTurkishSystem() ? turkish : english;
}

void RecordAccess(const QString& status)
{
    TNovartaDB* db = FSDM ? FSDM->DB : nullptr;
    if (!db || !db->dialect().isSharedServer()
        || ConfigValue(QStringLiteral("Sistem"), QStringLiteral("Erisimleri izle"), QStringLiteral("1")) != QLatin1String("1"))
        return;
    const db::ResultSet idRow = db->query(QStringLiteral("SELECT USERID FROM [USER] WHERE KODU=") + QuotedSQL(FSDM->User));
    const QString id = idRow.rows.isEmpty() ? QString() : idRow.rows[0][0].toString();
    const QDateTime now = Environment::current().now();
    const QString date = SQLDate(now.date(), true);
    const QString time = SQLTime(QStringLiteral("hh:nn:ss"), now.time(), true);
    const QString branch = SessionSubeID;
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
    return value.left(2);
}

void applyLoginLanguage(const QString& listValue, const QString& programDefault)
{
    CurrentLang = normalisedLanguage(listValue);
    LangForeign = CurrentLang != QLatin1String("tr");
    if (programDefault == QLatin1String("EN")) {
        LangForeign = true;
        CurrentLang = QStringLiteral("EN");
    }
    if (FSDM)
        FSDM->DB->eUserLang = CurrentLang;
}

void setReportFolders()
{
    const QString suffix = LangForeign ? QLatin1Char('_') + CurrentLang.toLower() : QString();
    ReportFolderRPR = QStringLiteral("RPR") + suffix;
    ReportFolderFR3 = QStringLiteral("FR3") + suffix;
    ReportFolderFRF = QStringLiteral("FRF") + suffix;
    const QDir program(Environment::current().programFolder);
    for (const QString& folder : {ReportFolderRPR, ReportFolderFR3, ReportFolderFRF})
        program.mkpath(folder);
}

QString sessionStatusText()
{
    if (!LoginDone || !FSDM || FSDM->User.isEmpty())
        return QStringLiteral("Not Logged In");
    QString text = QStringLiteral("Logged In : ") + FSDM->User;
    if (!FSDM->UserName.isEmpty())
        text += QStringLiteral(" - ") + FSDM->UserName;
    if (!SessionSubeAdi.isEmpty())
        text += QStringLiteral("   Şube : ") + SessionSubeAdi;
    if (!CurrentDbName.isEmpty())
        text += QStringLiteral("   DB : ") + QFileInfo(CurrentDbName).fileName();  // an embedded file by its name
    return text;
}

void RefreshSessionStatus()
{
    ShowStatus(sessionStatusText(), 1);
}
