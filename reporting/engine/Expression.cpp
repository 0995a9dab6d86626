/*
 * Compiles and evaluates the report expression language. Text goes through a lexer into tokens,
 * then a recursive-descent parser builds a tree of Node values whose levels set precedence from
 * lowest to highest: or/xor, and, not, comparison, + and -, * / mod div, unary sign, and primary
 * terms. evaluate walks the tree and hands fields, names, page values, aggregates and unknown
 * functions to the EvalContext. Arithmetic, comparisons and the built-in functions are worked out
 * here, with loose typing between text, numbers and dates. compileTemplate splits a text at square
 * brackets into literal and compiled parts, and formatValue turns any result back into text.
 */
#include "reporting/engine/Expression.h"

#include "data/dataset/DisplayFormat.h"
#include "data/dataset/Field.h"
#include "platform/Environment.h"

#include <QDateTime>
#include <cmath>

namespace reporting {

std::optional<QVariant> EvalContext::call(const QString&, const QVariantList&)
{
    // The default context knows no extra functions, so a call the built-ins do not cover evaluates
    // to an invalid value.
    return std::nullopt;
}

namespace {

// ---- lexer

struct Token {
    // value holds a Number's parsed value or a String's or Quoted's text without its quotes. at is
    // the token's start in the source, from 0, and is used for error positions.
    enum Type { End, Number, String, Quoted, Ident, Op } type = End;
    QString text;
    QVariant value;
    int at = 0;
};

bool isNameChar(QChar c)
{
    // The lexer checks digits before names, so a name cannot start with a digit but may contain
    // one. # makes Page# and Line# one name each.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

class Lexer {
public:
    explicit Lexer(const QString& text) : m_text(text) {}

    // The position of the character the lexer stopped at.
    int position() const { return m_pos; }

    QVector<Token> tokens(QString* error)
    {
        // On error this returns no tokens, sets the message and leaves position() at the offending
        // character. On success the list ends with exactly one End token.
        QVector<Token> out;
        while (true) {
            skipSpace();
            Token t;
            t.at = m_pos;
            if (m_pos >= m_text.size()) {
                out.append(t);
                return out;
            }
            const QChar c = m_text[m_pos];
            if (c.isDigit()) {
                number(t);
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                if (!quoted(t, c)) {
                    m_pos = t.at;  // the error is the quote that was never closed
                    *error = QStringLiteral("kapanmayan tırnak");
                    return {};
                }
            } else if (isNameChar(c)) {
                const int start = m_pos;
                while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
                    ++m_pos;
                t.type = Token::Ident;
                t.text = m_text.mid(start, m_pos - start);
            } else {
                t.type = Token::Op;
                // Two-character operators are tried first, so <= becomes one token instead of <
                // followed by =.
                const QString two = m_text.mid(m_pos, 2);
                if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
                    t.text = two;
                    m_pos += 2;
                } else if (QStringLiteral("+-*/=<>(),.").contains(c)) {
                    t.text = c;
                    ++m_pos;
                } else {
                    *error = QStringLiteral("beklenmeyen karakter '%1'").arg(c);
                    return {};
                }
            }
            out.append(t);
        }
    }

private:
    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    void number(Token& t)
    {
        const int start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos].isDigit())
            ++m_pos;
        bool fraction = false;
        // A dot is a decimal point only when a digit follows it; otherwise it stays an operator,
        // so 2.x lexes as 2, '.', x.
        if (m_pos + 1 < m_text.size() && m_text[m_pos] == QLatin1Char('.') && m_text[m_pos + 1].isDigit()) {
            fraction = true;
            ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos].isDigit())
                ++m_pos;
        }
        t.type = Token::Number;
        t.text = m_text.mid(start, m_pos - start);
        // Numbers without a fraction become whole qint64 values, which keeps later arithmetic
        // whole: 7 div 2 gives 3, while 7.0 is a double.
        t.value = fraction ? QVariant(t.text.toDouble()) : QVariant(t.text.toLongLong());
    }
    // 'text' with '' for a quote is a string; "Name" is a quoted name (a field of a dataset).
    bool quoted(Token& t, QChar quote)
    {
        ++m_pos;
        QString text;
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos++];
            if (c == quote) {
                // A doubled quote stands for one quote character: 'it''s' reads as it's.
                if (m_pos < m_text.size() && m_text[m_pos] == quote) {
                    text += quote;
                    ++m_pos;
                    continue;
                }
                t.type = quote == QLatin1Char('\'') ? Token::String : Token::Quoted;
                t.text = text;
                t.value = text;
                return true;
            }
            text += c;
        }
        // Reached only when the text ends before the closing quote.
        return false;
    }

    // This is a reference to the caller's text, which must outlive the lexer; compileExpression
    // keeps both in one scope.
    const QString& m_text;
    int m_pos = 0;
};

// ---- parser

NodePtr makeNode(Node::Kind kind)
{
    auto n = std::make_shared<Node>();
    n->kind = kind;
    return n;
}

NodePtr binary(const QString& op, NodePtr a, NodePtr b)
{
    NodePtr n = makeNode(Node::Kind::Binary);
    n->name = op;
    n->args = {std::move(a), std::move(b)};
    return n;
}

std::optional<Special> specialOf(const QString& name)
{
    // Matching ignores case. Page# and Page, TotalPages# and TotalPages, and Line# and Line each
    // name the same value.
    const QString n = name.toUpper();
    if (n == QLatin1String("PAGE#") || n == QLatin1String("PAGE"))
        return Special::Page;
    if (n == QLatin1String("TOTALPAGES#") || n == QLatin1String("TOTALPAGES"))
        return Special::TotalPages;
    if (n == QLatin1String("LINE#") || n == QLatin1String("LINE"))
        return Special::Line;
    if (n == QLatin1String("DATE"))
        return Special::Date;
    if (n == QLatin1String("TIME"))
        return Special::Time;
    return std::nullopt;
}

std::optional<AggregateKind> aggregateOf(const QString& upper)
{
    // Expects a name that is already upper-cased, as call() passes it.
    if (upper == QLatin1String("SUM"))
        return AggregateKind::Sum;
    if (upper == QLatin1String("MIN"))
        return AggregateKind::Min;
    if (upper == QLatin1String("MAX"))
        return AggregateKind::Max;
    if (upper == QLatin1String("AVG"))
        return AggregateKind::Avg;
    if (upper == QLatin1String("COUNT"))
        return AggregateKind::Count;
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(QVector<Token> tokens) : m_t(std::move(tokens)) {}

    NodePtr parse(QString* error)
    {
        // A failed parse can still leave a non-null tree with null children, because the grammar
        // loops build a node before they notice the failure. So the recorded message, not the
        // tree, decides success.
        NodePtr n = orExpr();
        // Anything left after a whole expression is an error. For example, a = b = c stops at the
        // second =, because comparison() takes only one comparison.
        if (n && peek().type != Token::End)
            fail(QStringLiteral("fazladan '%1'").arg(peek().text));
        if (!m_error.isEmpty()) {
            *error = m_error;
            return nullptr;
        }
        return n;
    }
    // Where the first error was found: the start of the token the parser stood on.
    int errorPosition() const { return m_errorAt; }

private:
    const Token& peek() const { return m_t[m_i]; }
    bool isOp(const char* op) const { return peek().type == Token::Op && peek().text == QLatin1String(op); }
    bool isWord(const char* word) const
    {
        return peek().type == Token::Ident && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    // Never moves past the End token, so repeated takes at the end keep returning End.
    Token take() { return m_t[m_i < m_t.size() - 1 ? m_i++ : m_i]; }
    NodePtr fail(const QString& why) { return fail(why, peek().at); }
    // Only the first error is kept. Moving to the End token makes every grammar loop stop, and
    // later primaries fail without overwriting the message.
    NodePtr fail(const QString& why, int at)
    {
        if (m_error.isEmpty()) {
            m_error = why;
            m_errorAt = at;
        }
        m_i = int(m_t.size()) - 1;
        return nullptr;
    }
    bool expect(const char* op)
    {
        if (!isOp(op)) {
            fail(QStringLiteral("'%1' bekleniyordu").arg(QLatin1String(op)));
            return false;
        }
        take();
        return true;
    }

    NodePtr orExpr()
    {
        NodePtr n = andExpr();
        while (n && (isWord("or") || isWord("xor"))) {
            // Operators are stored lower-cased, so evaluation compares against "or" and "xor"
            // whatever the case in the text.
            const QString op = take().text.toLower();
            n = binary(op, n, andExpr());
        }
        return n;
    }
    NodePtr andExpr()
    {
        NodePtr n = notExpr();
        while (n && isWord("and")) {
            take();
            n = binary(QStringLiteral("and"), n, notExpr());
        }
        return n;
    }
    NodePtr notExpr()
    {
        // not binds more loosely than comparisons: not a = b means not (a = b), and not not x
        // nests.
        if (isWord("not")) {
            take();
            NodePtr n = makeNode(Node::Kind::Unary);
            n->name = QStringLiteral("not");
            n->args = {notExpr()};
            return n->args[0] ? n : nullptr;
        }
        return comparison();
    }
    NodePtr comparison()
    {
        NodePtr n = additive();
        // Only one comparison is taken at this level. The first matching operator is used, and its
        // right side is parsed as an additive expression, not another comparison.
        static const char* const ops[] = {"=", "<>", "<", ">", "<=", ">="};
        for (const char* op : ops)
            if (n && isOp(op)) {
                take();
                return binary(QLatin1String(op), n, additive());
            }
        return n;
    }
    NodePtr additive()
    {
        NodePtr n = multiplicative();
        while (n && (isOp("+") || isOp("-"))) {
            const QString op = take().text;
            n = binary(op, n, multiplicative());
        }
        return n;
    }
    NodePtr multiplicative()
    {
        NodePtr n = unary();
        while (n && (isOp("*") || isOp("/") || isWord("mod") || isWord("div"))) {
            const QString op = take().text.toLower();
            n = binary(op, n, unary());
        }
        return n;
    }
    NodePtr unary()
    {
        // A sign applies to the next unary term, so -2 * 3 is (-2) * 3, and - - 1 nests.
        if (isOp("-") || isOp("+")) {
            const QString op = take().text;
            NodePtr n = makeNode(Node::Kind::Unary);
            n->name = op;
            n->args = {unary()};
            return n->args[0] ? n : nullptr;
        }
        return primary();
    }
    NodePtr primary()
    {
        const Token t = peek();
        if (t.type == Token::Number || t.type == Token::String || t.type == Token::Quoted) {
            take();
            NodePtr n = makeNode(Node::Kind::Literal);
            n->value = t.value;
            return n;
        }
        if (isOp("(")) {
            take();
            NodePtr n = orExpr();
            return expect(")") ? n : nullptr;
        }
        if (isOp("<")) {  // <Dataset."Field">, <Line#>: a reference written as designs quote it
            take();
            NodePtr n = reference();
            return n && expect(">") ? n : nullptr;
        }
        if (t.type == Token::Ident) {
            // A name directly followed by ( is a call. The lookahead stays in range because an End
            // token always follows an Ident.
            if (m_t[m_i + 1].type == Token::Op && m_t[m_i + 1].text == QLatin1String("("))
                return call();
            return reference();
        }
        return fail(t.type == Token::End ? QStringLiteral("ifade eksik") : QStringLiteral("beklenmeyen '%1'").arg(t.text));
    }
    NodePtr reference()
    {
        // The dotted parts decide the node. One part is a page value such as Page#, or else a
        // Name. Two parts, or any count ending in a quoted name, make a Field, with the last part
        // as its name and the rest as its dataset; for example, A.B."C" is field C of A.B. Three
        // or more unquoted parts stay one dotted Name.
        if (peek().type != Token::Ident)
            return fail(QStringLiteral("ad bekleniyordu"));
        QStringList parts{take().text};
        bool quotedLast = false;
        while (isOp(".")) {
            take();
            if (peek().type != Token::Ident && peek().type != Token::Quoted)
                return fail(QStringLiteral("'.' sonrası ad bekleniyordu"));
            quotedLast = peek().type == Token::Quoted;
            parts << take().text;
        }
        if (parts.size() == 1) {
            if (const auto s = specialOf(parts[0])) {
                NodePtr n = makeNode(Node::Kind::Special);
                n->special = *s;
                return n;
            }
            NodePtr n = makeNode(Node::Kind::Name);
            n->name = parts[0];
            return n;
        }
        if (parts.size() == 2 || quotedLast) {
            NodePtr n = makeNode(Node::Kind::Field);
            n->name = parts.takeLast();
            n->dataset = parts.join(QLatin1Char('.'));
            return n;
        }
        NodePtr n = makeNode(Node::Kind::Name);
        n->name = parts.join(QLatin1Char('.'));
        return n;
    }
    NodePtr call()
    {
        // The name is upper-cased, so built-ins and aggregates match in any case. The next take()
        // skips the ( that primary() already saw.
        const QString name = take().text.toUpper();
        take();  // (
        QVector<NodePtr> args;
        QVector<int> argAt;
        if (!isOp(")")) {
            do {
                // The comma that ended the previous argument is taken at the start of the next
                // round. argAt keeps each argument's start for error positions.
                if (isOp(","))
                    take();
                argAt.append(peek().at);
                NodePtr a = orExpr();
                if (!a)
                    return nullptr;
                args.append(a);
            } while (isOp(","));
        }
        if (!expect(")"))
            return nullptr;
        if (const auto kind = aggregateOf(name))
            return aggregate(*kind, std::move(args), argAt);
        NodePtr n = makeNode(Node::Kind::Call);
        n->name = name;
        n->args = std::move(args);
        return n;
    }
    // SUM(expr[, Band[, flags]]), COUNT([Band[, flags]]): the band is a name, not a value.
    NodePtr aggregate(AggregateKind kind, QVector<NodePtr> args, const QVector<int>& argAt)
    {
        NodePtr n = makeNode(Node::Kind::Aggregate);
        n->aggregate = kind;
        int next = 0;
        // Every aggregate except COUNT needs its expression first, followed by an optional band
        // name and flags. For example, SUM(x, MasterData1, 1) gives args {x}, dataset MasterData1
        // and flags 1.
        if (kind != AggregateKind::Count) {
            if (args.isEmpty())
                return fail(QStringLiteral("toplanacak ifade eksik"));
            n->args = {args[next++]};
        }
        if (next < args.size()) {
            const NodePtr& band = args[next++];
            // The band argument must have parsed as a plain Name node, so a quoted text or a
            // dotted field is refused, with the error placed at that argument's position.
            if (band->kind != Node::Kind::Name)
                return fail(QStringLiteral("bant adı bekleniyordu"), argAt[next - 1]);
            n->dataset = band->name;
        }
        // Flags are read from the node's literal value; a non-literal argument has no value and
        // gives 0.
        if (next < args.size())
            n->flags = args[next]->value.toInt();
        return n;
    }

    QVector<Token> m_t;
    int m_i = 0;
    QString m_error;
    int m_errorAt = -1;
};

// ---- values

bool isNumber(const QVariant& v)
{
    // Booleans count as numbers here, so true behaves as 1 in arithmetic and comparisons.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
    }
}

bool isWhole(const QVariant& v)
{
    return isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

bool isDateLike(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QTime;
}

}  // namespace

// A value that a text is also a number of: designs compare fields read as text with numbers.
double numberOf(const QVariant& v)
{
    if (db::isNullVariant(v))
        return 0;
    if (v.typeId() == QMetaType::QString) {
        QString text = v.toString().trimmed();
        // The locale's decimal separator is first turned into a point, so with a comma separator '
        // 3,5 ' gives 3.5. Text that is not a number gives 0.
        text.replace(Environment::current().decimalSeparator, QLatin1Char('.'));
        return text.toDouble();
    }
    if (v.typeId() == QMetaType::QDate)
        return double(QDate(1899, 12, 30).daysTo(v.toDate()));
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        return double(QDate(1899, 12, 30).daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    return v.toDouble();
}

namespace {

QString textOf(const QVariant& v)
{
    return formatValue(v, {});
}

}  // namespace

int compareValues(const QVariant& a, const QVariant& b)
{
    const bool aNull = db::isNullVariant(a);
    const bool bNull = db::isNullVariant(b);
    // Null sorts before everything else and equals only null. Two numbers or dates compare as
    // numbers. A number against text also compares numerically, so '10' > 9 is true and 'abc'
    // counts as 0. Only two non-numbers compare as text, with case.
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if ((isNumber(a) || isDateLike(a)) && (isNumber(b) || isDateLike(b))) {
        const double x = numberOf(a), y = numberOf(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (isNumber(a) || isNumber(b)) {
        const double x = numberOf(a), y = numberOf(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return QString::compare(textOf(a), textOf(b), Qt::CaseSensitive);
}

namespace {

QVariant arithmetic(const QString& op, const QVariant& a, const QVariant& b)
{
    // + with a text on either side joins the texts: 'Page ' + 1 gives Page 1.
    if (op == QLatin1String("+") && (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString))
        return textOf(a) + textOf(b);
    // Whole operands stay whole for +, -, *, mod and div, but / always takes the floating path: 7
    // / 2 gives 3.5, 7 div 2 gives 3 and 7 mod 2 gives 1.
    if (isWhole(a) && isWhole(b) && op != QLatin1String("/")) {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        if (op == QLatin1String("+"))
            return x + y;
        if (op == QLatin1String("-"))
            return x - y;
        if (op == QLatin1String("*"))
            return x * y;
        if (y == 0)
            return QVariant();  // a division by zero prints nothing rather than stopping the report
        return op == QLatin1String("mod") ? x % y : x / y;
    }
    const double x = numberOf(a), y = numberOf(b);
    if (op == QLatin1String("+"))
        return x + y;
    if (op == QLatin1String("-"))
        return x - y;
    if (op == QLatin1String("*"))
        return x * y;
    if (y == 0)
        return QVariant();
    if (op == QLatin1String("/"))
        return x / y;
    // With non-whole operands, div cuts the quotient toward zero (7.5 div 2 gives 3), and mod
    // keeps the sign of the left side through fmod.
    if (op == QLatin1String("div"))
        return qint64(x / y);
    return std::fmod(x, y);
}

QVariant binaryValue(const Node& n, EvalContext& ctx)
{
    const QString& op = n.name;
    // and and or evaluate the right side only when the left side does not decide the result; xor
    // always needs both.
    if (op == QLatin1String("and"))
        return truthOf(evaluate(*n.args[0], ctx)) && truthOf(evaluate(*n.args[1], ctx));
    if (op == QLatin1String("or"))
        return truthOf(evaluate(*n.args[0], ctx)) || truthOf(evaluate(*n.args[1], ctx));
    const QVariant a = evaluate(*n.args[0], ctx);
    const QVariant b = evaluate(*n.args[1], ctx);
    if (op == QLatin1String("xor"))
        return truthOf(a) != truthOf(b);
    if (op == QLatin1String("="))
        return compareValues(a, b) == 0;
    if (op == QLatin1String("<>"))
        return compareValues(a, b) != 0;
    if (op == QLatin1String("<"))
        return compareValues(a, b) < 0;
    if (op == QLatin1String(">"))
        return compareValues(a, b) > 0;
    if (op == QLatin1String("<="))
        return compareValues(a, b) <= 0;
    if (op == QLatin1String(">="))
        return compareValues(a, b) >= 0;
    return arithmetic(op, a, b);
}

QDateTime dateTimeOf(const QVariant& v)
{
    // Times are placed on the base day that numberOf uses, and numbers count days from it, so 1.5
    // is the next day at 12:00. The fraction is rounded to whole milliseconds.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    if (isNumber(v)) {
        const double days = v.toDouble();
        return QDateTime(QDate(1899, 12, 30).addDays(qint64(std::floor(days))), QTime(0, 0))
            .addMSecs(qint64(std::round((days - std::floor(days)) * 86400000.0)));
    }
    return v.toDateTime();
}

QVariant builtIn(const QString& f, const QVector<NodePtr>& argNodes, EvalContext& ctx, bool* known)
{
    *known = true;
    // Only the chosen branch is evaluated. Any argument count other than three gives an invalid
    // value.
    if (f == QLatin1String("IIF")) {
        if (argNodes.size() != 3)
            return {};
        return evaluate(*argNodes[truthOf(evaluate(*argNodes[0], ctx)) ? 1 : 2], ctx);
    }
    // Every other function has all its arguments evaluated first, left to right. A missing
    // argument reads as an invalid QVariant through value(i).
    QVariantList a;
    for (const NodePtr& n : argNodes)
        a << evaluate(*n, ctx);
    auto arg = [&](int i) { return a.value(i); };
    const Environment& env = Environment::current();
    if (f == QLatin1String("FORMATFLOAT"))
        return db::formatFloat(numberOf(arg(1)), arg(0).toString());
    if (f == QLatin1String("FORMAT"))
        return db::formatPrintf(a.size() > 1 ? arg(1) : QVariant(), arg(0).toString()).value_or(arg(0).toString());
    if (f == QLatin1String("FORMATDATETIME"))
        return dateTimeOf(arg(1)).toString(db::qtDateTimeFormat(arg(0).toString()));
    if (f == QLatin1String("DATETOSTR"))
        return dateTimeOf(arg(0)).date().toString(env.shortDateFormat);
    if (f == QLatin1String("TIMETOSTR"))
        return dateTimeOf(arg(0)).time().toString(env.timeFormat);
    if (f == QLatin1String("DATETIMETOSTR"))
        return dateTimeOf(arg(0)).toString(env.shortDateFormat + QLatin1Char(' ') + env.timeFormat);
    if (f == QLatin1String("NOW"))
        return env.now();
    if (f == QLatin1String("INTTOSTR") || f == QLatin1String("FLOATTOSTR") || f == QLatin1String("VARTOSTR"))
        return textOf(arg(0));
    if (f == QLatin1String("STRTOINT"))
        return qint64(numberOf(arg(0).toString()));
    if (f == QLatin1String("STRTOFLOAT"))
        return numberOf(arg(0).toString());
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (f == QLatin1String("ROUND"))
        return qint64(std::llround(numberOf(arg(0))));
    if (f == QLatin1String("TRUNC") || f == QLatin1String("INT"))
        return qint64(std::trunc(numberOf(arg(0))));
    if (f == QLatin1String("ABS"))
        return isWhole(arg(0)) ? QVariant(std::llabs(arg(0).toLongLong())) : QVariant(std::abs(numberOf(arg(0))));
    // Positions count from 1: COPY('Report', 2, 3) gives epo. A start below 1 is treated as 1.
    if (f == QLatin1String("COPY"))
        return textOf(arg(0)).mid(std::max(0, arg(1).toInt() - 1), arg(2).toInt());
    if (f == QLatin1String("LENGTH"))
        return qint64(textOf(arg(0)).size());
    // Counts from 1 and gives 0 when the text is not found, because indexOf gives -1.
    if (f == QLatin1String("POS"))
        return qint64(textOf(arg(1)).indexOf(textOf(arg(0))) + 1);
    if (f == QLatin1String("TRIM"))
        return textOf(arg(0)).trimmed();
    if (f == QLatin1String("UPPERCASE"))
        return textOf(arg(0)).toUpper();
    if (f == QLatin1String("LOWERCASE"))
        return textOf(arg(0)).toLower();
    *known = false;
    return {};
}

}  // namespace

NodePtr compileExpression(const QString& text, QString* error, int* errorAt)
{
    QString why;
    Lexer lexer(text);
    QVector<Token> tokens = lexer.tokens(&why);
    // The lexer's stop position is the error position for a lexing error, and the parser's
    // position otherwise. The message is prefixed with the whole source, and errorAt is -1 on
    // success.
    int at = lexer.position();
    NodePtr n;
    if (why.isEmpty()) {
        Parser parser(std::move(tokens));
        n = parser.parse(&why);
        at = parser.errorPosition();
    }
    if (!n && error)
        *error = QStringLiteral("%1: %2").arg(text, why);
    if (errorAt)
        *errorAt = n ? -1 : at;
    return n;
}

bool truthOf(const QVariant& value)
{
    // Null is false and booleans are taken as they are. Numbers are true when not zero. Texts are
    // false when empty, "0" or False in any case, so 'no' is true.
    if (db::isNullVariant(value))
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumber(value))
        return value.toDouble() != 0;
    const QString text = value.toString();
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
        return false;
    return !text.isEmpty();
}

QVariant evaluate(const Node& n, EvalContext& ctx)
{
    switch (n.kind) {
    case Node::Kind::Literal: return n.value;
    case Node::Kind::Field: return ctx.field(n);
    case Node::Kind::Name: return ctx.name(n);
    case Node::Kind::Special: return ctx.special(n.special);
    case Node::Kind::Aggregate: return ctx.aggregate(n);
    case Node::Kind::Binary: return binaryValue(n, ctx);
    case Node::Kind::Unary: {
        const QVariant v = evaluate(*n.args[0], ctx);
        if (n.name == QLatin1String("not"))
            return !truthOf(v);
        if (n.name == QLatin1String("+"))
            return v;
        // Negation keeps whole values whole, so -true gives -1; anything else, text included,
        // becomes a negated double through numberOf.
        return isWhole(v) ? QVariant(-v.toLongLong()) : QVariant(-numberOf(v));
    }
    case Node::Kind::Call: {
        bool known = false;
        // Built-ins are tried first, so the context cannot override them. Only names the built-ins
        // do not know reach ctx.call, with their evaluated arguments.
        QVariant v = builtIn(n.name, n.args, ctx, &known);
        if (known)
            return v;
        QVariantList args;
        for (const NodePtr& a : n.args)
            args << evaluate(*a, ctx);
        return ctx.call(n.name, args).value_or(QVariant());
    }
    }
    return {};
}

void forEachNode(const NodePtr& root, const std::function<void(const NodePtr&)>& visit)
{
    // Visits each node before its arguments, depth first; a null root or child is skipped.
    if (!root)
        return;
    visit(root);
    for (const NodePtr& a : root->args)
        forEachNode(a, visit);
}

bool CompiledTemplate::hasExpressions() const
{
    for (const TemplatePart& p : parts)
        if (p.expr)
            return true;
    return false;
}

bool CompiledTemplate::uses(Special which) const
{
    // Walks every node of every part without stopping at the first match.
    bool found = false;
    for (const TemplatePart& p : parts)
        forEachNode(p.expr, [&](const NodePtr& n) { found = found || (n->kind == Node::Kind::Special && n->special == which); });
    return found;
}

CompiledTemplate compileTemplate(const QString& text)
{
    CompiledTemplate t;
    QString literal;
    int i = 0;
    // Text outside brackets collects into one literal part, and each bracket pair becomes an
    // expression part. For example, "Page [Page#] of [TotalPages#]" gives 'Page ', Page#, ' of ',
    // TotalPages#.
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        // The matching bracket, skipping quoted texts and nested brackets.
        int depth = 0;
        int end = -1;
        QChar quote;
        // depth starts at 0, and the opening [ raises it to 1. Brackets inside quotes are not
        // counted; a doubled quote closes and reopens the quote, which leaves the same result.
        for (int j = i; j < text.size() && end < 0; ++j) {
            const QChar c = text[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char(']') && --depth == 0) {
                end = j;
            }
        }
        // With no matching ], the rest of the text, bracket included, stays literal, and
        // unclosedAt records where the [ stood.
        if (end < 0) {
            t.unclosedAt = i;
            literal += text.mid(i);
            break;
        }
        const QString source = text.mid(i + 1, end - i - 1);
        QString error;
        int errorAt = -1;
        NodePtr expr = compileExpression(source, &error, &errorAt);
        if (!expr) {
            if (t.error.isEmpty()) {
                t.error = error;
                // The parser's position is shifted into the whole text. For "Page [1 +]" the error
                // is at 3 in "1 +", which becomes 5 + 1 + 3 = 9, the closing bracket. Only the
                // first error is kept.
                t.errorAt = i + 1 + errorAt;
            }
            // A failed expression is printed as written, brackets included, and joins the
            // surrounding literal.
            literal += text.mid(i, end - i + 1);
        } else {
            if (!literal.isEmpty())
                t.parts.append({literal, nullptr, {}});
            literal.clear();
            // The source text is kept alongside the compiled tree.
            t.parts.append({{}, expr, source});
        }
        i = end + 1;
    }
    if (!literal.isEmpty())
        t.parts.append({literal, nullptr, {}});
    return t;
}

QString formatValue(const QVariant& value, const QString& format)
{
    if (db::isNullVariant(value))
        return {};
    if (isDateLike(value)) {
        // For dates, a format that is neither a number display format nor a printf-style format
        // starting with % is used as a date format. Otherwise the default text for a date, time or
        // date-time is used.
        if (!format.isEmpty() && !db::isNumberDisplayFormat(format) && !format.startsWith(QLatin1Char('%')))
            return dateTimeOf(value).toString(db::qtDateTimeFormat(format));
        const db::FieldKind kind = value.typeId() == QMetaType::QDate   ? db::FieldKind::Date
                                 : value.typeId() == QMetaType::QTime ? db::FieldKind::Time
                                                                        : db::FieldKind::DateTime;
        return db::valueText(value, kind);
    }
    // For numbers, a printf-style format wins, then a number display format. Without either, whole
    // numbers print plainly and others by the float field rules. Bool is left for the boolean text
    // below.
    if (isNumber(value) && value.typeId() != QMetaType::Bool) {
        if (const auto printf = db::formatPrintf(value, format))
            return *printf;
        if (db::isNumberDisplayFormat(format))
            return db::formatFloat(value.toDouble(), format);
        if (isWhole(value))
            return QString::number(value.toLongLong());
        return db::valueText(value, db::FieldKind::Float);
    }
    if (value.typeId() == QMetaType::Bool)
        return db::valueText(value, db::FieldKind::Boolean);
    // Texts and any other type fall back to QVariant's own conversion.
    return value.toString();
}

}  // namespace reporting
