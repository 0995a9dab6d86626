#pragma once
// How a value takes its place in a template: numbers with thousands separators, and every value
// cut, aligned and padded to exactly the width of its placeholder.

#include <QString>

enum class Align { Left, Right, Centre };

// Regional separators: the decimal one of the environment, the other one for thousands.
QString formatNumber(double value, int decimals);
QString fitToWidth(QString value, int width, Align align);
// "*M" and "/M" in a placeholder scale its number by a million; the marks are blanked.
double takeScale(QString& inner);
// The field name of a placeholder once its marks are blanked: a further ":" goes with the character
// after it, and blanks are dropped.
QString nameOf(QString inner);
// "HH:MM" of a time text; the text unchanged when it holds no time.
QString timeOfText(const QString& text);
// The SQL of a template with the program date for every whole word BUGUN and the extra condition
// behind the WHERE of the outer statement (not of its subqueries).
QString prepareTemplateSql(const QString& sql, const QString& programDate, const QString& extraCondition);
