#pragma once
// The session's process-wide settings: loaded once at start from the configuration table and read by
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

// The values, each with the start value it keeps when the database cannot answer. One object, so
// that a new session or a test puts them all back with one assignment.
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

extern SessionSettingValues sessionSettingValues;

// The names the rest of the suite reads and writes. Bound to members of a namespace-scope object,
// they are constant-initialised: valid before any other static initialiser runs.
inline QStringList& ReportFileKinds = sessionSettingValues.ReportFileKinds;
inline int& StdFormRandom = sessionSettingValues.StdFormRandom;
inline QString& ListRecordCount = sessionSettingValues.ListRecordCount;
inline QString& WinUserName = sessionSettingValues.WinUserName;
inline QString& HostName = sessionSettingValues.HostName;
inline QString& HostAddress = sessionSettingValues.HostAddress;
inline QString& CurrentLang = sessionSettingValues.CurrentLang;
inline bool& LangForeign = sessionSettingValues.LangForeign;
inline bool& ExcelBackgroundColours = sessionSettingValues.ExcelBackgroundColours;
inline int& ListOutputType = sessionSettingValues.ListOutputType;
inline QString& UserMenuFile = sessionSettingValues.UserMenuFile;
inline QString& LocalCurrency = sessionSettingValues.LocalCurrency;
inline QString& MainCurrency = sessionSettingValues.MainCurrency;
inline double& MainCurrencyRate = sessionSettingValues.MainCurrencyRate;
inline bool& ShowReportSql = sessionSettingValues.ShowReportSql;
inline QString& NoRightMessage = sessionSettingValues.NoRightMessage;
inline bool& FormNameRecording = sessionSettingValues.FormNameRecording;
inline bool& TrialBalanceByDifference = sessionSettingValues.TrialBalanceByDifference;
inline bool& TextOutputReadOnly = sessionSettingValues.TextOutputReadOnly;
inline int& AmountDecimals = sessionSettingValues.AmountDecimals;
inline QString& AmountFormat = sessionSettingValues.AmountFormat;
inline QString& AmountFormatShort = sessionSettingValues.AmountFormatShort;
inline bool& TabbedForms = sessionSettingValues.TabbedForms;
inline bool& LongSqlLogActive = sessionSettingValues.LongSqlLogActive;
inline int& LongSqlThresholdSeconds = sessionSettingValues.LongSqlThresholdSeconds;
inline bool& BoldLists = sessionSettingValues.BoldLists;
inline bool& SolarCalendar = sessionSettingValues.SolarCalendar;
inline int& EInvoiceMode = sessionSettingValues.EInvoiceMode;
inline QString& CompanyTitle = sessionSettingValues.CompanyTitle;
inline QString& ReportTitle2 = sessionSettingValues.ReportTitle2;
inline QString& UserFolder = sessionSettingValues.UserFolder;
inline QString& ComponentTranslationFile = sessionSettingValues.ComponentTranslationFile;
inline QString& SkinName = sessionSettingValues.SkinName;
inline bool& NativeStyle = sessionSettingValues.NativeStyle;
inline bool& CentralSqlServer = sessionSettingValues.CentralSqlServer;
inline QString& CentralServerName = sessionSettingValues.CentralServerName;
inline QString& CentralDatabase = sessionSettingValues.CentralDatabase;
inline QString& CentralLogin = sessionSettingValues.CentralLogin;
inline QString& CentralPasswordCode = sessionSettingValues.CentralPasswordCode;

// Puts every setting back to its start value (a new session, or a test).
void resetSessionSettings();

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
