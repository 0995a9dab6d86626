// Start values of the session settings and the pure rules behind the appearance and amount formats.

#include "session/SessionSettings.h"

QStringList ReportFileKinds;
int StdFormRandom = 0;
QString ListRecordCount;
QString WinUserName;
QString HostName;
QString HostAddress;
QString CurrentLang;
bool LangForeign = false;
bool ExcelBackgroundColours = true;
int ListOutputType = 0;
QString UserMenuFile;
QString LocalCurrency;
QString MainCurrency;
double MainCurrencyRate = 1;
bool ShowReportSql = false;
QString NoRightMessage;
bool FormNameRecording = false;
bool TrialBalanceByDifference = false;
bool TextOutputReadOnly = true;
int AmountDecimals = 2;
QString AmountFormat;
QString AmountFormatShort;
bool TabbedForms = true;
bool LongSqlLogActive = false;
int LongSqlThresholdSeconds = 3;
bool BoldLists = false;
bool SolarCalendar = false;
int EInvoiceMode = 0;
QString CompanyTitle;
QString ReportTitle2;
QString UserFolder;
QString ComponentTranslationFile;
QString SkinName;
bool NativeStyle = false;

namespace {
// Indexed by the day of the month modulo 5.
const QStringList kDayPalettes = {"Karamel", "Lila", "Deniz", "Nane", "Buz"};

// The start values are set in one place: here at load, and again by every reset.
[[maybe_unused]] const bool kSettingsInitialised = (resetSessionSettings(), true);
}  // namespace

void resetSessionSettings()
{
    ReportFileKinds = {"RPR", "FR3", "FRF"};
    StdFormRandom = 0;
    ListRecordCount = QStringLiteral("1000");
    WinUserName.clear();
    HostName.clear();
    HostAddress.clear();
    CurrentLang = QStringLiteral("tr");
    LangForeign = false;
    ExcelBackgroundColours = true;
    ListOutputType = 0;
    UserMenuFile.clear();
    LocalCurrency = QStringLiteral("TL");
    MainCurrency = QStringLiteral("TL");
    MainCurrencyRate = 1;
    ShowReportSql = false;
    NoRightMessage.clear();
    FormNameRecording = false;
    TrialBalanceByDifference = false;
    TextOutputReadOnly = true;
    AmountDecimals = 2;
    const AmountFormats formats = amountFormatsFor(AmountDecimals);
    AmountFormat = formats.full;
    AmountFormatShort = formats.shortForm;
    TabbedForms = true;
    LongSqlLogActive = false;
    LongSqlThresholdSeconds = 3;
    BoldLists = false;
    SolarCalendar = false;
    EInvoiceMode = 0;
    CompanyTitle.clear();
    ReportTitle2.clear();
    UserFolder.clear();
    ComponentTranslationFile.clear();
    SkinName.clear();
    NativeStyle = false;
}

AmountFormats amountFormatsFor(int decimals)
{
    const int n = qMax(0, decimals);
    return {QStringLiteral("###,##0.") + QString(n, QLatin1Char('0')), QStringLiteral("#####0.") + QString(n, QLatin1Char('#'))};
}

QString dayPaletteName(const QDate& today)
{
    return kDayPalettes.at(today.day() % kDayPalettes.size());
}

Appearance chooseAppearance(bool rightToLeft, const QString& userTheme, const QDate& today)
{
    if (rightToLeft || userTheme == nativeThemeName())
        return {QString(), true};
    if (!userTheme.isEmpty())
        return {userTheme, false};
    return {dayPaletteName(today), false};
}
