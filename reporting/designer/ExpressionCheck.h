#pragma once
// What the designer's expression editor offers and checks: the functions and variables of the
// report expression language, and a syntax check that says where the error is.

#include <QString>
#include <QVector>
#include <optional>

namespace reporting::designer {

struct ExpressionProblem {
    QString message;   // for the user, with the position
    int position = 0;  // of the error in the checked text, from 0
};

// A single expression (a band's condition, a highlight's condition, a check box).
std::optional<ExpressionProblem> checkExpression(const QString& text);
// A text with expressions in square brackets (a text object's template).
std::optional<ExpressionProblem> checkTemplate(const QString& text);

struct CatalogEntry {
    QString insert;       // what the editor puts in the text
    QString description;  // shown next to it
};
// The functions of the language, with their arguments.
const QVector<CatalogEntry>& expressionFunctions();
// The report's own values: page number, page count, line, date, time.
const QVector<CatalogEntry>& expressionVariables();

}  // namespace reporting::designer
