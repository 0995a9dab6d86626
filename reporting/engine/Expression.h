#pragma once
// The small expression language of report designs. It covers what designs write into their texts:
// fields ([field], Dataset."F", <Dataset."F">), [Page#], [TotalPages#], [Line#], [Date], [Time],
// SUM/MIN/MAX/AVG(expr, Band), COUNT(Band), arithmetic, comparison, and/or/not, concatenation,
// IIF, the format and date functions, and the program's own functions (Yaziyla, AktifUserID, ...).
// It has no loops, assignments, files, processes or network: a design never runs code.
//
// An expression is compiled once into a tree; names are looked up through the context while the
// report runs, and a context may remember what a name stands for in the node itself.

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace reporting {

enum class Special { Page, TotalPages, Line, Date, Time };
enum class AggregateKind { Sum, Min, Max, Avg, Count };

struct Node {
    enum class Kind { Literal, Field, Name, Special, Unary, Binary, Call, Aggregate };
    Kind kind;
    QVariant value;  // literals
    QString name;    // fields: the field; names; calls: upper-case; binary/unary: the operator
    QString dataset;  // fields: the data link or band it is read through (empty: the band's own)
    Special special = Special::Page;
    AggregateKind aggregate = AggregateKind::Sum;
    int flags = 0;  // aggregates: 1 also rows of hidden bands, 2 running total
    QVector<std::shared_ptr<Node>> args;
    // Filled by the context the first time the node is evaluated: what the name stands for.
    mutable int slot = -1;
    mutable int slot2 = -1;
};
using NodePtr = std::shared_ptr<Node>;

class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual QVariant field(const Node& node) = 0;
    virtual QVariant name(const Node& node) = 0;  // variables, the band's own fields, host values
    virtual QVariant special(Special which) = 0;
    virtual QVariant aggregate(const Node& node) = 0;
    // The program's functions; nothing when the name is not one of them.
    virtual std::optional<QVariant> call(const QString& upperName, const QVariantList& args);
};

// Nothing and the reason when the text is not an expression; errorAt gets the position in the
// text where the error was found (-1 when it compiled).
NodePtr compileExpression(const QString& text, QString* error, int* errorAt = nullptr);
QVariant evaluate(const Node& node, EvalContext& context);
// The truth of a condition's value: numbers other than 0, "True", non-empty other texts.
bool truthOf(const QVariant& value);
// Visits every node of a tree.
void forEachNode(const NodePtr& root, const std::function<void(const NodePtr&)>& visit);

// A text with expressions in square brackets: "Sayfa : [Page#]/[TotalPages#]".
struct TemplatePart {
    QString literal;
    NodePtr expr;  // an expression part when set
    QString source;
};
struct CompiledTemplate {
    QVector<TemplatePart> parts;
    QString error;  // the first expression that did not compile (kept as literal text)
    int errorAt = -1;     // where in the whole text that error was found
    int unclosedAt = -1;  // a '[' without its ']' (kept as literal text)
    bool hasExpressions() const;
    bool uses(Special which) const;
};
CompiledTemplate compileTemplate(const QString& text);

// Values compared as designs expect: numbers and dates by value, a text against a number as a
// number, NULL first.
int compareValues(const QVariant& a, const QVariant& b);
// A value as a number; texts in the region's decimal separator are read, dates count days.
double numberOf(const QVariant& v);

// A value as a report text shows it: through the display format when there is one (digit
// patterns, "%2.2n", date masks), otherwise as the dataset shows such a value.
QString formatValue(const QVariant& value, const QString& format);

}  // namespace reporting
