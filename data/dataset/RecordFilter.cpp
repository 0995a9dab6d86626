/*
 * Reads a filter text such as "[Name] LIKE 'ist*' AND Total >= 100" into a tree of nodes, ties
 * field names to indexes and kinds, and tests rows against the tree in three-valued logic. Lexer
 * turns the text into tokens, and Parser builds the tree by recursive descent: OR over AND over
 * NOT and parentheses over comparisons. RecordFilter::bind resolves names through a lookup and
 * converts literals once, and accepts evaluates through a value callback, keeping a row only when
 * the result is True. bind must run before accepts on any filter naming a field, since a field
 * operand's index is -1 until then.
 */
#include "data/dataset/RecordFilter.h"

#include "data/db/SqliteDialect.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <optional>
#include <utility>

namespace db {

namespace {

// --- reading the text

enum class TokenType { Name, Text, Number, Date, Operator, Open, Close, Word, End };

struct Token {
    TokenType type = TokenType::End;
    QString text;      // the name, the text without quotes, the operator or the upper-case word
    QVariant value;    // numbers and dates
    int position = 0;  // 1-based, for messages
};

// Every parse and bind error leaves through here as a thrown FilterError, so a failed parse
// returns no tree at all.
[[noreturn]] void fail(const QString& reason)
{
    throw FilterError(reason);
}

QString unexpected(const Token& token)
{
    if (token.type == TokenType::End)
        return QStringLiteral("filtre yarıda bitiyor");
    return QStringLiteral("%1. karakterde beklenmeyen \"%2\"").arg(token.position).arg(token.text);
}

// Formats are tried in order and the first that reads the text wins. The date-and-time forms here
// are tried before the date-only forms in kDateFormats.
const QStringList kDateTimeFormats = {
    QStringLiteral("M/d/yyyy H:mm:ss"),    QStringLiteral("M/d/yyyy H:mm"),           QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
    QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
    QStringLiteral("yyyy-MM-dd HH:mm"),    QStringLiteral("d.M.yyyy H:mm:ss"),        QStringLiteral("d.M.yyyy H:mm"),
};
const QStringList kDateFormats = {QStringLiteral("M/d/yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("d.M.yyyy")};

// A date as the desktop dialect writes it (month first with "/"), in ISO form, or day first with ".".
std::optional<QDateTime> readDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const QString& format : kDateTimeFormats)
        if (const QDateTime d = QDateTime::fromString(t, format); d.isValid())
            return d;
    // A date alone becomes the start of that day, so #3/5/2026# reads as March 5 at 00:00.
    for (const QString& format : kDateFormats)
        if (const QDate d = QDate::fromString(t, format); d.isValid())
            return d.startOfDay();
    return std::nullopt;
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

class Lexer {
public:
    explicit Lexer(const QString& text) : m_s(text) {}

    // Returns End, positioned one past the last character, once only spaces remain. A character
    // that starts no token fails with an error naming it.
    Token next()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
        Token t;
        t.position = m_pos + 1;
        if (m_pos >= m_s.size())
            return t;
        const QChar c = m_s[m_pos];
        if (c == u'\'')
            return delimited(t, u'\'', TokenType::Text, QStringLiteral("%1. karakterde başlayan metnin tırnağı kapanmıyor"));
        if (c == u'[')
            return delimited(t, u']', TokenType::Name,
                             QStringLiteral("%1. karakterde başlayan alan adının köşeli parantezi kapanmıyor"));
        if (c == u'#')
            return date(t);
        // A sign or '.' starts a number only when a digit follows, so "-5" and ".5" are read as
        // numbers while a lone "-" is not.
        if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && m_pos + 1 < m_s.size() && m_s[m_pos + 1].isDigit()))
            return number(t);
        if (isNameStart(c)) {
            const int start = m_pos;
            while (m_pos < m_s.size() && isNameChar(m_s[m_pos]))
                ++m_pos;
            t.text = m_s.mid(start, m_pos - start);
            // Keywords are matched in any case and kept upper-case, so "and" and "And" both join
            // terms. A field with such a name has to be written in brackets, as [Not].
            static const QStringList words = {"AND", "OR", "NOT", "LIKE", "IS", "NULL", "TRUE", "FALSE"};
            t.type = words.contains(t.text.toUpper()) ? TokenType::Word : TokenType::Name;
            if (t.type == TokenType::Word)
                t.text = t.text.toUpper();
            return t;
        }
        if (c == u'(' || c == u')') {
            ++m_pos;
            t.type = c == u'(' ? TokenType::Open : TokenType::Close;
            t.text = c;
            return t;
        }
        // Two-character operators are tried before their one-character prefixes, so "<=" is not
        // read as "<" then "=". "!=" is stored as "<>", so the parser sees one spelling.
        static const QStringList operators = {"<>", "!=", "<=", ">=", "=", "<", ">"};
        for (const QString& op : operators)
            if (m_s.mid(m_pos, op.size()) == op) {
                m_pos += int(op.size());
                t.type = TokenType::Operator;
                t.text = op == QLatin1String("!=") ? QStringLiteral("<>") : op;
                return t;
            }
        t.type = TokenType::Operator;  // only to name it in the message
        t.text = c;
        fail(unexpected(t));
    }

private:
    // A text in quotes or a name in brackets; the closing character doubled stands for itself.
    Token delimited(Token t, QChar closing, TokenType type, const QString& unclosed)
    {
        ++m_pos;
        for (;;) {
            // Reaching the end before the closing character fails with the message for this kind
            // of token, at the token's start position.
            if (m_pos >= m_s.size())
                fail(unclosed.arg(t.position));
            if (m_s[m_pos] == closing) {
                // A doubled closing character stands for one literal character, so 'it''s' reads
                // as it's and [a]]b] as the name a]b.
                if (m_pos + 1 < m_s.size() && m_s[m_pos + 1] == closing) {
                    t.text += closing;
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                t.type = type;
                return t;
            }
            t.text += m_s[m_pos++];
        }
    }

    Token date(Token t)
    {
        // The date runs to the next '#'. A missing closing '#' and a text no format reads fail
        // with the same message.
        const int end = m_s.indexOf(u'#', m_pos + 1);
        const QString inner = end < 0 ? QString() : m_s.mid(m_pos + 1, end - m_pos - 1);
        const std::optional<QDateTime> value = end < 0 ? std::nullopt : readDate(inner);
        if (!value)
            fail(QStringLiteral("%1. karakterde başlayan tarih okunamadı").arg(t.position));
        m_pos = end + 1;
        t.type = TokenType::Date;
        t.text = inner;
        t.value = *value;
        return t;
    }

    Token number(Token t)
    {
        const int start = m_pos;
        if (m_s[m_pos] == u'-' || m_s[m_pos] == u'+')
            ++m_pos;
        auto digits = [&] {
            while (m_pos < m_s.size() && m_s[m_pos].isDigit())
                ++m_pos;
        };
        digits();
        bool integral = true;
        if (m_pos < m_s.size() && m_s[m_pos] == u'.') {
            integral = false;
            ++m_pos;
            digits();
        }
        if (m_pos < m_s.size() && (m_s[m_pos] == u'e' || m_s[m_pos] == u'E')) {
            integral = false;
            ++m_pos;
            if (m_pos < m_s.size() && (m_s[m_pos] == u'-' || m_s[m_pos] == u'+'))
                ++m_pos;
            digits();
        }
        t.text = m_s.mid(start, m_pos - start);
        // A letter, digit or '_' right after the number, as in "12abc", is an error rather than a
        // number followed by a name.
        if (m_pos < m_s.size() && isNameChar(m_s[m_pos]))
            fail(QStringLiteral("%1. karakterde sayı okunamadı").arg(t.position));
        bool ok = false;
        // An integer literal is read as a 64-bit whole number. One too large for that, such as
        // 99999999999999999999, fails toLongLong and is read as a double instead. Text with '.' or
        // an exponent is read as a double in the C locale, so the decimal mark is always '.'.
        const qlonglong whole = integral ? t.text.toLongLong(&ok) : 0;
        t.value = ok ? QVariant(whole) : QVariant(QLocale::c().toDouble(t.text, &ok));
        if (!ok)
            fail(QStringLiteral("%1. karakterde sayı okunamadı").arg(t.position));
        t.type = TokenType::Number;
        return t;
    }

    QString m_s;
    int m_pos = 0;
};

// --- comparing

enum class Truth { False, True, Unknown };

Truth truth(bool b)
{
    return b ? Truth::True : Truth::False;
}

// What a comparison compares as, from the field's kind or, for a column of no known kind, the value.
enum class ValueClass { Dynamic, Text, Number, Boolean, Date, Time };

// Memo, wide memo and GUID columns compare as text alongside the text kinds. A kind with no class
// here is Dynamic and takes its class from each row's value.
ValueClass classOfKind(FieldKind kind)
{
    if (isTextKind(kind) || kind == FieldKind::Memo || kind == FieldKind::WideMemo || kind == FieldKind::Guid)
        return ValueClass::Text;
    if (isNumericKind(kind))
        return ValueClass::Number;
    switch (kind) {
    case FieldKind::Boolean: return ValueClass::Boolean;
    case FieldKind::Date:
    case FieldKind::DateTime: return ValueClass::Date;
    case FieldKind::Time: return ValueClass::Time;
    default: return ValueClass::Dynamic;
    }
}

// Anything that is not boolean, numeric, a date or a time compares as text, strings included.
ValueClass classOfValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return ValueClass::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return ValueClass::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return ValueClass::Date;
    case QMetaType::QTime: return ValueClass::Time;
    default: return ValueClass::Text;
    }
}

bool isIntegral(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong || t == QMetaType::ULongLong;
}

// Texts compare without case, and the four i's (I, ı, İ, i) count as one letter: a name typed in
// capitals or on a keyboard without Turkish letters ("ISPANAK", "istanbul") still finds it. This
// is looser than the company database, whose Turkish collation keeps i and ı apart; a filter on
// the rows already read may well find a little more than a query for them would.
QString folded(QString text)
{
    for (QChar& c : text)
        if (c == QChar(0x130) || c == QChar(0x131) || c == u'I')
            c = u'i';
    return text.toCaseFolded();
}

// Gives the value in the form order() and equality expect for the class, or nothing when it cannot
// be read that way. Dynamic passes the value through.
std::optional<QVariant> convertTo(const QVariant& v, ValueClass cls)
{
    bool ok = true;
    switch (cls) {
    case ValueClass::Dynamic: return v;
    case ValueClass::Text: return QVariant(folded(v.toString()));
    case ValueClass::Number: {
        if (isIntegral(v))
            return QVariant(v.toLongLong());
        if (v.typeId() == QMetaType::Bool)
            return QVariant(qlonglong(v.toBool() ? 1 : 0));
        // Strings are read in the C locale after trimming, so " 1.5 " is 1.5 and "1,5" cannot be
        // read. Integers stay 64-bit and booleans become 0 or 1.
        const double d = v.typeId() == QMetaType::QString ? QLocale::c().toDouble(v.toString().trimmed(), &ok) : v.toDouble(&ok);
        return ok ? std::optional<QVariant>(d) : std::nullopt;
    }
    case ValueClass::Boolean: {
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed().toUpper();
            // Text is read as a boolean only when it is TRUE or FALSE in any case, or 1, 0 or -1;
            // other text cannot be converted.
            if (t == QLatin1String("TRUE") || t == QLatin1String("1") || t == QLatin1String("-1"))
                return QVariant(true);
            if (t == QLatin1String("FALSE") || t == QLatin1String("0"))
                return QVariant(false);
            return std::nullopt;
        }
        return QVariant(v.toDouble(&ok) != 0.0);
    }
    case ValueClass::Date: {
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return QVariant(v.toDate().startOfDay());
        if (const std::optional<QDateTime> d = readDate(v.toString()))
            return QVariant(*d);
        // Text that no listed date format reads gets a last try as ISO 8601 with milliseconds.
        if (const QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODateWithMs); d.isValid())
            return QVariant(d);
        return std::nullopt;
    }
    case ValueClass::Time: {
        if (v.typeId() == QMetaType::QTime)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(v.toDateTime().time());
        for (const char* format : {"H:mm:ss", "H:mm", "H:mm:ss.zzz"})
            if (const QTime t = QTime::fromString(v.toString().trimmed(), QLatin1String(format)); t.isValid())
                return QVariant(t);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

int order(const QVariant& a, const QVariant& b, ValueClass cls)
{
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (cls) {
    case ValueClass::Text: {
        // Ordering text uses a Turkish, case-insensitive collator built once, and equal strings
        // skip it. Equality itself does not come here, because compare() tests folded texts with
        // ==.
        static const QCollator collator = [] {
            QCollator c(QLocale(QLocale::Turkish, QLocale::Turkey));
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        const QString x = a.toString(), y = b.toString();
        return x == y ? 0 : collator.compare(x, y);
    }
    case ValueClass::Number:
        // Two integers are compared exactly as 64-bit values. If either is a double, both go
        // through double.
        if (isIntegral(a) && isIntegral(b))
            return sign(a.toLongLong(), b.toLongLong());
        return sign(a.toDouble(), b.toDouble());
    case ValueClass::Boolean: return sign(int(a.toBool()), int(b.toBool()));
    case ValueClass::Date: return sign(a.toDateTime(), b.toDateTime());
    case ValueClass::Time: return sign(a.toTime(), b.toTime());
    case ValueClass::Dynamic: break;
    }
    // compare() resolves Dynamic to a concrete class before calling order, so this 0 is not
    // reached from there.
    return 0;
}

// LIKE on a field that holds no text compares the text the embedded engine makes of the value
// ("2026-03-05 12:30:00", "2.0", "1"), as its own LIKE would, not the text of the grid or of Qt.
QString likeText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? v.toString() : sqliteValueText(v);
}

// --- the tree

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like };

struct Operand {
    bool isField = false;
    QString name;    // a field's name
    int index = -1;  // a field's index once bound
    FieldKind kind = FieldKind::Unknown;
    QVariant value;  // a value, converted to the comparison's class once bound
    int position = 0;
};

struct LikePattern {
    QString text;  // folded, without the wildcards
    bool anyStart = false;
    bool anyEnd = false;

    // A leading wildcard means any start and a trailing one any end. So "ist*" is a prefix test,
    // "*bul" a suffix test, "*stan*" a substring test, and no wildcard means the whole folded
    // value must equal the text. A pattern of "*" alone leaves empty text, and every value ends
    // with that.
    bool matches(const QString& value) const
    {
        if (anyStart && anyEnd)
            return value.contains(text);
        if (anyStart)
            return value.endsWith(text);
        if (anyEnd)
            return value.startsWith(text);
        return value == text;
    }
};

}  // namespace

struct RecordFilter::Node {
    enum class Type { And, Or, Not, Compare, IsNull } type = Type::Compare;
    // AND and OR hold their whole chain side by side, so that a long chain is walked in a loop
    // and not by one nested call per term; NOT holds one.
    std::vector<std::unique_ptr<Node>> children;
    Operand a, b;  // a comparison has a field (if any) on the left
    Op op = Op::Eq;
    bool negated = false;  // IS NOT NULL, NOT LIKE
    LikePattern pattern;
    // The class both sides are converted to. bind leaves it Dynamic when neither side gives one,
    // and compare() then takes it from each row's left value.
    ValueClass cls = ValueClass::Dynamic;

    static std::unique_ptr<Node> of(Type type, std::unique_ptr<Node> first)
    {
        auto n = std::make_unique<Node>();
        n->type = type;
        n->children.push_back(std::move(first));
        return n;
    }

    // Field operands read the row through the callback by their bound index, and literals return
    // the value bind converted.
    QVariant valueOf(const Operand& o, const ValueOf& values) const { return o.isField ? values(o.index) : o.value; }

    Truth compare(const ValueOf& values) const
    {
        const QVariant rawA = valueOf(a, values);
        // A NULL on either side makes the comparison Unknown. LIKE checks only the left side,
        // because the parser requires its right side to be a non-NULL literal.
        if (isNullVariant(rawA) || (op != Op::Like && isNullVariant(valueOf(b, values))))
            return Truth::Unknown;
        if (op == Op::Like)
            return truth(pattern.matches(folded(likeText(rawA))) != negated);
        const ValueClass c = cls == ValueClass::Dynamic ? classOfValue(rawA) : cls;
        const std::optional<QVariant> x = convertTo(rawA, c);
        // A literal right side was converted once in bind, while a field on the right is converted
        // on each row to the left side's class.
        const std::optional<QVariant> y = b.isField ? convertTo(values(b.index), c) : std::optional<QVariant>(b.value);
        // A value that cannot be read in the class, such as the text "abc" against a number, gives
        // Unknown rather than an error.
        if (!x || !y)
            return Truth::Unknown;
        if (op == Op::Eq || op == Op::Ne)
            return truth((c == ValueClass::Text ? *x == *y : order(*x, *y, c) == 0) == (op == Op::Eq));
        const int o = order(*x, *y, c);
        switch (op) {
        case Op::Lt: return truth(o < 0);
        case Op::Gt: return truth(o > 0);
        case Op::Le: return truth(o <= 0);
        default: return truth(o >= 0);
        }
    }

    // AND stops at the first False, OR at the first True; otherwise one Unknown makes it Unknown.
    Truth chain(const ValueOf& values, Truth decisive) const
    {
        // Starts from the non-decisive value. An AND of True, Unknown, True gives Unknown, and
        // True, Unknown, False returns False at the third term.
        Truth result = decisive == Truth::False ? Truth::True : Truth::False;
        for (const auto& child : children) {
            const Truth t = child->eval(values);
            if (t == decisive)
                return t;
            if (t == Truth::Unknown)
                result = t;
        }
        return result;
    }

    Truth eval(const ValueOf& values) const
    {
        switch (type) {
        case Type::And: return chain(values, Truth::False);
        case Type::Or: return chain(values, Truth::True);
        case Type::Not: {
            const Truth t = children.front()->eval(values);
            // NOT swaps True and False and keeps Unknown, so NOT of a comparison with a NULL still
            // rejects the row.
            return t == Truth::Unknown ? t : truth(t == Truth::False);
        }
        // IS NULL only ever gives True or False, never Unknown.
        case Type::IsNull: return truth(isNullVariant(valueOf(a, values)) != negated);
        case Type::Compare: return compare(values);
        }
        return Truth::Unknown;
    }

    void bindOperand(Operand& o, const FieldLookup& lookup)
    {
        if (!o.isField)
            return;
        const FieldRef ref = lookup(o.name);
        if (ref.index < 0)
            fail(QStringLiteral("%1 alanı bulunamadı").arg(o.name));
        o.index = ref.index;
        o.kind = ref.kind;
    }

    // Binds the children first, then resolves both operands of a comparison, and an unknown field
    // name fails. IS NULL and LIKE need no class, since they never convert.
    void bind(const FieldLookup& lookup)
    {
        for (const auto& child : children)
            child->bind(lookup);
        if (type != Type::Compare && type != Type::IsNull)
            return;
        bindOperand(a, lookup);
        bindOperand(b, lookup);
        if (type == Type::IsNull || op == Op::Like)
            return;
        // The class comes from the left field's kind, or from a left literal's value. Only if that
        // gives Dynamic does it come from a right literal. With a field on each side nothing is
        // converted now, and compare() converts the right to the left's class on each row.
        cls = a.isField ? classOfKind(a.kind) : classOfValue(a.value);
        if (cls == ValueClass::Dynamic && !b.isField)
            cls = classOfValue(b.value);
        if (b.isField)
            return;
        // A literal the class cannot read, such as 'abc' against a numeric field, fails at bind
        // time with the value and the field name.
        const std::optional<QVariant> converted = convertTo(b.value, cls);
        if (!converted)
            fail(QStringLiteral("\"%1\" değeri %2 alanı için okunamadı").arg(b.value.toString(), a.name));
        b.value = *converted;
        // A literal on the left occurs only when neither side is a field, as in 1 = 1. If it
        // cannot be read, it becomes an invalid value and the comparison is Unknown on every row.
        if (!a.isField)
            a.value = convertTo(a.value, cls).value_or(QVariant());
    }
};

namespace {

// How deep parentheses and NOTs may nest. Far deeper than any condition a person writes or a form
// puts together, and shallow enough that reading the text and testing a row (a few nested calls per
// level) stay well inside the smallest stack a thread is given, sanitizer builds included. Long
// AND / OR chains do not nest and have no limit.
constexpr int kMaxNesting = 100;

class Parser {
public:
    // Reads the first token at once, so m_token always holds the token being looked at.
    explicit Parser(const QString& text) : m_lexer(text) { advance(); }

    std::unique_ptr<RecordFilter::Node> parseAll()
    {
        auto node = orExpression();
        // Anything left after a full OR expression, such as an extra ')', is an error.
        if (m_token.type != TokenType::End)
            fail(unexpected(m_token));
        return node;
    }

private:
    using Node = RecordFilter::Node;

    void advance() { m_token = m_lexer.next(); }
    bool word(const char* w) const { return m_token.type == TokenType::Word && m_token.text == QLatin1String(w); }

    std::unique_ptr<Node> orExpression() { return chain("OR", Node::Type::Or, &Parser::andExpression); }
    std::unique_ptr<Node> andExpression() { return chain("AND", Node::Type::And, &Parser::unary); }

    // Reads a term followed by any number of joiner-and-term pairs. A single term comes back as
    // itself, with no one-child AND or OR node. Each further term is pushed onto the same node, so
    // a chain of any length adds no depth.
    std::unique_ptr<Node> chain(const char* joiner, Node::Type type, std::unique_ptr<Node> (Parser::*term)())
    {
        auto first = (this->*term)();
        if (!word(joiner))
            return first;
        auto node = Node::of(type, std::move(first));
        while (word(joiner)) {
            advance();
            node->children.push_back((this->*term)());
        }
        return node;
    }

    // Each parenthesis and each NOT is one level of nesting, read and tested by a nested call.
    struct Level {
        // Raises the parser's current depth and lowers it again when the level's scope ends. Going
        // over kMaxNesting fails at the position of the '(' or NOT.
        explicit Level(Parser& parser, int position) : depth(++parser.m_depth)
        {
            if (depth > kMaxNesting)
                fail(QStringLiteral("%1. karakterde parantezler ve NOT'lar en çok %2 düzey iç içe olabilir")
                         .arg(position)
                         .arg(kMaxNesting));
        }
        ~Level() { --depth; }
        int& depth;
    };

    std::unique_ptr<Node> unary()
    {
        // NOT applies to one unary term only, so "NOT a = 1 AND b = 2" reads as (NOT a = 1) AND b
        // = 2.
        if (word("NOT")) {
            const Level level(*this, m_token.position);
            advance();
            return Node::of(Node::Type::Not, unary());
        }
        if (m_token.type == TokenType::Open) {
            const int position = m_token.position;
            const Level level(*this, position);
            advance();
            auto node = orExpression();
            // When the text ends, a missing ')' is reported at the opening parenthesis; otherwise
            // the token found in its place is named.
            if (m_token.type != TokenType::Close)
                fail(m_token.type == TokenType::End ? QStringLiteral("%1. karakterdeki parantez kapanmıyor").arg(position)
                                                    : unexpected(m_token));
            advance();
            return node;
        }
        return comparison();
    }

    // Reads one field, literal, TRUE/FALSE or NULL and advances past it. NULL leaves the value
    // invalid, which isNullValue and comparison() rely on.
    Operand operand()
    {
        Operand o;
        o.position = m_token.position;
        switch (m_token.type) {
        case TokenType::Name:
            o.isField = true;
            o.name = m_token.text;
            break;
        case TokenType::Text: o.value = m_token.text; break;
        case TokenType::Number:
        case TokenType::Date: o.value = m_token.value; break;
        case TokenType::Word:
            if (word("TRUE") || word("FALSE")) {
                o.value = word("TRUE");
                break;
            }
            if (word("NULL"))
                break;  // an invalid value stands for NULL
            fail(unexpected(m_token));
        default: fail(unexpected(m_token));
        }
        advance();
        return o;
    }

    // Only the six spellings the lexer produces reach here, so the last case can only be ">=".
    static Op operatorOf(const QString& text)
    {
        if (text == QLatin1String("="))
            return Op::Eq;
        if (text == QLatin1String("<>"))
            return Op::Ne;
        if (text == QLatin1String("<"))
            return Op::Lt;
        if (text == QLatin1String(">"))
            return Op::Gt;
        if (text == QLatin1String("<="))
            return Op::Le;
        return Op::Ge;
    }

    // Used when a literal is written first, so "5 < x" becomes "x > 5". =, <> and LIKE read the
    // same either way.
    static Op mirrored(Op op)
    {
        switch (op) {
        case Op::Lt: return Op::Gt;
        case Op::Gt: return Op::Lt;
        case Op::Le: return Op::Ge;
        case Op::Ge: return Op::Le;
        default: return op;
        }
    }

    static bool isNullValue(const Operand& o) { return !o.isField && !o.value.isValid(); }

    std::unique_ptr<Node> comparison()
    {
        auto node = std::make_unique<Node>();
        node->a = operand();
        // IS must be followed by NULL or by NOT NULL; anything else after IS fails.
        if (word("IS")) {
            advance();
            node->type = Node::Type::IsNull;
            node->negated = word("NOT");
            if (node->negated)
                advance();
            if (!word("NULL"))
                fail(unexpected(m_token));
            advance();
            return node;
        }
        // A NOT right after the left operand can only start NOT LIKE.
        if (word("NOT") || word("LIKE"))
            return like(std::move(node));
        if (m_token.type != TokenType::Operator)
            fail(m_token.type == TokenType::End ? QStringLiteral("%1. karakterdeki \"%2\" için bir karşılaştırma bekleniyor")
                                                      .arg(node->a.position)
                                                      .arg(node->a.isField ? node->a.name : node->a.value.toString())
                                                : unexpected(m_token));
        node->op = operatorOf(m_token.text);
        advance();
        node->b = operand();
        // A field goes on the left whenever one side is a field, so bind can take the class from
        // its kind.
        if (!node->a.isField && node->b.isField) {
            std::swap(node->a, node->b);
            node->op = mirrored(node->op);
        }
        // = NULL and <> NULL become IS NULL and IS NOT NULL, and any other operator against NULL
        // is rejected. When both sides are literals and the left is NULL, the sides swap so IsNull
        // tests the other one: "NULL = 5" becomes a test of 5, false on every row.
        if (isNullValue(node->a) || isNullValue(node->b)) {
            if (node->op != Op::Eq && node->op != Op::Ne)
                fail(QStringLiteral("NULL yalnız = ve <> ile karşılaştırılabilir"));
            node->type = Node::Type::IsNull;
            node->negated = node->op == Op::Ne;
            if (isNullValue(node->a))
                std::swap(node->a, node->b);
        }
        return node;
    }

    std::unique_ptr<Node> like(std::unique_ptr<Node> node)
    {
        node->negated = word("NOT");
        if (node->negated) {
            advance();
            if (!word("LIKE"))
                fail(unexpected(m_token));
        }
        advance();
        node->op = Op::Like;
        const Token patternToken = m_token;
        node->b = operand();
        // LIKE takes a field on the left and a non-NULL literal on the right. The literal's text
        // is used, so a number pattern is matched as its digits.
        if (node->b.isField || isNullValue(node->b) || !node->a.isField)
            fail(QStringLiteral("%1. karakterde LIKE bir alanı bir metinle karşılaştırır").arg(patternToken.position));
        // Folded once at parse time, just as compare() folds each row's value, so matching ignores
        // case and the four i's.
        QString text = folded(node->b.value.toString());
        auto wildcard = [](QChar c) { return c == u'*' || c == u'%'; };
        node->pattern.anyStart = !text.isEmpty() && wildcard(text.front());
        if (node->pattern.anyStart)
            text.remove(0, 1);
        node->pattern.anyEnd = !text.isEmpty() && wildcard(text.back());
        if (node->pattern.anyEnd)
            text.chop(1);
        // A wildcard inside the text, as in "a*b", is rejected. So is a pattern such as "**x",
        // whose second wildcard is left inside after the first is removed.
        if (std::any_of(text.begin(), text.end(), wildcard))
            fail(QStringLiteral("%1. karakterde: joker karakter (* veya %) yalnız metnin başında ve sonunda olabilir")
                     .arg(patternToken.position));
        node->pattern.text = text;
        return node;
    }

    Lexer m_lexer;
    Token m_token;
    int m_depth = 0;
};

}  // namespace

RecordFilter::RecordFilter() = default;
RecordFilter::~RecordFilter() = default;
RecordFilter::RecordFilter(RecordFilter&&) noexcept = default;
RecordFilter& RecordFilter::operator=(RecordFilter&&) noexcept = default;

RecordFilter RecordFilter::parse(const QString& text)
{
    RecordFilter filter;
    // An empty or blank text leaves no tree, and such a filter accepts every row.
    if (!text.trimmed().isEmpty())
        filter.m_root = Parser(text).parseAll();
    return filter;
}

void RecordFilter::bind(const FieldLookup& lookup)
{
    // Binding a filter with no tree does nothing.
    if (m_root)
        m_root->bind(lookup);
}

bool RecordFilter::accepts(const ValueOf& valueOf) const
{
    // Unknown rejects the row just as False does.
    return !m_root || m_root->eval(valueOf) == Truth::True;
}

}  // namespace db
