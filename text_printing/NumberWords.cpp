/*
 * Spells amounts in Turkish words. groupWords renders 0-999 from the unit and tens tables.
 * NumberToWords rounds the value, splits its last 15 digits into five three-digit groups and puts
 * each nonzero group's scale word after it. AmountInWords builds a lira part and a kuruş part from
 * those words.
 */
#include "text_printing/NumberWords.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace {

const std::array<const char*, 10> kUnits = {"", " bir", " iki", " üç", " dört", " beş", " altı", " yedi", " sekiz", " dokuz"};
const std::array<const char*, 10> kTens = {"",      " on",     " yirmi",  " otuz",   " kırk",
                                           " elli", " altmış", " yetmiş", " seksen", " doksan"};

QString groupWords(int group)
{
    const int hundreds = group / 100;
    QString words;
    if (hundreds >= 2)
        words = QString::fromUtf8(kUnits[size_t(hundreds)]) + QStringLiteral("yüz");
    else if (hundreds == 1)
        words = QStringLiteral("yüz");
    words += QString::fromUtf8(kTens[size_t(group / 10 % 10)]);
    words += QString::fromUtf8(kUnits[size_t(group % 10)]);
    return words;
}

}  // namespace

QString NumberToWords(double value)
{
    if (value <= 0)
        return {};
    // The last 15 digits, as five groups of three from the trillions down.
    const QString digits = QString::number(std::nearbyint(value), 'f', 0).rightJustified(15, QLatin1Char('0')).right(15);
    std::array<int, 5> groups{};
    for (int g = 0; g < 5; ++g)
        groups[size_t(g)] = digits.mid(g * 3, 3).toInt();
    const int trillions = groups[0], billions = groups[1], millions = groups[2], thousands = groups[3];
    QString result = groupWords(groups[4]);
    // A single thousand is "Bin" with no unit. For example, 1250 gives groups 0,0,0,1,250 and "Bin
    // ikiyüz elli".
    if (thousands == 1)
        result = QStringLiteral("Bin") + result;
    else if (thousands > 0)
        result = groupWords(thousands) + QStringLiteral(" bin") + result;
    if (millions > 0)
        result = groupWords(millions) + QStringLiteral(" milyon") + result;
    if (billions > 0)
        result = groupWords(billions) + QStringLiteral(" milyar") + result;
    if (trillions > 0)
        result = groupWords(trillions) + QStringLiteral(" trilyon") + result;
    return result;
}

QString AmountInWords(double value)
{
    double whole = std::trunc(value);
    // Hundredths round half to even, as the currency rounding of the bills does.
    double hundredths = std::nearbyint((value - whole) * 100);
    // Example: 0.999 gives 100 hundredths, which are carried into whole 1, so the text is "Bir
    // TL". 12.5 gives "On iki TL- elli KR".
    if (hundredths >= 100) {
        whole += 1;
        hundredths = 0;
    }
    // A whole part of 0 yields no words, so only "TL" remains after trimming.
    QString text = NumberToWords(whole) + QStringLiteral(" TL");
    if (hundredths > 0)
        text += QStringLiteral("-") + NumberToWords(hundredths) + QStringLiteral(" KR");
    text = text.trimmed();
    if (!text.isEmpty())
        text.replace(0, 1, QLocale(QLocale::Turkish).toUpper(text.left(1)));
    return text;
}
