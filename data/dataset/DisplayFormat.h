#pragma once
// Display formats of numbers, as the suite's designs write them, in the separators of the regional
// settings (the environment object): digit patterns with sections for positive, negative and zero
// values ("#,##0.00;-#,##0.00;''", "#,##0.00 TL"), and the printf-like forms of report texts
// ("%2.2n" grouped thousands, "%2.0f" fixed, "%d" whole).

#include <QString>
#include <QVariant>
#include <optional>

namespace db {

// A value in a digit pattern; the pattern's quoted parts and other characters are kept as written.
QString formatFloat(double value, const QString& pattern);
// A "%w.pX" format with X one of d, f, n, m, g, e, s; nothing when the format is not one.
std::optional<QString> formatPrintf(const QVariant& value, const QString& format);
// The thousands separator of the region: the one that is not its decimal separator.
QChar thousandsSeparator();

}  // namespace db
