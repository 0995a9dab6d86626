#pragma once
// The session's settings: loaded once at start from the configuration table and read by
// the rest of the program. Each starts at the value it keeps when the database cannot answer. The
// appearance and amount-format rules are pure functions, so the widgets part only applies a name.

#include <QDate>
#include <QString>
#include <QStringList>

struct AmountFormats {
    QString full;       // "###,##0." followed by n "0"
    QString shortForm;  // "#####0." followed by n "#"
};
AmountFormats amountFormatsFor(int decimals);

// The values, each with the start value it keeps when the database cannot answer. The session
// state owns them (SessionState.h).
struct SessionSettingValues {
    QStringList ReportFileKinds{QStringLiteral("RPR"), QStringLiteral("FR3"), QStringLiteral("FRF")};
    int StdFormRandom = 0;                             // -1 to 13, drawn once for the standard forms
    QString ListRecordCount = QStringLiteral("1000");  // records a list loads, as text
    QString WinUserName;                               // at most 30 characters
    QString HostName;
    QString HostAddress;  // dotted IPv4
    QString CurrentLang = QStringLiteral("tr");
    bool LangForeign = false;  // CurrentLang is not Turkish
    bool ExcelBackgroundColours = true;
    int ListOutputType = 0;  // 0 screen I, 1 screen II, 2 spreadsheet, 3 file, 5 XML, 9 printer
    QString UserMenuFile;
    QString LocalCurrency = QStringLiteral("TL");
    QString MainCurrency = QStringLiteral("TL");
    double MainCurrencyRate = 1;
    bool ShowReportSql = false;
    QString NoRightMessage;  // custom "permission missing" text; empty for the standard one
    bool FormNameRecording = false;
    bool TrialBalanceByDifference = false;
    bool TextOutputReadOnly = true;
    int AmountDecimals = 2;
    QString AmountFormat = amountFormatsFor(2).full;
    QString AmountFormatShort = amountFormatsFor(2).shortForm;
    bool TabbedForms = true;  // forms open free-standing with a tab, else modally
    bool LongSqlLogActive = false;
    int LongSqlThresholdSeconds = 3;
    bool BoldLists = false;
    bool SolarCalendar = false;
    int EInvoiceMode = 0;
    QString CompanyTitle;
    QString ReportTitle2;
    QString UserFolder;                // program folder + "Users/" + user code + "/"
    QString ComponentTranslationFile;  // the Turkish component texts to load; empty when none
    QString SkinName;                  // palette name chosen by the appearance rule
    bool NativeStyle = false;          // the platform's own style, no palette
    // The suite's central server (dbNOVARTA), home of the central dictionary. The password is kept
    // as the settings hold it, encoded; it is decoded only into the connection string.
    bool CentralSqlServer = true;  // else the database is an embedded file
    QString CentralServerName;
    QString CentralDatabase;  // catalogue, or the file of the embedded engine
    QString CentralLogin;
    QString CentralPasswordCode;
};

// The appearance decision. A right-to-left session and the theme "Native" use the platform style;
// another stored theme is used as it is; no theme picks one of our palettes by the day of the month.
struct Appearance {
    QString skinName;
    bool nativeStyle = false;
};
Appearance chooseAppearance(bool rightToLeft, const QString& userTheme, const QDate& today);
QString dayPaletteName(const QDate& today);
inline const QString& nativeThemeName()
{
    static const QString name = QStringLiteral("Native");
    return name;
}
