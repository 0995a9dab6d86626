// Start values of the session settings and the pure rules behind the appearance and amount formats.

#include "session/SessionSettings.h"

namespace {
// Indexed by the day of the month modulo 5.
const QStringList kDayPalettes = {"Karamel", "Lila", "Deniz", "Nane", "Buz"};

}  // namespace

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
