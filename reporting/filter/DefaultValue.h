#pragma once
// Default values of filter rows: a report stores an expression per column ("Date", "Date - 7",
// "StartOfTheMonth(Date)") that fills the row's editors when its field is chosen. It is read by the
// report expression language, so a stored default never runs code; an older definition that wrote
// "Sonuc := expression;" still reads.

#include <QString>
#include <QVariant>

namespace reporting {

// The value of a default-value expression; an invalid QVariant with the reason in *error when it
// cannot be read. `today` stands for "Date".
QVariant evaluateDefaultValue(const QString& expression, const QDate& today, QString* error);

// A default value as a date: a date, a date-time, or a number of days as dates count them in
// expressions ("Date - 1"). Invalid when it is none of them.
QDate defaultValueAsDate(const QVariant& value);

}  // namespace reporting
