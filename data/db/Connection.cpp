/*
 * Holds one database connection and picks its engine from the connection string. A SQL Server
 * dialect or a Driver/DSN string goes through ODBC, and a SQLite or Jet provider opens a file
 * resolved against the program folder. Every statement path goes through tracked, which opens on
 * demand, emits willExecute and then executeComplete with the elapsed milliseconds and any error
 * text. When an error reports a lost connection, the engine is dropped so that the next call
 * reconnects. An engine is kept in m_engine only after it opens.
 */
#include "data/db/Connection.h"

#include "data/db/ConnectionString.h"
#include "data/db/OdbcEngine.h"
#include "data/db/SqlServerConnection.h"
#include "data/db/SqliteEngine.h"
#include "platform/Environment.h"
#include "platform/LogCategories.h"

#include <QDir>

namespace db {

namespace {

bool startsWith(const QString& text, const char* prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool isSqliteProvider(const QString& provider)
{
    // A Jet OLE DB provider name is also routed to SQLite, so its Data Source opens as a SQLite
    // file.
    return startsWith(provider, "SQLite") || startsWith(provider, "Microsoft.Jet.OLEDB");
}

}  // namespace

// Backslashes become slashes before the absolute-path test; for example data\db.sqlite becomes
// <program folder>/data/db.sqlite. An empty Data Source stays empty, and createEngine refuses it.
QString sqliteFileOf(const QString& connectionString)
{
    QString file = ConnectionString::parse(connectionString).value(QStringLiteral("Data Source"));
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (file.isEmpty() || QDir::isAbsolutePath(file))
        return file;
    return QDir(Environment::current().programFolder).filePath(file);
}

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection() = default;

void Connection::setConnectionString(const QString& text)
{
    // The same text keeps an open connection. A new text closes it, so the next use opens against
    // the new string.
    if (text == m_connectionString)
        return;
    close();
    m_connectionString = text;
}

std::unique_ptr<Engine> Connection::createEngine(QString& target) const
{
    const ConnectionString cs = ConnectionString::parse(m_connectionString);
    const QString provider = cs.value(QStringLiteral("Provider"));
    // The dialect is checked before the provider, so a SQL Server string goes to ODBC whatever its
    // Provider says.
    if (dialectKindOf(m_connectionString) == DialectKind::SqlServer) {
        target = sqlServerOdbcString(cs, m_connectionTimeout);
        return std::make_unique<OdbcEngine>();
    }
    if (isSqliteProvider(provider)) {
        target = sqliteFileOf(m_connectionString);
        if (target.isEmpty())
            throw DbError(ErrorKind::ConnectionFailed, QStringLiteral("Bağlantı cümlesinde veritabanı dosyası yok"));
        return std::make_unique<SqliteEngine>();
    }
    if (cs.contains(QStringLiteral("Driver")) || cs.contains(QStringLiteral("DSN"))) {
        ConnectionString odbc = cs;
        odbc.remove(QStringLiteral("Provider"));
        target = odbc.toString();
        return std::make_unique<OdbcEngine>();
    }
    throw DbError(ErrorKind::ConnectionFailed,
                  m_connectionString.trimmed().isEmpty() ? QStringLiteral("Bağlantı cümlesi boş")
                                                         : QStringLiteral("Bilinmeyen veritabanı sağlayıcısı: %1").arg(provider));
}

void Connection::open()
{
    if (isConnected())
        return;
    emit beforeConnect(this);
    QString target;
    // When engineFactory is set it replaces createEngine, and target stays empty. If open fails,
    // the engine dies with this local and m_engine is untouched.
    std::unique_ptr<Engine> engine = engineFactory ? engineFactory() : createEngine(target);
    try {
        engine->open(target, m_connectionTimeout);
    } catch (const DbError& e) {
        // maskPasswords keeps connection-string passwords out of the log.
        qCWarning(lcDb).noquote() << objectName() << "could not connect:" << maskPasswords(e.message());
        throw;
    }
    qCDebug(lcDb).noquote() << objectName() << "connected";
    m_engine = std::move(engine);
    emit afterConnect(this);
}

void Connection::close()
{
    // afterDisconnect is emitted only when an engine was actually held.
    if (!m_engine)
        return;
    m_engine->close();
    m_engine.reset();
    emit afterDisconnect(this);
}

bool Connection::isConnected() const
{
    return m_engine && m_engine->isOpen();
}

void Connection::onEngineError(const DbError& error)
{
    // A broken connection is dropped so that the next use reconnects through beforeConnect.
    if (error.kind() == ErrorKind::ConnectionLost) {
        qCWarning(lcDb).noquote() << objectName() << "connection lost:" << maskPasswords(error.message());
        close();
    }
}

template <typename Body>
auto Connection::tracked(const QString& sql, Body&& body)
{
    open();
    emit willExecute(sql);
    const QDateTime started = Environment::current().now();
    try {
        auto done = [&] { emit executeComplete(sql, started.msecsTo(Environment::current().now()), QString()); };
        // fetch's body returns nothing, so the void branch is needed. An empty error text marks
        // success and is sent only after body returns.
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            done();
        } else {
            auto results = body();
            done();
            return results;
        }
    } catch (const DbError& e) {
        emit executeComplete(sql, started.msecsTo(Environment::current().now()), e.message());
        onEngineError(e);
        throw;
    }
}

QVector<ResultSet> Connection::runTracked(const QString& sql, const Params& params, int timeoutSeconds)
{
    // A negative timeout means the connection's command timeout; zero or more is passed as it is.
    const int timeout = timeoutSeconds < 0 ? m_commandTimeout : timeoutSeconds;
    return tracked(sql, [&] { return m_engine->run(sql, params, timeout); });
}

void Connection::fetch(const QString& sql, const Params& params, int timeoutSeconds, RowSink& sink)
{
    const int timeout = timeoutSeconds < 0 ? m_commandTimeout : timeoutSeconds;
    tracked(sql, [&] { m_engine->fetch(sql, params, timeout, sink); });
}

PreparedStatement Connection::prepare(const QString& sql)
{
    return tracked(sql, [&] { return m_engine->prepare(sql); });
}

qint64 Connection::execute(const QString& sql, const Params& params, int timeoutSeconds)
{
    // Adds the counts of the result sets that report one and stays -1 when none does. For example,
    // counts -1, 2 and 3 give 5.
    qint64 affected = -1;
    for (const ResultSet& r : runTracked(sql, params, timeoutSeconds))
        if (r.rowsAffected >= 0)
            affected = std::max<qint64>(affected, 0) + r.rowsAffected;
    return affected;
}

QVector<ResultSet> Connection::runBatch(const QString& sql, const Params& params, int timeoutSeconds)
{
    return runTracked(sql, params, timeoutSeconds);
}

ResultSet Connection::query(const QString& sql, const Params& params, int timeoutSeconds)
{
    // Returns the first result set that has columns, or an empty ResultSet when none has.
    for (ResultSet& r : runTracked(sql, params, timeoutSeconds))
        if (r.hasColumns())
            return std::move(r);
    return {};
}

void Connection::beginTrans()
{
    // beginTrans opens on demand, while commitTrans refuses a closed connection instead of
    // reopening it.
    open();
    m_engine->begin();
    emit beginTransComplete();
}

void Connection::commitTrans()
{
    if (!isConnected())
        throw DbError(ErrorKind::ConnectionLost, QStringLiteral("Veritabanı bağlantısı kapalı"));
    try {
        m_engine->commit();
    } catch (const DbError& e) {
        // A commit that fails with a lost connection also drops the engine.
        onEngineError(e);
        throw;
    }
    emit commitTransComplete();
}

void Connection::rollbackTrans()
{
    if (!isConnected())
        return;  // a lost connection has rolled back already
    m_engine->rollback();
    emit rollbackTransComplete();
}

bool Connection::inTransaction() const
{
    return isConnected() && m_engine->inTransaction();
}

QString Connection::defaultDatabase() const
{
    return isConnected() ? m_engine->defaultDatabase() : QString();
}

}  // namespace db
