/*
 * Implements the ODBC engine on the driver manager's wide API. RAII handles wrap the environment,
 * connection and statements. Named ":name" parameters are rewritten to "?" and bound by position.
 * Results are read column by column with SQLGetData into QVariants, long values in pieces. Driver
 * diagnostics become a DbError with a kind and the server's native number. Every public operation
 * runs inside closingWhenLost, which closes the engine when the connection is gone, so the next
 * use sees isOpen() false. Transactions switch autocommit off in begin and back on when they end,
 * and m_inTransaction tracks which state the connection is in.
 */
#include "data/db/OdbcEngine.h"

#include "data/db/ConnectionString.h"

#include <QDateTime>
#include <QRegularExpression>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace db {

// QString and the driver manager's wide text must be the same UTF-16 units to pass them unconverted.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));

namespace {

// SQL Server column types that FreeTDS reports with the server's own numbers.
constexpr SQLSMALLINT kSqlServerTime = -154;
constexpr SQLSMALLINT kSqlServerDateTimeOffset = -155;

// Long values are read in pieces of this many bytes.
constexpr SQLLEN kChunkBytes = 8192;

// The pointer is into the QString's own buffer, so the string must outlive the call. utf16() ends
// with a null unit, which is why callers pass SQL_NTS.
SQLWCHAR* wide(const QString& text)
{
    // The ODBC prototypes are not const-correct; input strings are never written to.
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

// Text a driver wrote into a buffer of `capacity` units, of which it claims `length`; drivers may
// claim more than fits (truncation) or count a terminator.
QString wideText(const SQLWCHAR* buffer, qsizetype length, qsizetype capacity)
{
    // One unit is kept for the terminator. A length of 10 with capacity 6 gives 5 units, and a
    // negative length gives none.
    const qsizetype fits = std::clamp<qsizetype>(length, 0, capacity - 1);
    // Stops at the first null unit within that span, so a terminator the driver counted is
    // dropped.
    const auto end = std::find(buffer, buffer + fits, SQLWCHAR(0));
    return QString(reinterpret_cast<const QChar*>(buffer), end - buffer);
}

// SQL_SUCCESS_WITH_INFO passes, and so does SQL_NO_DATA, which the fetch and more-results loops
// read as the end.
bool failed(SQLRETURN rc)
{
    return !SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA;
}

// ---------------------------------------------------------------------------------------------
// Handles

class Handle {
public:
    Handle(SQLSMALLINT type, SQLHANDLE parent);
    ~Handle()
    {
        if (m_handle)
            SQLFreeHandle(m_type, m_handle);
    }
    // Not copyable, so each handle is freed exactly once, by its owner.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    SQLHANDLE get() const { return m_handle; }
    SQLSMALLINT type() const { return m_type; }

private:
    SQLSMALLINT m_type;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

// ---------------------------------------------------------------------------------------------
// Diagnostics and errors

struct Diagnostic {
    QString state;
    QString text;
    int native = 0;  // the server's error number (547, 2627 ...)
};

// Records are numbered from 1. The loop ends at the first record SQLGetDiagRecW cannot return,
// which is normally SQL_NO_DATA after the last one. Text longer than the buffer is cut by
// wideText.
QVector<Diagnostic> diagnosticsOf(SQLSMALLINT type, SQLHANDLE handle)
{
    QVector<Diagnostic> diagnostics;
    for (SQLSMALLINT record = 1;; ++record) {
        // Five SQLSTATE characters plus a terminator; it is read back as exactly 5 units.
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR text[2048];
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, record, state, &native, text, SQLSMALLINT(std::size(text)), &length)))
            return diagnostics;
        diagnostics.append({wideText(state, 5, std::size(state)), wideText(text, length, std::size(text)), int(native)});
    }
}

// One line per record, as "text (SQLSTATE xxxxx)". An empty list gets a fixed sentence, so the
// error message is never empty.
QString describe(const QVector<Diagnostic>& diagnostics)
{
    QStringList lines;
    for (const Diagnostic& d : diagnostics)
        lines << QStringLiteral("%1 (SQLSTATE %2)").arg(d.text, d.state);
    return lines.isEmpty() ? QStringLiteral("The ODBC driver reported an error without details") : lines.join(QLatin1Char('\n'));
}

// The first record that says what went wrong decides; servers add general records after it
// ("The statement has been terminated.").
ErrorKind kindOf(const QVector<Diagnostic>& diagnostics)
{
    for (const Diagnostic& d : diagnostics)
        if (const ErrorKind kind = odbcErrorKind(d.state, d.text); kind != ErrorKind::Other)
            return kind;
    return ErrorKind::Other;
}

// The first record's number, as that record says what went wrong.
int nativeCodeOf(const QVector<Diagnostic>& diagnostics)
{
    // Records with number 0, such as driver-level ones, are skipped, so the number comes from the
    // first record that carries one.
    for (const Diagnostic& d : diagnostics)
        if (d.native != 0)
            return d.native;
    return 0;
}

// Must run right after the failing call, because the next ODBC call on the same handle clears its
// diagnostics.
DbError errorOf(const Handle& handle, const QString& sql)
{
    const QVector<Diagnostic> diagnostics = diagnosticsOf(handle.type(), handle.get());
    return DbError(kindOf(diagnostics), describe(diagnostics), sql, nativeCodeOf(diagnostics));
}

// Warnings (SQL_SUCCESS_WITH_INFO) pass silently; only a real failure throws.
void check(SQLRETURN rc, const Handle& handle, const QString& sql = {})
{
    if (failed(rc))
        throw errorOf(handle, sql);
}

// A handle that was never made has no diagnostics, so they are read from its parent. The
// environment has no parent and gets a fixed message.
Handle::Handle(SQLSMALLINT type, SQLHANDLE parent) : m_type(type)
{
    if (SQL_SUCCEEDED(SQLAllocHandle(type, parent, &m_handle)))
        return;
    m_handle = SQL_NULL_HANDLE;
    if (type == SQL_HANDLE_ENV)
        throw DbError(ErrorKind::ConnectionFailed, QStringLiteral("The ODBC driver manager could not be initialised"));
    // A statement's parent is the connection handle, and a connection's parent is the environment.
    const SQLSMALLINT parentType = type == SQL_HANDLE_DBC ? SQL_HANDLE_ENV : SQL_HANDLE_DBC;
    const QVector<Diagnostic> diagnostics = diagnosticsOf(parentType, parent);
    // A failed connection handle is always ConnectionFailed. A failed statement handle takes its
    // kind from the connection's records, for example ConnectionLost when the link broke.
    throw DbError(type == SQL_HANDLE_DBC ? ErrorKind::ConnectionFailed : kindOf(diagnostics), describe(diagnostics));
}

// Drivers are not known to echo passwords, but a message must never carry one. Only whole words
// are replaced, so that a short password does not mangle the words around it.
QString withoutPasswords(QString text, const QString& connectionString)
{
    // Each non-empty password value is replaced wherever it stands as a whole word. maskPasswords
    // then masks any "Password=" or "Pwd=" forms still in the text.
    const ConnectionString parsed = ConnectionString::parse(connectionString);
    for (const auto& [key, value] : parsed.pairs()) {
        if (!ConnectionString::isPasswordKey(key) || value.isEmpty())
            continue;
        // The value is escaped, so characters that are special in a regular expression match
        // literally. For the password "abc", the text "abcd" stays as it is, but "abc." becomes
        // "***.".
        const QRegularExpression word(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(value)));
        text.replace(word, QStringLiteral("***"));
    }
    return maskPasswords(text);
}

// Unlike kindOf, any record that reads as a time-out makes the whole error a Timeout. The message
// shows the connection string with its passwords masked, and it carries no statement and no native
// number.
DbError connectError(const Handle& dbc, const QString& connectionString)
{
    const QVector<Diagnostic> diagnostics = diagnosticsOf(dbc.type(), dbc.get());
    const bool timedOut = std::any_of(diagnostics.begin(), diagnostics.end(),
                                      [](const Diagnostic& d) { return odbcErrorKind(d.state, d.text) == ErrorKind::Timeout; });
    const QString message = QStringLiteral("Cannot connect to the database (%1):\n%2")
                                .arg(maskPasswords(connectionString), withoutPasswords(describe(diagnostics), connectionString));
    return DbError(timedOut ? ErrorKind::Timeout : ErrorKind::ConnectionFailed, message);
}

// The checks run in this order, so a message that mentions both UNIQUE and NULL counts as
// PrimaryKey.
ErrorKind constraintKind(const QString& message)
{
    const auto mentions = [&](const char* words) { return message.contains(QLatin1String(words), Qt::CaseInsensitive); };
    if (mentions("PRIMARY KEY") || mentions("UNIQUE") || mentions("duplicate key"))
        return ErrorKind::PrimaryKey;
    if (mentions("FOREIGN KEY") || mentions("REFERENCE constraint"))
        return ErrorKind::ForeignKey;
    if (mentions("NULL"))
        return ErrorKind::NotNull;
    return ErrorKind::Other;
}

// ---------------------------------------------------------------------------------------------
// Named parameters

// A quoted text ends at the first closing character that is not doubled.
qsizetype quotedLength(const QString& sql, qsizetype pos, QChar closing)
{
    // Scanning starts after the opening character, and a doubled closing character is part of the
    // text. In "'it''s' x" from 0, the pair at 3 is skipped and the length is 7. An unterminated
    // quote runs to the end.
    for (qsizetype i = pos + 1; i < sql.size(); ++i) {
        if (sql[i] != closing)
            continue;
        if (i + 1 < sql.size() && sql[i + 1] == closing) {
            ++i;
            continue;
        }
        return i + 1 - pos;
    }
    return sql.size() - pos;
}

qsizetype lengthUntil(const QString& sql, qsizetype pos, QLatin1String closing)
{
    const qsizetype end = sql.indexOf(closing, pos + 2);
    return end < 0 ? sql.size() - pos : end + closing.size() - pos;
}

// Length of the string literal, quoted name or comment starting at pos; 0 when none starts there.
qsizetype untouchableLength(const QString& sql, qsizetype pos)
{
    // These spans are copied whole, so a ":word" inside a literal, a quoted name or a comment is
    // never taken for a parameter.
    const QChar c = sql[pos];
    const QChar next = pos + 1 < sql.size() ? sql[pos + 1] : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        return quotedLength(sql, pos, c);
    if (c == QLatin1Char('['))
        return quotedLength(sql, pos, QLatin1Char(']'));
    if (c == QLatin1Char('-') && next == QLatin1Char('-'))
        return lengthUntil(sql, pos, QLatin1String("\n"));
    if (c == QLatin1Char('/') && next == QLatin1Char('*'))
        return lengthUntil(sql, pos, QLatin1String("*/"));
    return 0;
}

// A letter or underscore, then letters, digits or underscores, by Unicode categories. It returns 0
// when no name follows, so a lone ':' is copied as it is.
qsizetype nameLength(const QString& sql, qsizetype pos)
{
    const auto isNameChar = [&](qsizetype i, bool first) {
        const QChar c = sql[i];
        return c == QLatin1Char('_') || (first ? c.isLetter() : c.isLetterOrNumber());
    };
    if (pos >= sql.size() || !isNameChar(pos, true))
        return 0;
    qsizetype end = pos + 1;
    while (end < sql.size() && isNameChar(end, false))
        ++end;
    return end - pos;
}

// The first case-insensitive match wins. A name used twice in the text is looked up, and bound,
// twice. This throws before any statement handle exists.
QVariant parameterValue(const QString& name, const Params& params, const QString& sql)
{
    for (const auto& [key, value] : params)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    throw DbError(ErrorKind::Other, QStringLiteral("No value was given for the parameter :%1").arg(name), sql);
}

// ---------------------------------------------------------------------------------------------
// Parameter binding

// A parameter laid out for the driver. The driver reads `bytes` and `indicator` when the statement
// runs, so they must stay at their addresses until then.
struct BoundValue {
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLULEN columnSize = 1;
    SQLSMALLINT digits = 0;
    // Owns the value's bytes, which the driver reads through the bound pointer.
    QByteArray bytes;
    // The byte length of the value, or SQL_NULL_DATA.
    SQLLEN indicator = 0;
};

template <typename Raw>
BoundValue fixedValue(SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN columnSize, SQLSMALLINT digits, const Raw& raw)
{
    // Copies the raw bytes of the number or struct; the indicator is its size.
    return {cType, sqlType, columnSize, digits, QByteArray(reinterpret_cast<const char*>(&raw), sizeof raw), SQLLEN(sizeof raw)};
}

// Variable-length values declare at least one unit: some drivers reject a column size of 0.
BoundValue variableValue(SQLSMALLINT cType, SQLSMALLINT sqlType, qsizetype units, QByteArray bytes)
{
    // The indicator counts bytes and the column size counts units. An empty string declares size 1
    // but keeps indicator 0, so the value sent stays empty.
    const auto size = SQLLEN(bytes.size());
    return {cType, sqlType, SQLULEN(std::max<qsizetype>(units, 1)), 0, std::move(bytes), size};
}

BoundValue textValue(const QString& text)
{
    // The UTF-16 units are sent as they are: "ab" gives 4 bytes and a column size of 2.
    return variableValue(SQL_C_WCHAR, SQL_WVARCHAR, text.size(),
                         QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t))));
}

BoundValue timestampValue(const QDate& date, const QTime& time)
{
    // The fraction is in nanoseconds: 250 ms becomes 250000000. Size 23 with 3 digits describes
    // "yyyy-mm-dd hh:mm:ss.fff", which is millisecond precision.
    const SQL_TIMESTAMP_STRUCT ts{SQLSMALLINT(date.year()),           SQLUSMALLINT(date.month()),  SQLUSMALLINT(date.day()),
                                  SQLUSMALLINT(time.hour()),          SQLUSMALLINT(time.minute()), SQLUSMALLINT(time.second()),
                                  SQLUINTEGER(time.msec()) * 1000000u};
    return fixedValue(SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, ts);
}

BoundValue timeValue(const QTime& time)
{
    // SQL_TIME_STRUCT has no fraction, so milliseconds are dropped.
    const SQL_TIME_STRUCT t{SQLUSMALLINT(time.hour()), SQLUSMALLINT(time.minute()), SQLUSMALLINT(time.second())};
    return fixedValue(SQL_C_TYPE_TIME, SQL_TYPE_TIME, 8, 0, t);
}

BoundValue encodedValue(const QVariant& value)
{
    // Unsigned 32-bit and all 64-bit integers go as BIGINT, and float goes as double. Every type
    // not listed is converted with toString and sent as wide text.
    switch (value.typeId()) {
    case QMetaType::Bool: return fixedValue(SQL_C_BIT, SQL_BIT, 1, 0, static_cast<unsigned char>(value.toBool()));
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return fixedValue(SQL_C_SLONG, SQL_INTEGER, 10, 0, SQLINTEGER(value.toInt()));
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return fixedValue(SQL_C_SBIGINT, SQL_BIGINT, 19, 0, SQLBIGINT(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return fixedValue(SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, SQLDOUBLE(value.toDouble()));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return timestampValue(dt.date(), dt.time());
    }
    // A QDate is bound as a timestamp at midnight.
    case QMetaType::QDate: return timestampValue(value.toDate(), QTime(0, 0));
    case QMetaType::QTime: return timeValue(value.toTime());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return variableValue(SQL_C_BINARY, SQL_VARBINARY, bytes.size(), bytes);
    }
    default: return textValue(value.toString());
    }
}

// An invalid date, time or date-time counts as NULL even when its QVariant is not null.
bool isNullValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return !value.toDateTime().isValid();
    case QMetaType::QDate: return !value.toDate().isValid();
    case QMetaType::QTime: return !value.toTime().isValid();
    default: return !value.isValid() || value.isNull();
    }
}

// A typed NULL keeps its type, so that the server need not convert (SQL Server refuses to turn a
// text NULL into a binary column); an untyped NULL goes as wide text.
BoundValue boundValue(const QVariant& value)
{
    // The value is encoded before it is marked NULL, so a NULL QDateTime still declares a
    // timestamp type. An untyped invalid QVariant becomes empty wide text.
    BoundValue bound = encodedValue(value);
    if (isNullValue(value))
        bound.indicator = SQL_NULL_DATA;
    return bound;
}

// ODBC numbers parameters from 1, and bound.size() after the emplace is this value's position. The
// returned vector must live until the statement has run; run keeps it as a local until then.
std::vector<BoundValue> bindParameters(const Handle& stmt, const QVector<QVariant>& values, const QString& sql)
{
    std::vector<BoundValue> bound;
    bound.reserve(size_t(values.size()));  // no reallocation: the driver keeps the addresses
    for (const QVariant& value : values) {
        BoundValue& b = bound.emplace_back(boundValue(value));
        check(SQLBindParameter(stmt.get(), SQLUSMALLINT(bound.size()), SQL_PARAM_INPUT, b.cType, b.sqlType, b.columnSize,
                               b.digits, b.bytes.data(), SQLLEN(b.bytes.size()), &b.indicator),
              stmt, sql);
    }
    return bound;
}

void setQueryTimeout(const Handle& stmt, int timeoutSeconds, const QString& sql)
{
    // A zero or negative limit leaves the statement's attribute untouched.
    if (timeoutSeconds > 0)
        check(SQLSetStmtAttrW(stmt.get(), SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(timeoutSeconds)), 0), stmt,
              sql);
}

// ---------------------------------------------------------------------------------------------
// Column metadata

// An attribute the driver cannot tell is simply unknown, hence no error.
QString textAttribute(const Handle& stmt, SQLUSMALLINT column, SQLUSMALLINT field)
{
    SQLWCHAR buffer[512];
    SQLSMALLINT bytes = 0;
    // The buffer length is given, and the length returned, in bytes; it is divided into units
    // below.
    if (!SQL_SUCCEEDED(SQLColAttributeW(stmt.get(), column, field, buffer, sizeof buffer, &bytes, nullptr)))
        return {};
    return wideText(buffer, bytes / qsizetype(sizeof(SQLWCHAR)), std::size(buffer));
}

SQLLEN numberAttribute(const Handle& stmt, SQLUSMALLINT column, SQLUSMALLINT field, SQLLEN unknown)
{
    SQLLEN value = unknown;
    // Numeric attributes come back through the last pointer. The given default stands in when the
    // driver refuses.
    return SQL_SUCCEEDED(SQLColAttributeW(stmt.get(), column, field, nullptr, 0, nullptr, &value)) ? value : unknown;
}

FieldKind fieldKindOf(SQLSMALLINT sqlType, const QString& typeName, bool autoIncrement)
{
    // TINYINT widens to SmallInt, and only INTEGER can become AutoInc, so an auto-increment BIGINT
    // stays LargeInt. A type not listed is Unknown, which fetchValue reads as text.
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR: return FieldKind::String;
    case SQL_WCHAR:
    case SQL_WVARCHAR: return FieldKind::WideString;
    case SQL_LONGVARCHAR: return FieldKind::Memo;
    case SQL_WLONGVARCHAR: return FieldKind::WideMemo;
    case SQL_TINYINT:
    case SQL_SMALLINT: return FieldKind::SmallInt;
    case SQL_INTEGER: return autoIncrement ? FieldKind::AutoInc : FieldKind::Integer;
    case SQL_BIGINT: return FieldKind::LargeInt;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return FieldKind::Float;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        // A DECIMAL or NUMERIC column becomes Currency when its type name contains "money", as
        // "smallmoney" does.
        return typeName.contains(QLatin1String("money"), Qt::CaseInsensitive) ? FieldKind::Currency : FieldKind::BCD;
    case SQL_BIT: return FieldKind::Boolean;
    case SQL_DATE:
    case SQL_TYPE_DATE: return FieldKind::Date;
    case SQL_TIME:
    case SQL_TYPE_TIME:
    case kSqlServerTime: return FieldKind::Time;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
    case kSqlServerDateTimeOffset: return FieldKind::DateTime;
    case SQL_GUID: return FieldKind::Guid;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return FieldKind::Blob;
    default: return FieldKind::Unknown;
    }
}

QString baseTableOf(const Handle& stmt, SQLUSMALLINT column)
{
    const QString base = textAttribute(stmt, column, SQL_DESC_BASE_TABLE_NAME);
    // Falls back to the table name when the driver gives no base table name.
    return base.isEmpty() ? textAttribute(stmt, column, SQL_DESC_TABLE_NAME) : base;
}

ColumnInfo describeColumn(const Handle& stmt, SQLUSMALLINT column, const QString& sql)
{
    // Longer names are cut to this buffer by wideText.
    SQLWCHAR name[256];
    SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = SQL_NULLABLE_UNKNOWN;
    SQLULEN size = 0;
    check(
        SQLDescribeColW(stmt.get(), column, name, SQLSMALLINT(std::size(name)), &nameLength, &sqlType, &size, &digits, &nullable),
        stmt, sql);
    ColumnInfo info;
    const QString label = textAttribute(stmt, column, SQL_DESC_LABEL);
    // A label, such as an alias, is preferred over the described name.
    info.name = label.isEmpty() ? wideText(name, nameLength, std::size(name)) : label;
    info.autoIncrement = numberAttribute(stmt, column, SQL_DESC_AUTO_UNIQUE_VALUE, SQL_FALSE) == SQL_TRUE;
    info.kind = fieldKindOf(sqlType, textAttribute(stmt, column, SQL_DESC_TYPE_NAME), info.autoIncrement);
    // Only text kinds keep a size, clamped to INT_MAX.
    info.size = isTextKind(info.kind) ? int(std::min<SQLULEN>(size, INT_MAX)) : 0;
    // An unknown nullability counts as nullable.
    info.nullable = nullable != SQL_NO_NULLS;
    info.baseColumn = textAttribute(stmt, column, SQL_DESC_BASE_COLUMN_NAME);
    info.baseTable = baseTableOf(stmt, column);
    // Read-only only when the driver says so; an unknown answer leaves the column writable.
    info.readOnly = numberAttribute(stmt, column, SQL_DESC_UPDATABLE, SQL_ATTR_READWRITE_UNKNOWN) == SQL_ATTR_READONLY;
    return info;
}

// A driver that names base columns leaves the name empty for an expression. FreeTDS names none (the
// server sends them only in browse mode), so there the server's updatable flag alone decides.
void markExpressionsReadOnly(QVector<ColumnInfo>& columns)
{
    // With columns "id" (base "id") and "total" (no base name), "total" is made read-only.
    const bool namesBaseColumns = std::any_of(columns.begin(), columns.end(),
                                              [](const ColumnInfo& c) { return !c.baseColumn.isEmpty(); });
    if (!namesBaseColumns)
        return;
    for (ColumnInfo& column : columns)
        column.readOnly = column.readOnly || column.baseColumn.isEmpty();
}

// ---------------------------------------------------------------------------------------------
// Values

QDate toDate(const SQL_DATE_STRUCT& d)
{
    return QDate(d.year, d.month, d.day);
}

QTime toTime(const SQL_TIME_STRUCT& t)
{
    return QTime(t.hour, t.minute, t.second);
}

QDateTime toDateTime(const SQL_TIMESTAMP_STRUCT& ts)
{
    // The fraction is nanoseconds; dividing by 1000000 keeps whole milliseconds and drops finer
    // parts.
    return QDateTime(QDate(ts.year, ts.month, ts.day), QTime(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000u)));
}

// Reads a fixed-size value; NULL gives an invalid QVariant.
template <typename Raw, typename Convert>
QVariant fetchFixed(const Handle& stmt, SQLUSMALLINT column, SQLSMALLINT cType, const QString& sql, Convert convert)
{
    // The driver converts the column to cType. Currency and BCD columns therefore arrive as
    // double.
    Raw raw{};
    SQLLEN indicator = 0;
    check(SQLGetData(stmt.get(), column, cType, &raw, sizeof raw, &indicator), stmt, sql);
    return indicator == SQL_NULL_DATA ? QVariant() : QVariant(convert(raw));
}

// Bytes of one piece: all of the value when it fits, else what the driver wrote before the terminator
// it adds to text (a driver may stop short of a full buffer rather than split a character).
qsizetype pieceBytes(const QByteArray& piece, SQLLEN indicator, bool terminated)
{
    // An indicator of 3000 is the complete remainder, so 3000 bytes are kept. An unknown or larger
    // total means the piece is full: 8192 bytes for binary, or text up to the terminator in the
    // first 4096 units.
    if (indicator != SQL_NO_TOTAL && indicator <= kChunkBytes)
        return qsizetype(indicator);
    if (!terminated)
        return kChunkBytes;
    const auto* units = reinterpret_cast<const SQLWCHAR*>(piece.constData());
    return (std::find(units, units + kChunkBytes / 2, SQLWCHAR(0)) - units) * qsizetype(sizeof(SQLWCHAR));
}

// Reads a value of any length piece by piece; nullopt for NULL.
std::optional<QByteArray> fetchLong(const Handle& stmt, SQLUSMALLINT column, SQLSMALLINT cType, const QString& sql)
{
    const bool terminated = cType == SQL_C_WCHAR;
    // Text needs room for the terminator the driver writes after each piece; binary data has none.
    QByteArray piece(kChunkBytes + (terminated ? qsizetype(sizeof(SQLWCHAR)) : 0), Qt::Uninitialized);
    QByteArray value;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt.get(), column, cType, piece.data(), SQLLEN(piece.size()), &indicator);
        // Nothing is left to return, so the value gathered so far is the result (empty when this
        // is the first call).
        if (rc == SQL_NO_DATA)
            return value;
        check(rc, stmt, sql);
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        value.append(piece.constData(), pieceBytes(piece, indicator, terminated));
        // SQL_SUCCESS means this piece held the rest. A truncated piece (SQL_SUCCESS_WITH_INFO)
        // needs another call, unless its indicator shows the remainder fit.
        if (rc == SQL_SUCCESS || (indicator != SQL_NO_TOTAL && indicator <= kChunkBytes))
            return value;
    }
}

QVariant fetchText(const Handle& stmt, SQLUSMALLINT column, const QString& sql)
{
    const std::optional<QByteArray> bytes = fetchLong(stmt, column, SQL_C_WCHAR, sql);
    if (!bytes)
        return {};
    // The bytes are UTF-16 units; a trailing odd byte is dropped by the division.
    return QString(reinterpret_cast<const QChar*>(bytes->constData()), bytes->size() / qsizetype(sizeof(char16_t)));
}

QVariant fetchBinary(const Handle& stmt, SQLUSMALLINT column, const QString& sql)
{
    const std::optional<QByteArray> bytes = fetchLong(stmt, column, SQL_C_BINARY, sql);
    return bytes ? QVariant(*bytes) : QVariant();
}

// SmallInt and Word are read as 32-bit integers. String, the memos, Guid and Unknown all go
// through text. fetchRows reads columns in increasing order, which drivers without any-order
// SQLGetData require.
QVariant fetchValue(const Handle& stmt, SQLUSMALLINT column, FieldKind kind, const QString& sql)
{
    switch (kind) {
    case FieldKind::SmallInt:
    case FieldKind::Word:
    case FieldKind::Integer:
    case FieldKind::AutoInc: return fetchFixed<SQLINTEGER>(stmt, column, SQL_C_SLONG, sql, [](SQLINTEGER v) { return int(v); });
    case FieldKind::LargeInt:
        return fetchFixed<SQLBIGINT>(stmt, column, SQL_C_SBIGINT, sql, [](SQLBIGINT v) { return qint64(v); });
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
    case FieldKind::FMTBCD: return fetchFixed<SQLDOUBLE>(stmt, column, SQL_C_DOUBLE, sql, [](SQLDOUBLE v) { return double(v); });
    case FieldKind::Boolean:
        return fetchFixed<unsigned char>(stmt, column, SQL_C_BIT, sql, [](unsigned char v) { return v != 0; });
    case FieldKind::Date: return fetchFixed<SQL_DATE_STRUCT>(stmt, column, SQL_C_TYPE_DATE, sql, toDate);
    case FieldKind::Time: return fetchFixed<SQL_TIME_STRUCT>(stmt, column, SQL_C_TYPE_TIME, sql, toTime);
    case FieldKind::DateTime: return fetchFixed<SQL_TIMESTAMP_STRUCT>(stmt, column, SQL_C_TYPE_TIMESTAMP, sql, toDateTime);
    case FieldKind::Blob: return fetchBinary(stmt, column, sql);
    default: return fetchText(stmt, column, sql);
    }
}

// ---------------------------------------------------------------------------------------------
// Results

void fetchRows(const Handle& stmt, ResultSet& result, const QString& sql)
{
    // Every row is buffered in memory. Each column is read exactly once per row, from 1 to n.
    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt.get());
        if (rc == SQL_NO_DATA)
            return;
        check(rc, stmt, sql);
        QVector<QVariant> row;
        row.reserve(result.columns.size());
        for (int c = 0; c < result.columns.size(); ++c)
            row.append(fetchValue(stmt, SQLUSMALLINT(c + 1), result.columns[c].kind, sql));
        result.rows.append(std::move(row));
    }
}

ResultSet readResult(const Handle& stmt, const QString& sql)
{
    ResultSet result;
    SQLSMALLINT columns = 0;
    check(SQLNumResultCols(stmt.get(), &columns), stmt, sql);
    // A statement without rows: an UPDATE of 3 rows gives a set with no columns and rowsAffected
    // 3, or -1 when the driver cannot tell.
    if (columns == 0) {
        SQLLEN affected = -1;
        check(SQLRowCount(stmt.get(), &affected), stmt, sql);
        result.rowsAffected = affected;
        return result;
    }
    for (SQLSMALLINT c = 1; c <= columns; ++c)
        result.columns.append(describeColumn(stmt, SQLUSMALLINT(c), sql));
    // Read-only columns are marked before the rows are fetched, from the metadata only.
    markExpressionsReadOnly(result.columns);
    fetchRows(stmt, result, sql);
    return result;
}

// The first result is read before SQLMoreResults is called, so a single statement yields one set.
// An error in a later statement throws, and earlier results are not returned.
QVector<ResultSet> readResults(const Handle& stmt, const QString& sql)
{
    QVector<ResultSet> results;
    for (;;) {
        results.append(readResult(stmt, sql));
        const SQLRETURN rc = SQLMoreResults(stmt.get());
        if (rc == SQL_NO_DATA)
            return results;
        check(rc, stmt, sql);
    }
}

// Connection attributes that not every driver supports; one that refuses them cannot be made to
// honour them, so a refusal is no reason not to connect.
void trySetConnectAttribute(const Handle& dbc, SQLINTEGER attribute, SQLULEN value)
{
    SQLSetConnectAttrW(dbc.get(), attribute, reinterpret_cast<SQLPOINTER>(value), 0);
}

// Returns the code instead of checking it: begin checks at once, while endTransaction checks only
// after it has reset its state.
SQLRETURN setAutoCommitOf(const Handle& dbc, bool on)
{
    return SQLSetConnectAttrW(dbc.get(), SQL_ATTR_AUTOCOMMIT,
                              reinterpret_cast<SQLPOINTER>(SQLULEN(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)), 0);
}

// The ODBC version must be declared before a connection handle can be made from the environment.
class Odbc3Environment : public Handle {
public:
    Odbc3Environment() : Handle(SQL_HANDLE_ENV, SQL_NULL_HANDLE)
    {
        // A failure throws with the environment's own diagnostics.
        check(SQLSetEnvAttr(get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_OV_ODBC3)), 0), *this);
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Free functions of the header

PositionalSql toPositionalParameters(const QString& sql)
{
    // For example, "WHERE a = :id AND b = ':x' AND c::int" becomes "WHERE a = ? AND b = ':x' AND
    // c::int" with names ["id"]. Names are listed in order of appearance, one per '?'.
    PositionalSql out;
    out.text.reserve(sql.size());
    qsizetype pos = 0;
    while (pos < sql.size()) {
        if (sql[pos] == QLatin1Char(':')) {
            if (pos + 1 < sql.size() && sql[pos + 1] == QLatin1Char(':')) {  // a cast, not a name
                out.text += QLatin1String("::");
                pos += 2;
                continue;
            }
            if (const qsizetype name = nameLength(sql, pos + 1); name > 0) {
                out.names << sql.mid(pos + 1, name);
                out.text += QLatin1Char('?');
                pos += 1 + name;
                continue;
            }
        }
        // At least one character is copied, so ordinary text goes one character at a time and a
        // literal or comment goes in one step.
        const qsizetype copied = std::max<qsizetype>(untouchableLength(sql, pos), 1);
        out.text += QStringView(sql).mid(pos, copied);
        pos += copied;
    }
    return out;
}

// The order decides. Connection loss comes first, then time-outs, then constraint failures
// (23000), then 42S22, then any other 42 state. So state 42S22 is MissingColumn, while 42S02
// ("Invalid object name") is Syntax.
ErrorKind odbcErrorKind(const QString& sqlState, const QString& message)
{
    const auto mentions = [&](const char* words) { return message.contains(QLatin1String(words), Qt::CaseInsensitive); };
    static const QStringList lostStates = {QStringLiteral("08S01"), QStringLiteral("08S02"), QStringLiteral("08003"),
                                           QStringLiteral("08007")};
    if (lostStates.contains(sqlState, Qt::CaseInsensitive) || mentions("communication link failure"))
        return ErrorKind::ConnectionLost;
    if (sqlState == QLatin1String("HYT00") || sqlState == QLatin1String("HYT01"))
        return ErrorKind::Timeout;
    // SQLite's driver reports constraint failures under a general state, with SQLite's own words.
    if (sqlState == QLatin1String("23000") || mentions("constraint failed"))
        return constraintKind(message);
    // SQL Server's "Invalid column name"; SQLite's driver says it in its own words.
    if (sqlState == QLatin1String("42S22") || mentions("no such column"))
        return ErrorKind::MissingColumn;
    if (sqlState.startsWith(QLatin1String("42")) || mentions("syntax error") || mentions("no such table")
        || mentions("no such column"))
        return ErrorKind::Syntax;
    return ErrorKind::Other;
}

// ---------------------------------------------------------------------------------------------
// The engine

class OdbcEngine::Connection {
public:
    // env is declared before dbc, so it is built first, gives dbc its parent, and is freed last.
    // The destructor body disconnects before either handle is freed.
    Connection() : dbc(SQL_HANDLE_DBC, env.get()) {}
    ~Connection()
    {
        if (connected)
            SQLDisconnect(dbc.get());
    }

    Odbc3Environment env;
    Handle dbc;
    // Set only after a successful connect, so a half-made connection is freed without
    // SQLDisconnect.
    bool connected = false;
};

OdbcEngine::OdbcEngine() = default;

OdbcEngine::~OdbcEngine() = default;

// FreeTDS reports a connection the server dropped as an informational "Unexpected EOF from the
// server"; the driver's own verdict on the connection tells such a loss from an ordinary failure.
template <typename Work>
auto OdbcEngine::closingWhenLost(Work&& work)
{
    // Returns whatever the work returns. For example, a FreeTDS "Unexpected EOF" arrives as Other,
    // but the connection-dead attribute is true, so the engine closes and rethrows it as
    // ConnectionLost with the same message and statement.
    try {
        return work();
    } catch (const DbError& error) {
        const bool lost = error.kind() == ErrorKind::ConnectionLost || connectionDead();
        if (!lost)
            throw;
        // Closed before the throw, so isOpen() is false and the caller's reconnect path applies.
        close();
        if (error.kind() == ErrorKind::ConnectionLost)
            throw;
        throw DbError(ErrorKind::ConnectionLost, error.message(), error.sql());
    }
}

bool OdbcEngine::connectionDead() const
{
    SQLUINTEGER dead = SQL_CD_FALSE;
    // False when there is no connection or the driver does not support the attribute.
    return m_connection && SQL_SUCCEEDED(SQLGetConnectAttrW(m_connection->dbc.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr))
        && dead == SQL_CD_TRUE;
}

void OdbcEngine::open(const QString& target, int connectTimeoutSeconds)
{
    // The previous connection is dropped first, so a failed open leaves the engine closed.
    close();
    // Built in a local variable and stored only on success. On failure it is freed without a
    // disconnect, because connected is still false.
    auto connection = std::make_unique<Connection>();
    if (connectTimeoutSeconds > 0) {
        trySetConnectAttribute(connection->dbc, SQL_ATTR_LOGIN_TIMEOUT, SQLULEN(connectTimeoutSeconds));
        // The same limit is used for the login and for later requests on the connection; a driver
        // may ignore either.
        trySetConnectAttribute(connection->dbc, SQL_ATTR_CONNECTION_TIMEOUT, SQLULEN(connectTimeoutSeconds));
    }
    const SQLRETURN rc = SQLDriverConnectW(connection->dbc.get(), nullptr, wide(target), SQL_NTS, nullptr, 0, nullptr,
                                           SQL_DRIVER_NOPROMPT);
    if (failed(rc))
        throw connectError(connection->dbc, target);
    connection->connected = true;
    m_connection = std::move(connection);
}

void OdbcEngine::close()
{
    // Disconnecting and freeing the handles happen in Connection's destructor. The transaction
    // flag is cleared with them.
    m_connection.reset();
    m_inTransaction = false;
}

bool OdbcEngine::isOpen() const
{
    return m_connection != nullptr;
}

OdbcEngine::Connection& OdbcEngine::connection() const
{
    // A closed engine reports ConnectionLost, so callers treat a use after close like a broken
    // link and reconnect.
    if (!m_connection)
        throw DbError(ErrorKind::ConnectionLost, QStringLiteral("The database connection is not open"));
    return *m_connection;
}

QVector<ResultSet> OdbcEngine::run(const QString& sql, const Params& params, int timeoutSeconds)
{
    return closingWhenLost([&] {
        const PositionalSql positional = toPositionalParameters(sql);
        QVector<QVariant> values;
        for (const QString& name : positional.names)
            values.append(parameterValue(name, params, sql));
        const Handle stmt(SQL_HANDLE_STMT, connection().dbc.get());
        setQueryTimeout(stmt, timeoutSeconds, sql);
        // Bound after the time-out and before execution. The vector lives until the results have
        // been read, since the driver reads its buffers during SQLExecDirectW.
        const std::vector<BoundValue> bound = bindParameters(stmt, values, sql);
        check(SQLExecDirectW(stmt.get(), wide(positional.text), SQL_NTS), stmt, sql);
        // The statement handle is freed when this lambda returns, after every result has been
        // read.
        return readResults(stmt, sql);
    });
}

// The driver checks the text when it describes the result; whether it writes only the server
// knows, so report statements there are kept read-only by their login or a rolled-back transaction.
PreparedStatement OdbcEngine::prepare(const QString& sql)
{
    return closingWhenLost([&] {
        const Handle stmt(SQL_HANDLE_STMT, connection().dbc.get());
        // Only the text is prepared; no parameters are bound. writes stays false, and columns are
        // not passed through markExpressionsReadOnly.
        check(SQLPrepareW(stmt.get(), wide(toPositionalParameters(sql).text), SQL_NTS), stmt, sql);
        SQLSMALLINT count = 0;
        check(SQLNumResultCols(stmt.get(), &count), stmt, sql);
        PreparedStatement prepared;
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c)
            prepared.columns.append(describeColumn(stmt, c, sql));
        return prepared;
    });
}

void OdbcEngine::begin()
{
    closingWhenLost([&] {
        if (m_inTransaction)
            throw DbError(ErrorKind::Other, QStringLiteral("A transaction is already open on this connection"));
        // connection() throws ConnectionLost when the engine is closed.
        const Handle& dbc = connection().dbc;
        // With autocommit off, the driver starts a transaction implicitly. The flag is set only
        // after the driver accepts the switch.
        check(setAutoCommitOf(dbc, false), dbc);
        m_inTransaction = true;
    });
}

void OdbcEngine::commit()
{
    closingWhenLost([&] {
        if (!m_inTransaction)
            throw DbError(ErrorKind::Other, QStringLiteral("There is no open transaction to commit"));
        // Without a transaction, commit throws, whereas rollback below simply returns.
        endTransaction(SQL_COMMIT);
    });
}

// Without a transaction there is nothing to undo; cleanup paths call this after a lost connection.
void OdbcEngine::rollback()
{
    closingWhenLost([&] {
        if (m_inTransaction)
            endTransaction(SQL_ROLLBACK);
    });
}

void OdbcEngine::endTransaction(short completion)
{
    const Handle& dbc = connection().dbc;
    std::optional<DbError> failure;
    // A failed ending keeps its error until autocommit has been restored.
    if (failed(SQLEndTran(SQL_HANDLE_DBC, dbc.get(), completion))) {
        failure = errorOf(dbc, {});
        // Switching autocommit back on would commit whatever the failed commit left open.
        if (completion == SQL_COMMIT)
            SQLEndTran(SQL_HANDLE_DBC, dbc.get(), SQL_ROLLBACK);
    }
    // The flag is cleared and autocommit switched back on even after a failure, so the connection
    // always leaves the transaction state.
    m_inTransaction = false;
    const SQLRETURN restored = setAutoCommitOf(dbc, true);
    // The transaction's own failure takes precedence over a failure to restore autocommit.
    if (failure)
        throw *failure;
    check(restored, dbc);
}

QString OdbcEngine::defaultDatabase() const
{
    if (!m_connection)
        return {};
    SQLWCHAR buffer[512];
    SQLSMALLINT bytes = 0;
    const SQLHDBC dbc = m_connection->dbc.get();
    // The database name is tried first. When that fails or is empty, the current catalog attribute
    // is used. Both report lengths in bytes.
    if (SQL_SUCCEEDED(SQLGetInfoW(dbc, SQL_DATABASE_NAME, buffer, sizeof buffer, &bytes)) && bytes > 0)
        return wideText(buffer, bytes / qsizetype(sizeof(SQLWCHAR)), std::size(buffer));
    SQLINTEGER catalogBytes = 0;
    if (SQL_SUCCEEDED(SQLGetConnectAttrW(dbc, SQL_ATTR_CURRENT_CATALOG, buffer, sizeof buffer, &catalogBytes)))
        return wideText(buffer, catalogBytes / qsizetype(sizeof(SQLWCHAR)), std::size(buffer));
    return {};
}

}  // namespace db
