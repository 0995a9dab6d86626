#include "data/db/SqliteEngine.h"

#include "data/db/SqliteDialect.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <sqlite3.h>

namespace db {

struct SqliteEngine::CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    QVector<ColumnInfo> columns;
    bool described = false;
    int prepareCount = 0;  // re-preparations seen when described; a schema change re-prepares
    ~CachedStatement() { sqlite3_finalize(stmt); }
};

namespace {

constexpr int kStatementCacheLimit = 64;

QElapsedTimer& monotonic()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

int declaredSize(const QString& decl)
{
    const int open = decl.indexOf(QLatin1Char('('));
    if (open < 0)
        return 0;
    const int close = decl.indexOf(QLatin1Char(')'), open);
    return decl.mid(open + 1, close - open - 1).section(QLatin1Char(','), 0, 0).trimmed().toInt();
}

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
    switch (storage) {
    case SQLITE_INTEGER: return FieldKind::LargeInt;
    case SQLITE_FLOAT: return FieldKind::Float;
    case SQLITE_BLOB: return FieldKind::Blob;
    default: return FieldKind::WideMemo;
    }
}

QString columnText(sqlite3_stmt* stmt, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                             sqlite3_column_bytes(stmt, i));
}

int digits(const QString& text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const int d = text.at(i).digitValue();
        if (d < 0)
            return -1;
        value = value * 10 + d;
    }
    return value;
}

// "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" as the engine stores it; read by position because the board
// converts every time of every line at each refresh.
QDateTime parseDateTime(const QString& text)
{
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return QDateTime::fromString(text, Qt::ISODateWithMs);
    const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
    if (text.size() < 16)
        return QDateTime(date, QTime(0, 0));
    const int seconds = text.size() >= 19 ? digits(text, 17, 2) : 0;
    const int msecs = text.size() >= 23 && text.at(19) == QLatin1Char('.') ? digits(text, 20, 3) : 0;
    return QDateTime(date, QTime(digits(text, 11, 2), digits(text, 14, 2), seconds, msecs));
}

QVariant readValue(sqlite3_stmt* stmt, int i, FieldKind kind)
{
    const int storage = sqlite3_column_type(stmt, i);
    if (storage == SQLITE_NULL)
        return {};
    switch (kind) {
    case FieldKind::Boolean:
        return storage == SQLITE_TEXT ? QVariant(columnText(stmt, i).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                                                 || columnText(stmt, i) == QLatin1String("1"))
                                      : QVariant(sqlite3_column_int64(stmt, i) != 0);
    case FieldKind::SmallInt:
    case FieldKind::Word:
    case FieldKind::Integer:
    case FieldKind::AutoInc:
        return sqlite3_column_int(stmt, i);
    case FieldKind::LargeInt:
        return qint64(sqlite3_column_int64(stmt, i));
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
    case FieldKind::FMTBCD:
        return sqlite3_column_double(stmt, i);
    case FieldKind::DateTime:
        return storage == SQLITE_TEXT ? QVariant(parseDateTime(columnText(stmt, i))) : QVariant();
    case FieldKind::Date:
        return QDate::fromString(columnText(stmt, i).left(10), Qt::ISODate);
    case FieldKind::Time:
        return QTime::fromString(columnText(stmt, i).right(8), Qt::ISODate);
    case FieldKind::Blob:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i));
    default:
        return columnText(stmt, i);
    }
}

ErrorKind errorKindOf(int extended)
{
    switch (extended) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        return ErrorKind::PrimaryKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return ErrorKind::ForeignKey;
    case SQLITE_CONSTRAINT_NOTNULL:
        return ErrorKind::NotNull;
    default:
        break;
    }
    switch (extended & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ErrorKind::Busy;
    case SQLITE_INTERRUPT:
        return ErrorKind::Timeout;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return ErrorKind::ConnectionLost;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return ErrorKind::ConnectionFailed;
    default:
        return ErrorKind::Other;
    }
}

// Dates and times are stored as ISO text, which sorts and compares correctly.
QString sqliteText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v.toString();
    }
}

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

int SqliteEngine::progress(void* self)
{
    const auto* engine = static_cast<SqliteEngine*>(self);
    return engine->m_deadlineMs > 0 && monotonic().elapsed() > engine->m_deadlineMs ? 1 : 0;
}

void SqliteEngine::open(const QString& path, int /*connectTimeoutSeconds*/)
{
    close();
    m_path = path;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        close();
        throw DbError(ErrorKind::ConnectionFailed,
                      QStringLiteral("Veritabanı dosyası açılamadı (%1): %2").arg(path, message));
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    sqlite3_progress_handler(m_db, 1000, &SqliteEngine::progress, this);
    registerSqliteFunctions(m_db);
    try {
        // Reading the journal mode is the first real access: a file that is no database fails here.
        execPlain("PRAGMA journal_mode=WAL");
        execPlain("PRAGMA synchronous=NORMAL");
    } catch (const DbError& e) {
        close();
        throw DbError(ErrorKind::ConnectionFailed,
                      QStringLiteral("Veritabanı dosyası açılamadı (%1): %2").arg(path, e.message()));
    }
}

void SqliteEngine::close()
{
    m_cache.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void SqliteEngine::execPlain(const char* sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw DbError(errorKindOf(sqlite3_extended_errcode(m_db)), message, QString::fromUtf8(sql));
    }
}

void SqliteEngine::fail(int rc, const QString& sql)
{
    const int extended = m_db ? sqlite3_extended_errcode(m_db) : rc;
    QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    ErrorKind kind = errorKindOf(extended);
    if (kind == ErrorKind::Other && message.contains(QLatin1String("syntax error")))
        kind = ErrorKind::Syntax;
    if (kind == ErrorKind::Timeout)
        message = QStringLiteral("Sorgu zaman aşımına uğradı: %1").arg(message);
    throw DbError(kind, message, sql);
}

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
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(stmt, i, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, i, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray utf8 = sqliteText(v).toUtf8();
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
        if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(stmt, i), table, origin, nullptr,
                                          nullptr, &notNull, &primaryKey, &autoIncrement)
            == SQLITE_OK) {
            c.nullable = !notNull;
            c.primaryKey = primaryKey != 0;
            c.autoIncrement = autoIncrement != 0;
        }
        if (c.autoIncrement) {
            c.kind = FieldKind::AutoInc;
            c.readOnly = true;
        }
    }
    return columns;
}
}  // namespace

ResultSet SqliteEngine::step(sqlite3_stmt* stmt, CachedStatement* cached, const QString& text)
{
    ResultSet result;
    int columnCount = -1;
    QVector<QVariant> row;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            sqlite3_reset(stmt);
            fail(rc, text);
        }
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
            result.columns = cached->columns;
        }
        if (rc == SQLITE_DONE)
            break;
        row.resize(columnCount);
        for (int i = 0; i < columnCount; ++i) {
            ColumnInfo& c = result.columns[i];
            if (c.kind == FieldKind::Unknown && sqlite3_column_type(stmt, i) != SQLITE_NULL)
                c.kind = kindFromStorage(sqlite3_column_type(stmt, i));
            row[i] = readValue(stmt, i, c.kind);
        }
        result.rows.append(row);
    }
    if (columnCount == 0) {
        result.columns.clear();
        result.rowsAffected = sqlite3_changes64(m_db);
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return result;
}

QVector<ResultSet> SqliteEngine::run(const QString& sql, const Params& params, int timeoutSeconds)
{
    if (!m_db)
        throw DbError(ErrorKind::ConnectionLost, QStringLiteral("Veritabanı bağlantısı kapalı"), sql);
    // The cache is keyed by the text as the caller wrote it: a repeated statement is neither
    // translated nor prepared again.
    if (auto hit = m_cache.find(sql); hit != m_cache.end()) {
        m_deadlineMs = timeoutSeconds > 0 ? monotonic().elapsed() + qint64(timeoutSeconds) * 1000 : 0;
        const auto clearDeadline = qScopeGuard([this] { m_deadlineMs = 0; });
        std::shared_ptr<CachedStatement> cached = hit.value();
        bind(cached->stmt, params, sql);
        return {step(cached->stmt, cached.get(), sql)};
    }
    const QByteArray utf8 = translateToSqlite(sql).toUtf8();
    m_deadlineMs = timeoutSeconds > 0 ? monotonic().elapsed() + qint64(timeoutSeconds) * 1000 : 0;
    const auto clearDeadline = qScopeGuard([this] { m_deadlineMs = 0; });

    QVector<ResultSet> results;
    const char* pos = utf8.constData();
    const char* end = pos + utf8.size();
    while (pos < end) {
        auto cached = std::make_shared<CachedStatement>();
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(m_db, pos, int(end - pos), SQLITE_PREPARE_PERSISTENT, &cached->stmt, &tail);
        if (rc != SQLITE_OK)
            fail(rc, sql);
        const bool wholeText = pos == utf8.constData() && onlyBlanks(tail, end);
        pos = tail;
        if (!cached->stmt)
            continue;  // only blanks or a comment
        if (wholeText) {
            if (m_cache.size() >= kStatementCacheLimit)
                m_cache.clear();
            m_cache.insert(sql, cached);
        }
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
    if (inTransaction())
        execPlain("ROLLBACK");
}

bool SqliteEngine::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

}  // namespace db
