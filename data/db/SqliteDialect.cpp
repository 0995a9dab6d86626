// T-SQL to SQLite: a scanner splits the text into tokens (so literals, quoted names and comments are
// never looked into), a single forward walk marks the tokens to change, drop or extend, and the text
// is put together again. The SQLite functions the suite's statements call are registered at the end.

#include "data/db/SqliteDialect.h"

#include "data/db/DbTypes.h"
#include "platform/Environment.h"

#include <QDateTime>
#include <cmath>
#include <sqlite3.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace db {

namespace {

// ---------------------------------------------------------------------------------------------
// Scanner

enum class Kind { Space, Comment, Word, Number, String, NString, Bracketed, Quoted, DateLiteral, Punct };

struct Token {
    Kind kind;
    qsizetype begin;
    qsizetype end;
};

// '@' and '#' belong to names: @variables, @@IDENTITY and #temporary tables.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

bool isNumberChar(QChar c)
{
    return c.isDigit() || c == u'.';
}

bool isSpaceChar(QChar c)
{
    return c.isSpace();
}

qsizetype endWhile(QStringView s, qsizetype pos, bool (*belongs)(QChar))
{
    while (pos < s.size() && belongs(s[pos]))
        ++pos;
    return pos;
}

// End of a literal opened at pos and closed by `close`, where a doubled `close` stands for itself.
// An unterminated literal runs to the end of the text, so nothing after it is taken for SQL.
qsizetype endOfDelimited(QStringView s, qsizetype pos, QChar close)
{
    for (qsizetype i = pos + 1; i < s.size(); ++i) {
        if (s[i] != close)
            continue;
        if (i + 1 < s.size() && s[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return s.size();
}

qsizetype endOfComment(QStringView s, qsizetype pos)
{
    if (s[pos] == u'-') {
        for (qsizetype i = pos; i < s.size(); ++i)
            if (s[i] == u'\n' || s[i] == u'\r')
                return i;
        return s.size();
    }
    const qsizetype close = s.indexOf(u"*/", pos + 2);
    return close < 0 ? s.size() : close + 2;
}

bool readNumber(QStringView s, qsizetype& pos, int minDigits, int maxDigits, int& value)
{
    value = 0;
    int digits = 0;
    while (digits < maxDigits && pos < s.size() && s[pos].isDigit()) {
        value = value * 10 + s[pos].digitValue();
        ++pos;
        ++digits;
    }
    return digits >= minDigits;
}

bool readChar(QStringView s, qsizetype& pos, QChar c)
{
    if (pos >= s.size() || s[pos] != c)
        return false;
    ++pos;
    return true;
}

struct HashDate {
    qsizetype length = 0;  // 0: not a date literal
    QString sqlite;        // the quoted ISO text that replaces it
};

// " HH:MM[:SS[.zzz]]" of a date literal; invalid when malformed.
QTime readHashTime(QStringView s, qsizetype& pos)
{
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!readNumber(s, pos, 1, 2, hour) || !readChar(s, pos, u':') || !readNumber(s, pos, 2, 2, minute))
        return {};
    if (readChar(s, pos, u':')) {
        if (!readNumber(s, pos, 2, 2, second))
            return {};
        if (readChar(s, pos, u'.') && !readNumber(s, pos, 3, 3, msec))
            return {};
    }
    return QTime(hour, minute, second, msec);
}

// #mm/dd/yyyy# or #mm/dd/yyyy HH:MM[:SS[.zzz]]# at the start of s. Anything else starting with '#' is a
// temporary table name, and an impossible date is left alone so that SQLite reports it.
HashDate parseHashDate(QStringView s)
{
    qsizetype pos = 1;
    int month = 0, day = 0, year = 0;
    if (!readNumber(s, pos, 1, 2, month) || !readChar(s, pos, u'/') || !readNumber(s, pos, 1, 2, day) || !readChar(s, pos, u'/')
        || !readNumber(s, pos, 4, 4, year))
        return {};
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    QTime time(0, 0);
    if (readChar(s, pos, u' ')) {
        time = readHashTime(s, pos);
        if (!time.isValid())
            return {};
    }
    if (!readChar(s, pos, u'#'))
        return {};
    return {pos, QLatin1Char('\'') + sqliteDateTimeText(QDateTime(date, time)) + QLatin1Char('\'')};
}

Token scanToken(QStringView s, qsizetype pos)
{
    const QChar c = s[pos];
    const QChar next = pos + 1 < s.size() ? s[pos + 1] : QChar();
    if (c.isSpace())
        return {Kind::Space, pos, endWhile(s, pos, isSpaceChar)};
    if (c == u'\'')
        return {Kind::String, pos, endOfDelimited(s, pos, u'\'')};
    if ((c == u'N' || c == u'n') && next == u'\'')
        return {Kind::NString, pos, endOfDelimited(s, pos + 1, u'\'')};
    if (c == u'[')
        return {Kind::Bracketed, pos, endOfDelimited(s, pos, u']')};
    if (c == u'"')
        return {Kind::Quoted, pos, endOfDelimited(s, pos, u'"')};
    if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*'))
        return {Kind::Comment, pos, endOfComment(s, pos)};
    if (c == u'#') {
        if (const qsizetype length = parseHashDate(s.sliced(pos)).length)
            return {Kind::DateLiteral, pos, pos + length};
    }
    if (c.isDigit())
        return {Kind::Number, pos, endWhile(s, pos, isNumberChar)};
    if (isWordStart(c))
        return {Kind::Word, pos, endWhile(s, pos, isWordChar)};
    return {Kind::Punct, pos, pos + 1};
}

std::vector<Token> scan(QStringView s)
{
    std::vector<Token> tokens;
    tokens.reserve(s.size() / 3);
    for (qsizetype pos = 0; pos < s.size(); pos = tokens.back().end)
        tokens.push_back(scanToken(s, pos));
    return tokens;
}

// ---------------------------------------------------------------------------------------------
// Translation

// Hints SQLite has no use for; its locking is per database, not per table.
constexpr QLatin1StringView kTableHints[] = {
    "NOLOCK"_L1,         "ROWLOCK"_L1,      "UPDLOCK"_L1, "HOLDLOCK"_L1, "READPAST"_L1, "READUNCOMMITTED"_L1, "READCOMMITTED"_L1,
    "REPEATABLEREAD"_L1, "SERIALIZABLE"_L1, "TABLOCK"_L1, "TABLOCKX"_L1, "PAGLOCK"_L1,  "XLOCK"_L1,           "NOWAIT"_L1,
};

bool sameWord(QStringView text, QLatin1StringView word)
{
    return text.size() == word.size() && text.compare(word, Qt::CaseInsensitive) == 0;
}

class Translator {
public:
    explicit Translator(QStringView sql) : m_sql(sql), m_tokens(scan(sql)), m_edits(m_tokens.size()) {}

    QString run();

private:
    struct Edit {
        bool changed = false;  // render `replacement` instead of the token's text
        bool dropped = false;  // already consumed by a rule; the walk skips it
        QString replacement;
        QString suffix;  // rendered after the token
    };
    struct PendingLimit {
        int depth;  // parenthesis depth of the SELECT that had the TOP
        QStringView count;
    };
    using Rule = void (Translator::*)(qsizetype);

    qsizetype size() const { return qsizetype(m_tokens.size()); }
    QStringView text(qsizetype i) const { return m_sql.sliced(m_tokens[i].begin, m_tokens[i].end - m_tokens[i].begin); }
    bool is(qsizetype i, Kind kind) const { return i >= 0 && i < size() && m_tokens[i].kind == kind; }
    bool isWord(qsizetype i, QLatin1StringView word) const { return is(i, Kind::Word) && sameWord(text(i), word); }
    bool isPunct(qsizetype i, char16_t c) const { return is(i, Kind::Punct) && m_sql[m_tokens[i].begin] == c; }
    bool isName(qsizetype i) const { return is(i, Kind::Word) || is(i, Kind::Bracketed) || is(i, Kind::Quoted); }
    bool isSignificant(qsizetype i) const { return !is(i, Kind::Space) && !is(i, Kind::Comment); }
    bool isTableHint(qsizetype i) const;
    qsizetype next(qsizetype i) const;

    void change(qsizetype i, QString replacement);
    void drop(qsizetype from, qsizetype to);
    void visit(qsizetype i);
    void visitWord(qsizetype i);
    void visitPunct(qsizetype i);

    void selectTop(qsizetype select);
    void closeLimits(int depth);
    qsizetype hintListClose(qsizetype open) const;
    void dropHint(qsizetype from, qsizetype close);
    void withHint(qsizetype with);
    void bareHint(qsizetype open);
    void isNullCall(qsizetype name);
    void leftCall(qsizetype name);
    qsizetype firstArgumentEnd(qsizetype open) const;
    void scopeIdentity(qsizetype name);
    void atAtIdentity(qsizetype name);
    void schemaPrefix(qsizetype schema);
    void emptySchema(qsizetype dot);
    void lineCommentEnd(qsizetype comment);
    QString render() const;

    QStringView m_sql;
    std::vector<Token> m_tokens;
    std::vector<Edit> m_edits;
    std::vector<PendingLimit> m_limits;
    int m_depth = 0;
    qsizetype m_lastSignificant = -1;  // last token kept in the output that is not space or comment
};

QString Translator::run()
{
    for (qsizetype i = 0; i < size(); ++i) {
        if (m_edits[i].dropped)
            continue;
        visit(i);
        if (!m_edits[i].dropped && isSignificant(i))
            m_lastSignificant = i;
    }
    closeLimits(0);
    return render();
}

qsizetype Translator::next(qsizetype i) const
{
    for (++i; i < size() && !isSignificant(i); ++i) {
    }
    return i;
}

void Translator::change(qsizetype i, QString replacement)
{
    m_edits[i].changed = true;
    m_edits[i].replacement = std::move(replacement);
}

void Translator::drop(qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i <= to; ++i) {
        change(i, QString());
        m_edits[i].dropped = true;
    }
}

void Translator::visit(qsizetype i)
{
    switch (m_tokens[i].kind) {
    case Kind::Word: visitWord(i); break;
    case Kind::Bracketed:
        if (sameWord(text(i), "[dbo]"_L1))
            schemaPrefix(i);
        break;
    case Kind::NString: change(i, text(i).sliced(1).toString()); break;
    case Kind::DateLiteral: change(i, parseHashDate(text(i)).sqlite); break;
    case Kind::Punct: visitPunct(i); break;
    case Kind::Comment: lineCommentEnd(i); break;
    default: break;
    }
}

// SQLite ends a line comment at a line feed only: one ended by a carriage return alone would
// swallow the statement after it, so it gets its line feed.
void Translator::lineCommentEnd(qsizetype comment)
{
    const qsizetype end = m_tokens[comment].end;
    if (!text(comment).startsWith(u"--") || end >= m_sql.size() || m_sql[end] != u'\r')
        return;
    if (end + 1 < m_sql.size() && m_sql[end + 1] == u'\n')
        return;
    m_edits[comment].suffix.append(u'\n');
}

void Translator::visitWord(qsizetype i)
{
    static const struct {
        QLatin1StringView word;
        Rule rule;
    } rules[] = {
        {"SELECT"_L1, &Translator::selectTop},
        {"WITH"_L1, &Translator::withHint},
        {"ISNULL"_L1, &Translator::isNullCall},
        {"LEFT"_L1, &Translator::leftCall},
        {"SCOPE_IDENTITY"_L1, &Translator::scopeIdentity},
        {"@@IDENTITY"_L1, &Translator::atAtIdentity},
        {"dbo"_L1, &Translator::schemaPrefix},
    };
    const QStringView word = text(i);
    for (const auto& r : rules) {
        if (sameWord(word, r.word)) {
            (this->*r.rule)(i);
            return;
        }
    }
}

void Translator::visitPunct(qsizetype i)
{
    switch (m_sql[m_tokens[i].begin].unicode()) {
    case u'(':
        bareHint(i);
        if (!m_edits[i].dropped)
            ++m_depth;
        break;
    case u')':
        closeLimits(m_depth);
        m_depth = std::max(0, m_depth - 1);
        break;
    case u';':
        closeLimits(0);
        m_depth = 0;
        break;
    case u'.': emptySchema(i); break;
    default: break;
    }
}

// SELECT [DISTINCT|ALL] TOP n / TOP (n): the TOP goes, and LIMIT n is added where this SELECT ends.
// TOP 100 PERCENT is every row and goes; another TOP n PERCENT and WITH TIES have no SQLite form
// and are left for SQLite to reject.
void Translator::selectTop(qsizetype select)
{
    qsizetype top = next(select);
    if (isWord(top, "DISTINCT"_L1) || isWord(top, "ALL"_L1))
        top = next(top);
    if (!isWord(top, "TOP"_L1))
        return;
    const bool parenthesised = isPunct(next(top), u'(');
    const qsizetype count = parenthesised ? next(next(top)) : next(top);
    const qsizetype last = parenthesised ? next(count) : count;
    if (!is(count, Kind::Number) || (parenthesised && !isPunct(last, u')')))
        return;
    if (isWord(next(last), "PERCENT"_L1) && !parenthesised && text(count) == "100"_L1) {
        // Every row: the wrapper the suite puts around a statement it filters or orders.
        const qsizetype percent = next(last);
        drop(top, percent + 1 < size() && is(percent + 1, Kind::Space) ? percent + 1 : percent);
        return;
    }
    if (isWord(next(last), "PERCENT"_L1) || isWord(next(last), "WITH"_L1))
        return;
    const qsizetype spaceAfter = last + 1 < size() && is(last + 1, Kind::Space) ? last + 1 : last;
    drop(top, spaceAfter);
    m_limits.push_back({m_depth, text(count)});
}

// Ends every SELECT opened at `depth` or deeper: its LIMIT follows the last token it kept, which
// leaves a closing parenthesis, a ';' and trailing space or comments after it.
void Translator::closeLimits(int depth)
{
    while (!m_limits.empty() && m_limits.back().depth >= depth) {
        if (m_lastSignificant >= 0)
            m_edits[m_lastSignificant].suffix.append(" LIMIT "_L1).append(m_limits.back().count);
        m_limits.pop_back();
    }
}

bool Translator::isTableHint(qsizetype i) const
{
    if (!is(i, Kind::Word))
        return false;
    for (const QLatin1StringView hint : kTableHints) {
        if (sameWord(text(i), hint))
            return true;
    }
    return false;
}

// The ')' of "(HINT[, HINT...])" opened at `open`, or -1 when the parentheses hold anything else.
qsizetype Translator::hintListClose(qsizetype open) const
{
    for (qsizetype i = next(open);; i = next(next(i))) {
        if (!isTableHint(i))
            return -1;
        if (isPunct(next(i), u')'))
            return next(i);
        if (!isPunct(next(i), u','))
            return -1;
    }
}

// Keeps the surrounding whitespace as written; only where the hint was all that separated two
// words ("T(NOLOCK)WHERE") does a space stay behind.
void Translator::dropHint(qsizetype from, qsizetype close)
{
    const qsizetype before = m_tokens[from].begin - 1;
    const qsizetype after = m_tokens[close].end;
    drop(from, close);
    if (before >= 0 && after < m_sql.size() && isWordChar(m_sql[before]) && isWordChar(m_sql[after]))
        change(from, QStringLiteral(" "));
}

void Translator::withHint(qsizetype with)
{
    const qsizetype open = next(with);
    if (!isPunct(open, u'('))
        return;
    if (const qsizetype close = hintListClose(open); close >= 0)
        dropHint(with, close);
}

// "(NOLOCK)" right after a table name or alias, the older form without WITH.
void Translator::bareHint(qsizetype open)
{
    if (!isName(m_lastSignificant))
        return;
    if (const qsizetype close = hintListClose(open); close >= 0)
        dropHint(open, close);
}

void Translator::isNullCall(qsizetype name)
{
    if (isPunct(next(name), u'('))
        change(name, QStringLiteral("IFNULL"));
}

// LEFT(x, n) is substr(x,1, n); LEFT JOIN and LEFT OUTER JOIN are not followed by '('.
void Translator::leftCall(qsizetype name)
{
    const qsizetype open = next(name);
    if (!isPunct(open, u'('))
        return;
    const qsizetype comma = firstArgumentEnd(open);
    if (comma < 0)
        return;
    change(name, QStringLiteral("substr"));
    change(comma, QStringLiteral(",1,"));
}

// The comma after the first argument of the call whose '(' is at `open`, or -1.
qsizetype Translator::firstArgumentEnd(qsizetype open) const
{
    int depth = 0;
    for (qsizetype i = open + 1; i < size(); ++i) {
        if (isPunct(i, u'('))
            ++depth;
        else if (isPunct(i, u')') && depth-- == 0)
            return -1;
        else if (depth == 0 && isPunct(i, u','))
            return i;
    }
    return -1;
}

void Translator::scopeIdentity(qsizetype name)
{
    if (isPunct(next(name), u'('))
        change(name, QStringLiteral("last_insert_rowid"));
}

void Translator::atAtIdentity(qsizetype name)
{
    change(name, QStringLiteral("last_insert_rowid()"));
}

// "dbo." before a table or function name; SQLite would take dbo for an attached database.
void Translator::schemaPrefix(qsizetype schema)
{
    if (isPunct(schema + 1, u'.') && isName(schema + 2))
        drop(schema, schema + 1);
}

// db..T: the empty schema between the two dots goes, leaving db.T for the attached database.
void Translator::emptySchema(qsizetype dot)
{
    if (dot > 0 && isName(dot - 1) && !m_edits[dot - 1].dropped && isPunct(dot + 1, u'.') && isName(dot + 2))
        drop(dot, dot);
}

QString Translator::render() const
{
    QString out;
    out.reserve(m_sql.size() + 16);
    for (qsizetype i = 0; i < size(); ++i) {
        const Edit& e = m_edits[i];
        if (e.changed)
            out += e.replacement;
        else
            out += text(i);
        out += e.suffix;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// SQLite functions

// Invalid dates and times format as empty text; SQL sees NULL for them.
void resultTextOrNull(sqlite3_context* ctx, const QString& text)
{
    if (text.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString argumentText(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return {};
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(utf8, sqlite3_value_bytes(value)).trimmed();
}

qsizetype dateTimeSeparator(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u' ' || text[i] == u'T')
            return i;
    }
    return -1;
}

// A date or a time may come alone or as one half of a date-time ("01.02.2024 13:45:00",
// "2024-02-01T13:45:00"); the whole text is tried first, then each half, in the regional format
// and as ISO.
template <typename T>
T parseRegionalOrIso(const QString& text, const QString& regionalFormat)
{
    QStringList candidates{text};
    const qsizetype separator = dateTimeSeparator(text);
    if (separator > 0)
        candidates << text.left(separator) << text.mid(separator + 1).trimmed();
    for (const QString& candidate : candidates) {
        for (const T& parsed : {T::fromString(candidate, regionalFormat), T::fromString(candidate, Qt::ISODate)}) {
            if (parsed.isValid())
                return parsed;
        }
    }
    return {};
}

void getDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QDateTime now = Environment::current().now();
    const QTime time = now.time();
    resultTextOrNull(ctx, sqliteDateTimeText(QDateTime(now.date(), QTime(time.hour(), time.minute(), time.second()))));
}

void dateValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDate date = parseRegionalOrIso<QDate>(argumentText(argv[0]), Environment::current().shortDateFormat);
    resultTextOrNull(ctx, sqliteDateText(date));
}

void timeValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QTime time = parseRegionalOrIso<QTime>(argumentText(argv[0]), Environment::current().timeFormat);
    resultTextOrNull(ctx, time.toString(u"HH:mm:ss"));
}

void registerFunction(sqlite3* db, const char* name, int arguments, void (*function)(sqlite3_context*, int, sqlite3_value**))
{
    // None is flagged deterministic: the clock moves, and the regional formats may change while
    // prepared statements are kept for reuse.
    const int rc = sqlite3_create_function_v2(db, name, arguments, SQLITE_UTF8, nullptr, function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(ErrorKind::Other,
                      QStringLiteral("Cannot register SQL function %1: %2")
                          .arg(QLatin1StringView(name), QString::fromUtf8(sqlite3_errmsg(db))));
}

}  // namespace

QString sqliteDateText(const QDate& value)
{
    return value.isValid() ? value.toString(u"yyyy-MM-dd") : QString();
}

QString sqliteDateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    const QTime time = value.time();
    if (time == QTime(0, 0))
        return sqliteDateText(value.date());
    return value.toString(time.msec() ? u"yyyy-MM-dd HH:mm:ss.zzz" : u"yyyy-MM-dd HH:mm:ss");
}

namespace {

// As the engine prints a floating-point value ("%!.15g"): the point or a ".0" always there.
QString sqliteRealText(double value)
{
    if (std::isnan(value))
        return {};
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(QLatin1Char('.'))) {
        const qsizetype exponent = text.indexOf(QLatin1Char('e'));
        text.insert(exponent < 0 ? text.size() : exponent, QLatin1String(".0"));
    }
    return text;
}

}  // namespace

QString sqliteValueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return sqliteDateTimeText(value.toDateTime());
    case QMetaType::QDate: return sqliteDateText(value.toDate());
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float: return sqliteRealText(value.toDouble());
    default: return value.toString();
    }
}

namespace {

constexpr int kDatesNormalised = 1;  // user version of a file whose midnight date-times are date-only

int userVersion(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
}

bool isDateDeclaration(const QString& declared)
{
    const QString base = declared.section(QLatin1Char('('), 0, 0).trimmed().toUpper();
    return base == QLatin1String("DATETIME") || base == QLatin1String("SMALLDATETIME") || base == QLatin1String("DATE");
}

// Every (table, column) of the file declared as a date or date-time.
QVector<QPair<QString, QString>> dateColumns(sqlite3* db)
{
    QVector<QPair<QString, QString>> columns;
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
        "WHERE m.type='table' AND m.name NOT LIKE 'sqlite_%'";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return columns;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto text = [&](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))); };
        if (isDateDeclaration(text(2)))
            columns.append({text(0), text(1)});
    }
    sqlite3_finalize(stmt);
    return columns;
}

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

}  // namespace

void normaliseStoredDates(sqlite3* db)
{
    if (userVersion(db) != 0)
        return;  // done before, or the file's version belongs to someone else
    QByteArray batch = "BEGIN IMMEDIATE;";
    for (const auto& [table, column] : dateColumns(db)) {
        const QString c = quotedName(column);
        batch += QStringLiteral(
                     "UPDATE %1 SET %2=substr(%2,1,10) WHERE %2 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] 00:00:00' "
                     "OR %2 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] 00:00:00.000';")
                     .arg(quotedName(table), c)
                     .toUtf8();
    }
    batch += "PRAGMA user_version=" + QByteArray::number(kDatesNormalised) + ";COMMIT;";
    if (sqlite3_exec(db, batch.constData(), nullptr, nullptr, nullptr) != SQLITE_OK && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

QString translateToSqlite(const QString& tsql)
{
    return Translator(tsql).run();
}

void registerSqliteFunctions(sqlite3* db)
{
    registerFunction(db, "GETDATE", 0, getDate);
    registerFunction(db, "DATEVALUE", 1, dateValue);
    registerFunction(db, "TIMEVALUE", 1, timeValue);
}

}  // namespace db
