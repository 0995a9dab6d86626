#pragma once
// The session's process-wide settings: loaded once at start from the configuration table and read by
// the rest of the program. Each starts at the value it keeps when the database cannot answer. The
// appearance and amount-format rules are pure functions, so the widgets part only applies a name.

#include <QDate>
#include <QString>
#include <QStringList>

extern QStringList ReportFileKinds;     // "RPR", "FR3", "FRF"
extern int StdFormRandom;               // -1 to 13, drawn once for the standard forms
extern QString ListRecordCount;         // records a list loads, as text
extern QString WinUserName;             // at most 30 characters
extern QString HostName;
extern QString HostAddress;             // dotted IPv4
extern QString CurrentLang;             // "tr" unless something set it
extern bool LangForeign;                // CurrentLang is not Turkish
extern bool ExcelBackgroundColours;
extern int ListOutputType;              // 0 screen I, 1 screen II, 2 spreadsheet, 3 file, 5 XML, 9 printer
extern QString UserMenuFile;
extern QString LocalCurrency;
extern QString MainCurrency;
extern double MainCurrencyRate;
extern bool ShowReportSql;
extern QString NoRightMessage;          // custom "permission missing" text; empty for the standard one
extern bool FormNameRecording;
extern bool TrialBalanceByDifference;
extern bool TextOutputReadOnly;
extern int AmountDecimals;
extern QString AmountFormat;
extern QString AmountFormatShort;
extern bool TabbedForms;                // forms open free-standing with a tab, else modally
extern bool LongSqlLogActive;
extern int LongSqlThresholdSeconds;
extern bool BoldLists;
extern bool SolarCalendar;
extern int EInvoiceMode;
extern QString CompanyTitle;
extern QString ReportTitle2;
extern QString UserFolder;              // program folder + "Users/" + user code + "/"
extern QString ComponentTranslationFile;  // the Turkish component texts to load; empty when none
extern QString SkinName;                // palette name chosen by the appearance rule
extern bool NativeStyle;                // the platform's own style, no palette

// Puts every setting back to its start value (a new session, or a test).
void resetSessionSettings();

struct AmountFormats {
    QString full;       // "###,##0." followed by n "0"
    QString shortForm;  // "#####0." followed by n "#"
};
AmountFormats amountFormatsFor(int decimals);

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
