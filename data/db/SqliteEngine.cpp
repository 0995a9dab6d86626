/*
 * Runs the suite's SQL on an embedded SQLite file: a new text is translated from T-SQL, prepared,
 * bound by parameter name and stepped, and its rows are either streamed to a RowSink or gathered
 * into ResultSets. A text that holds a single statement stays prepared in a cache keyed by the
 * untranslated text. Its column descriptions are rebuilt whenever SQLite re-prepares it after a
 * schema change. A per-call deadline on one shared monotonic clock is checked by a progress
 * handler, which interrupts long statements, and SQLite result codes are mapped to the suite's
 * error kinds. open must succeed before any query; begin, commit and rollback run plain statements
 * on the same connection.
 */
#include "data/db/SqliteEngine.h"

#include "data/db/SqliteDialect.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QVarLengthArray>
#include <sqlite3.h>

namespace db {

// A prepared statement kept between calls together with the columns last described for it. It is
// shared by pointer, so a statement that is being stepped outlives its removal from the cache.
struct SqliteEngine::CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    QVector<ColumnInfo> columns;
    // False until the first step of a statement that has columns fills in columns; statements
    // without columns never set it.
    bool described = false;
    int prepareCount = 0;  // re-preparations seen when described; a schema change re-prepares
    // Finalizing a null statement is a no-op in SQLite, so a failed preparation is released
    // harmlessly.
    ~CachedStatement() { sqlite3_finalize(stmt); }
};

namespace {

// When the cache reaches this many texts it is emptied as a whole rather than trimmed one entry at
// a time.
constexpr int kStatementCacheLimit = 64;

const QElapsedTimer& monotonic()
{
    // Started once: the clock the statement deadlines of every connection are measured on.
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

// Reads the first number inside the parentheses of a declared type, e.g. "NVARCHAR(50)" gives 50
// and "DECIMAL(10, 2)" gives 10; no parentheses or a non-number such as "MAX" gives 0.
int declaredSize(const QString& decl)
{
    const int open = decl.indexOf(QLatin1Char('('));
    if (open < 0)
        return 0;
    const int close = decl.indexOf(QLatin1Char(')'), open);
    return decl.mid(open + 1, close - open - 1).section(QLatin1Char(','), 0, 0).trimmed().toInt();
}

// The order of the tests matters: BIGINT, SMALLINT and TINYINT are matched before any name that
// merely contains INT, and the N-prefixed character types before the general CHAR test, which
// would otherwise match NVARCHAR. A character type with no usable size becomes a memo, so
// "NVARCHAR(MAX)" is WideMemo and "VARCHAR(20)" is String with size 20. Only the string kinds
// report a size.
FieldKind kindFromDeclaration(const QString& declared, int& size)
{
    const QString decl = declared.trimmed().toUpper();
    size = 0;
    if (decl.isEmpty())
        return FieldKind::Unknown;
    const QString base = decl.section(QLatin1Char('('), 0, 0).trimmed();
    if (base == QLatin1String("BIGINT"))
        return FieldKind::LargeInt;
    if (base == QLatin1String("SMALLINT") || base == QLatin1String("TINYINT"))
        return FieldKind::SmallInt;
    if (base.contains(QLatin1String("INT")))
        return FieldKind::Integer;
    if (base == QLatin1String("BIT") || base.startsWith(QLatin1String("BOOL")))
        return FieldKind::Boolean;
    if (base == QLatin1String("NTEXT"))
        return FieldKind::WideMemo;
    if (base.startsWith(QLatin1String("NVARCHAR")) || base.startsWith(QLatin1String("NCHAR"))) {
        size = declaredSize(decl);
        return size > 0 ? FieldKind::WideString : FieldKind::WideMemo;
    }
    if (base.contains(QLatin1String("CHAR")) || base == QLatin1String("TEXT")) {
        size = declaredSize(decl);
        return size > 0 ? FieldKind::String : FieldKind::Memo;
    }
    if (base == QLatin1String("MEMO") || base == QLatin1String("CLOB"))
        return FieldKind::Memo;
    if (base == QLatin1String("UNIQUEIDENTIFIER") || base == QLatin1String("GUID"))
        return FieldKind::Guid;
    if (base == QLatin1String("MONEY") || base == QLatin1String("CURRENCY"))
        return FieldKind::Currency;
    if (base == QLatin1String("DECIMAL") || base == QLatin1String("NUMERIC"))
        return FieldKind::BCD;
    if (base == QLatin1String("FLOAT") || base == QLatin1String("REAL") || base == QLatin1String("DOUBLE"))
        return FieldKind::Float;
    if (base == QLatin1String("DATETIME") || base == QLatin1String("SMALLDATETIME") || base == QLatin1String("TIMESTAMP"))
        return FieldKind::DateTime;
    if (base == QLatin1String("DATE"))
        return FieldKind::Date;
    if (base == QLatin1String("TIME"))
        return FieldKind::Time;
    if (base == QLatin1String("BLOB") || base == QLatin1String("IMAGE") || base.contains(QLatin1String("BINARY")))
        return FieldKind::Blob;
    return FieldKind::Unknown;
}

// Columns without a declared type (expressions) take the kind of their first non-NULL value.
FieldKind kindFromStorage(int storage)
{
    // An SQLITE_TEXT value, like any other storage class not listed, is read as wide text.
    switch (storage) {
    case SQLITE_INTEGER: return FieldKind::LargeInt;
    case SQLITE_FLOAT: return FieldKind::Float;
    case SQLITE_BLOB: return FieldKind::Blob;
    default: return FieldKind::WideMemo;
    }
}

// Returns -1 when any of the count characters is not a digit, so a malformed field makes the QDate
// or QTime built from it invalid.
int digits(const char* text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const int d = text[i] - '0';
        if (d < 0 || d > 9)
            return -1;
        value = value * 10 + d;
    }
    return value;
}

// "yyyy-MM-dd[( |T)HH:mm[:ss[.zzz]]]" as the engine stores it, read by position: the board reads
// every time of every line at each refresh, and no time zone is consulted (the value stays the wall
// clock it names). Anything else is left to Qt's ISO reader.
bool parseDateTime(const char* text, int size, qint64& msecs)
{
    const auto viaQt = [&] {
        const QDateTime dt = QDateTime::fromString(QString::fromUtf8(text, size), Qt::ISODateWithMs);
        msecs = dt.isValid() ? wallClockMsecs(dt.date(), dt.time()) : 0;
        return dt.isValid();
    };
    // A text without dashes at positions 4 and 7, or shorter than a date, is not in the stored
    // form.
    if (size < 10 || text[4] != '-' || text[7] != '-')
        return viaQt();
    const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
    if (!date.isValid())
        return viaQt();
    int hour = 0, minute = 0, second = 0, msec = 0;
    // With at least 16 characters a time follows the date: "HH:mm" after a space or 'T', optional
    // ":ss" at 16 and optional ".zzz" at 19. Seconds and milliseconds left out stay 0, so a text
    // ending in " 08:30" reads as 08:30:00.000.
    if (size >= 16) {
        if ((text[10] != ' ' && text[10] != 'T') || text[13] != ':')
            return viaQt();
        hour = digits(text, 11, 2);
        minute = digits(text, 14, 2);
        if (size >= 19)
            second = text[16] == ':' ? digits(text, 17, 2) : -1;
        if (size >= 23 && text[19] == '.')
            msec = digits(text, 20, 3);
    } else if (size != 10) {
        // Lengths 11 to 15 are neither a bare date nor a date with a time.
        return viaQt();
    }
    if (!QTime::isValid(hour, minute, second, msec))
        return viaQt();
    msecs = wallClockMsecs(date, QTime(hour, minute, second, msec));
    return true;
}

// Only the last eight characters are examined and must read "HH:mm:ss"; a shorter text fails
// without falling back to another reader.
bool parseTime(const char* text, int size, qint64& msecs)
{
    if (size < 8)
        return false;
    const char* t = text + size - 8;  // the time half of a date-time as well
    const int hour = digits(t, 0, 2), minute = digits(t, 3, 2), second = digits(t, 6, 2);
    if (t[2] != ':' || t[5] != ':' || !QTime::isValid(hour, minute, second))
        return false;
    msecs = QTime(hour, minute, second).msecsSinceStartOfDay();
    return true;
}

// Accepts "1" or any casing of "true"; every other text is false.
bool textIsTrue(const char* text, int size)
{
    return (size == 1 && text[0] == '1')
        || QLatin1StringView(text, size).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// One column of the current row in the representation of its kind.
void readCell(sqlite3_stmt* stmt, int i, FieldKind kind, CellValue& cell)
{
    const int storage = sqlite3_column_type(stmt, i);
    // Set first so that every early return, including a date-time stored as a number, leaves a
    // Null cell.
    cell.type = CellValue::Null;
    if (storage == SQLITE_NULL)
        return;
    const auto text = [&] {
        cell.data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        cell.size = sqlite3_column_bytes(stmt, i);
    };
    switch (kind) {
    case FieldKind::Boolean:
        cell.type = CellValue::Bool;
        if (storage == SQLITE_TEXT) {
            text();
            cell.integer = textIsTrue(cell.data, cell.size);
        } else {
            cell.integer = sqlite3_column_int64(stmt, i) != 0;
        }
        return;
    case FieldKind::SmallInt:
    case FieldKind::Word:
    case FieldKind::Integer:
    case FieldKind::AutoInc:
        cell.type = CellValue::Int;
        cell.integer = sqlite3_column_int(stmt, i);
        return;
    case FieldKind::LargeInt:
        cell.type = CellValue::LargeInt;
        cell.integer = sqlite3_column_int64(stmt, i);
        return;
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
    case FieldKind::FMTBCD:
        cell.type = CellValue::Double;
        cell.real = sqlite3_column_double(stmt, i);
        return;
    case FieldKind::DateTime:
        if (storage != SQLITE_TEXT)
            return;
        text();
        if (parseDateTime(cell.data, cell.size, cell.integer))
            cell.type = CellValue::DateTime;
        return;
    case FieldKind::Date: {
        text();
        qint64 msecs = 0;
        // Only the first ten characters are parsed, so a date written with a time still reads as
        // its day. The millisecond count is turned into whole days from 1970-01-01 and added to
        // that day's Julian number; a count of 86400000 gives the following day.
        if (cell.size >= 10 && parseDateTime(cell.data, 10, msecs)) {
            cell.type = CellValue::Date;
            cell.integer = QDate(1970, 1, 1).toJulianDay() + msecs / 86400000;
        }
        return;
    }
    case FieldKind::Time:
        text();
        if (parseTime(cell.data, cell.size, cell.integer))
            cell.type = CellValue::Time;
        return;
    case FieldKind::Blob:
        cell.type = CellValue::Bytes;
        cell.data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        cell.size = sqlite3_column_bytes(stmt, i);
        return;
    default:
        cell.type = CellValue::Text;
        text();
        return;
    }
}

// The low byte of an extended code is its primary code, e.g. SQLITE_BUSY for every kind of busy.
ErrorKind errorKindOf(int extended, const QString& message)
{
    // SQLite gives a statement it cannot prepare one general code; only its words tell a missing
    // column from a misspelt statement.
    if ((extended & 0xff) == SQLITE_ERROR) {
        if (message.startsWith(QLatin1String("no such column")))
            return ErrorKind::MissingColumn;
        if (message.contains(QLatin1String("syntax error")))
            return ErrorKind::Syntax;
    }
    switch (extended) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID: return ErrorKind::PrimaryKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return ErrorKind::ForeignKey;
    case SQLITE_CONSTRAINT_NOTNULL: return ErrorKind::NotNull;
    default: break;
    }
    switch (extended & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorKind::Busy;
    case SQLITE_INTERRUPT: return ErrorKind::Timeout;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: return ErrorKind::ConnectionLost;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return ErrorKind::ConnectionFailed;
    default: return ErrorKind::Other;
    }
}

// Semicolons count as blanks, so a single statement followed by ";" is still treated as one
// statement.
bool onlyBlanks(const char* pos, const char* end)
{
    for (; pos < end; ++pos)
        if (!isspace(static_cast<unsigned char>(*pos)) && *pos != ';')
            return false;
    return true;
}

}  // namespace

SqliteEngine::SqliteEngine() = default;

SqliteEngine::~SqliteEngine()
{
    close();
}

// Called by SQLite every 1000 virtual-machine steps; returning 1 interrupts the running statement,
// which then fails with SQLITE_INTERRUPT and is reported as a time-out. A deadline of 0 means none
// is set.
int SqliteEngine::progress(void* self)
{
    const auto* engine = static_cast<SqliteEngine*>(self);
    return engine->m_deadlineMs > 0 && monotonic().elapsed() > engine->m_deadlineMs ? 1 : 0;
}

void SqliteEngine::open(const QString& path, int /*connectTimeoutSeconds*/)
{
    // Reopening first releases the previous connection and its cached statements.
    close();
    m_path = path;
    // NOMUTEX opens the connection without its own mutex, so it must be used by one thread at a
    // time.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can return a handle even when opening fails; with no handle at all, the failure
        // is one of memory.
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        close();
        throw DbError(ErrorKind::ConnectionFailed, QStringLiteral("Veritabanı dosyası açılamadı (%1): %2").arg(path, message));
    }
    // Extended codes are needed by errorKindOf to tell the kinds of constraint failure apart.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    sqlite3_progress_handler(m_db, 1000, &SqliteEngine::progress, this);
    // Registered before the first statement so that translated texts which call these functions
    // can run from the start.
    registerSqliteFunctions(m_db);
    try {
        // Reading the journal mode is the first real access: a file that is no database fails here.
        execPlain("PRAGMA journal_mode=WAL");
        execPlain("PRAGMA synchronous=NORMAL");
        // Runs after WAL mode is set, so its rewrite uses the same journal as all later writes.
        normaliseStoredDates(m_db);
    } catch (const DbError& e) {
        close();
        throw DbError(ErrorKind::ConnectionFailed,
                      QStringLiteral("Veritabanı dosyası açılamadı (%1): %2").arg(path, e.message()));
    }
}

void SqliteEngine::close()
{
    // Dropping the cache finalizes the kept statements before the connection itself is closed.
    m_cache.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

// Used for statements without parameters or results. The message SQLite allocates is freed before
// the error is thrown.
void SqliteEngine::execPlain(const char* sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        const int extended = sqlite3_extended_errcode(m_db);
        throw DbError(errorKindOf(extended, message), message, QString::fromUtf8(sql), extended);
    }
}

// Always throws. A time-out gets a message of its own in front of SQLite's words.
void SqliteEngine::fail(int rc, const QString& sql)
{
    const int extended = m_db ? sqlite3_extended_errcode(m_db) : rc;
    QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const ErrorKind kind = errorKindOf(extended, message);
    if (kind == ErrorKind::Timeout)
        message = QStringLiteral("Sorgu zaman aşımına uğradı: %1").arg(message);
    throw DbError(kind, message, sql, extended);
}

// Each placeholder is matched by its name without the leading sign, ignoring case, to the first
// pair in params with that name. Several placeholders with one name therefore share a value, and
// an unnamed "?" looks for a pair with an empty name. A placeholder without a value stops the call
// with an error.
void SqliteEngine::bind(sqlite3_stmt* stmt, const Params& params, const QString& text)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* rawName = sqlite3_bind_parameter_name(stmt, i);
        const QString name = rawName ? QString::fromUtf8(rawName + 1) : QString();
        auto it = std::find_if(params.begin(), params.end(),
                               [&](const auto& p) { return p.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == params.end())
            throw DbError(ErrorKind::Other, QStringLiteral("Parametre değeri verilmedi: :%1").arg(name), text);
        const QVariant& v = it->second;
        int rc = SQLITE_OK;
        // An invalid or null QVariant binds SQL NULL.
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, i);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            // Booleans are stored as the integers 0 and 1, which is also what sqliteValueText
            // gives for them.
            case QMetaType::UShort: rc = sqlite3_bind_int64(stmt, i, v.toLongLong()); break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite3_bind_double(stmt, i, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local array is gone once
                // the case ends.
                rc = sqlite3_bind_blob(stmt, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                // Dates and times are stored as ISO text, which sorts and compares correctly; one form
                // for each (sqliteDateTimeText).
                const QByteArray utf8 = sqliteValueText(v).toUtf8();
                rc = sqlite3_bind_text(stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(rc, text);
    }
}

namespace {
// Column facts come from the statement's origin metadata. A column with no table or origin column,
// such as an expression or an aggregate, is read-only and keeps the defaults for its other flags.
QVector<ColumnInfo> describeColumns(sqlite3* db, sqlite3_stmt* stmt)
{
    QVector<ColumnInfo> columns(sqlite3_column_count(stmt));
    for (int i = 0; i < columns.size(); ++i) {
        ColumnInfo& c = columns[i];
        c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        c.kind = kindFromDeclaration(QString::fromUtf8(sqlite3_column_decltype(stmt, i)), c.size);
        const char* table = sqlite3_column_table_name(stmt, i);
        const char* origin = sqlite3_column_origin_name(stmt, i);
        if (!table || !origin) {
            c.readOnly = true;
            continue;
        }
        c.baseTable = QString::fromUtf8(table);
        c.baseColumn = QString::fromUtf8(origin);
        int notNull = 0, primaryKey = 0, autoIncrement = 0;
        if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(stmt, i), table, origin, nullptr, nullptr, &notNull,
                                          &primaryKey, &autoIncrement)
            == SQLITE_OK) {
            c.nullable = !notNull;
            c.primaryKey = primaryKey != 0;
            c.autoIncrement = autoIncrement != 0;
        }
        // Only a column SQLite reports as autoincrementing becomes AutoInc; a plain integer
        // primary key keeps its declared kind.
        if (c.autoIncrement) {
            c.kind = FieldKind::AutoInc;
            c.readOnly = true;
        }
    }
    return columns;
}
}  // namespace

namespace {
// Collects a result as values, for run().
class ResultCollector final : public RowSink {
public:
    ResultSet result;
    void columns(const QVector<ColumnInfo>& columns) override { result.columns = columns; }
    void row(const CellValue* cells) override
    {
        // Cells are turned into QVariants here because their text pointers do not survive the next
        // step.
        QVector<QVariant> values(result.columns.size());
        for (int c = 0; c < values.size(); ++c)
            values[c] = cells[c].toVariant();
        result.rows.append(std::move(values));
    }
    // Replaces the columns from columns() with the ones the rows resolved, so a column of no
    // declared type ends with the kind of its first non-NULL value.
    void finished(const QVector<ColumnInfo>& columns) override { result.columns = columns; }
};
}  // namespace

int SqliteEngine::stepInto(sqlite3_stmt* stmt, CachedStatement* cached, const QString& text, RowSink& sink)
{
    // Resetting and clearing the bindings on every exit, including a thrown error, leaves a cached
    // statement ready for its next use.
    const auto reset = qScopeGuard([stmt] {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    });
    int columnCount = -1;
    QVector<ColumnInfo> columns;
    QVarLengthArray<CellValue, 32> cells;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(rc, text);
        if (columnCount < 0) {
            // A schema change re-prepares the statement inside the first step ("SELECT *" may
            // then have other columns), so the columns are described only after it.
            columnCount = sqlite3_column_count(stmt);
            const int reprepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
            if (columnCount > 0 && (!cached->described || cached->prepareCount != reprepared)) {
                cached->columns = describeColumns(m_db, stmt);
                cached->described = true;
                cached->prepareCount = reprepared;
            }
            // A statement without result columns, such as an INSERT, has run to completion in its
            // first step, and the sink hears nothing from here.
            if (columnCount == 0)
                return 0;
            // A copy, so the kinds resolved from stored values below change only this call and the
            // cache keeps Unknown for the next run.
            columns = cached->columns;
            cells.resize(columnCount);
            sink.columns(columns);
        }
        if (rc == SQLITE_DONE)
            break;
        for (int i = 0; i < columnCount; ++i) {
            FieldKind& kind = columns[i].kind;
            // Once resolved, a kind stays for the rest of the result, even if later rows store a
            // different class.
            if (kind == FieldKind::Unknown && sqlite3_column_type(stmt, i) != SQLITE_NULL)
                kind = kindFromStorage(sqlite3_column_type(stmt, i));
            readCell(stmt, i, kind, cells[i]);
        }
        sink.row(cells.constData());
    }
    sink.finished(columns);
    return columnCount;
}

ResultSet SqliteEngine::step(sqlite3_stmt* stmt, CachedStatement* cached, const QString& text)
{
    ResultCollector collector;
    if (stepInto(stmt, cached, text, collector) == 0)
        collector.result.rowsAffected = sqlite3_changes64(m_db);
    return std::move(collector.result);
}

void SqliteEngine::startDeadline(int timeoutSeconds)
{
    // An absolute time on the monotonic clock; a time-out of zero or less sets no deadline.
    m_deadlineMs = timeoutSeconds > 0 ? monotonic().elapsed() + qint64(timeoutSeconds) * 1000 : 0;
}

std::shared_ptr<SqliteEngine::CachedStatement> SqliteEngine::cachedStatement(const QString& sql) const
{
    const auto hit = m_cache.find(sql);
    return hit == m_cache.end() ? nullptr : hit.value();
}

void SqliteEngine::fetch(const QString& sql, const Params& params, int timeoutSeconds, RowSink& sink)
{
    std::shared_ptr<CachedStatement> cached = singleStatement(sql);
    if (!cached)
        return Engine::fetch(sql, params, timeoutSeconds, sink);  // a batch: the first result with columns
    startDeadline(timeoutSeconds);
    // Cleared on every exit, so a later call with no time-out is not interrupted by this call's
    // deadline.
    const auto clearDeadline = qScopeGuard([this] { m_deadlineMs = 0; });
    bind(cached->stmt, params, sql);
    if (stepInto(cached->stmt, cached.get(), sql, sink) == 0) {
        // A statement without columns still gets an empty start and end, so every sink sees the
        // same sequence of calls.
        sink.columns({});
        sink.finished({});
    }
}

// The kept statement of a text run before, else the text prepared; none for a batch.
std::shared_ptr<SqliteEngine::CachedStatement> SqliteEngine::singleStatement(const QString& sql)
{
    if (!m_db)
        throw DbError(ErrorKind::ConnectionLost, QStringLiteral("Veritabanı bağlantısı kapalı"), sql);
    if (std::shared_ptr<CachedStatement> cached = cachedStatement(sql))
        return cached;
    return prepareSingle(sql);
}

// The statement of a text that holds exactly one, prepared and kept; none for a batch.
std::shared_ptr<SqliteEngine::CachedStatement> SqliteEngine::prepareSingle(const QString& sql)
{
    const QByteArray utf8 = translateToSqlite(sql).toUtf8();
    auto cached = std::make_shared<CachedStatement>();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &cached->stmt, &tail);
    if (rc != SQLITE_OK)
        fail(rc, sql);
    // No statement (only blanks or a comment) or text left after the first statement makes the
    // text a batch, which is not kept.
    if (!cached->stmt || !onlyBlanks(tail, utf8.constData() + utf8.size()))
        return nullptr;
    remember(sql, cached);
    return cached;
}

PreparedStatement SqliteEngine::prepare(const QString& sql)
{
    const std::shared_ptr<CachedStatement> cached = singleStatement(sql);
    if (!cached)
        throw DbError(ErrorKind::Syntax, QStringLiteral("Tek bir SQL cümlesi bekleniyor"), sql);
    // The flag is true when the statement can write.
    return {describeColumns(m_db, cached->stmt), sqlite3_stmt_readonly(cached->stmt) == 0};
}

void SqliteEngine::remember(const QString& sql, const std::shared_ptr<CachedStatement>& statement)
{
    // Statements still held elsewhere by shared pointer survive the clear.
    if (m_cache.size() >= kStatementCacheLimit)
        m_cache.clear();
    m_cache.insert(sql, statement);
}

QVector<ResultSet> SqliteEngine::run(const QString& sql, const Params& params, int timeoutSeconds)
{
    if (!m_db)
        throw DbError(ErrorKind::ConnectionLost, QStringLiteral("Veritabanı bağlantısı kapalı"), sql);
    // The cache is keyed by the text as the caller wrote it: a repeated statement is neither
    // translated nor prepared again.
    if (std::shared_ptr<CachedStatement> cached = cachedStatement(sql)) {
        startDeadline(timeoutSeconds);
        const auto clearDeadline = qScopeGuard([this] { m_deadlineMs = 0; });
        bind(cached->stmt, params, sql);
        return {step(cached->stmt, cached.get(), sql)};
    }
    // The whole batch is translated once, and its statements are then prepared one after another
    // from the remaining tail; the deadline covers the batch as a whole.
    const QByteArray utf8 = translateToSqlite(sql).toUtf8();
    startDeadline(timeoutSeconds);
    const auto clearDeadline = qScopeGuard([this] { m_deadlineMs = 0; });

    QVector<ResultSet> results;
    const char* pos = utf8.constData();
    const char* end = pos + utf8.size();
    while (pos < end) {
        auto cached = std::make_shared<CachedStatement>();
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(m_db, pos, int(end - pos), SQLITE_PREPARE_PERSISTENT, &cached->stmt, &tail);
        // An error thrown here discards the results gathered so far, while the statements already
        // run keep their effects.
        if (rc != SQLITE_OK)
            fail(rc, sql);
        // Only a text whose first statement reaches the end is cached, so the cache hit above
        // never stands for a batch.
        const bool wholeText = pos == utf8.constData() && onlyBlanks(tail, end);
        pos = tail;
        if (!cached->stmt)
            continue;  // only blanks or a comment
        if (wholeText)
            remember(sql, cached);
        // Every statement of a batch is bound from the same params.
        bind(cached->stmt, params, sql);
        results.append(step(cached->stmt, cached.get(), sql));
    }
    return results;
}

void SqliteEngine::begin()
{
    // IMMEDIATE takes the write lock at once: a deferred transaction that reads first can meet a
    // concurrent writer when it upgrades, and that failure does not wait for the busy time-out.
    execPlain("BEGIN IMMEDIATE");
}

void SqliteEngine::commit()
{
    execPlain("COMMIT");
}

void SqliteEngine::rollback()
{
    // Does nothing when no transaction is open, so it can be called after a failure whether or not
    // the transaction is still there.
    if (inTransaction())
        execPlain("ROLLBACK");
}

bool SqliteEngine::inTransaction() const
{
    // SQLite reports autocommit as nonzero outside an explicit transaction.
    return m_db && !sqlite3_get_autocommit(m_db);
}

}  // namespace db
