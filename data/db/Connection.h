#pragma once
// A database connection: the suite's connection string, time-outs, transactions and the events
// that the session module listens to. The engine behind it is chosen from the connection string
// when it opens: "Provider=SQLOLEDB..." is SQL Server over ODBC, "Provider=SQLite" (or the old
// desktop provider) is an SQLite file, "Driver=..."/"DSN=..." is any ODBC data source.

#include "data/db/DbTypes.h"
#include "data/db/SqlDialect.h"

#include <QObject>
#include <functional>
#include <memory>

namespace db {

class Engine;

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    QString connectionString() const { return m_connectionString; }
    void setConnectionString(const QString& text);  // closes an open connection first

    int commandTimeout() const { return m_commandTimeout; }  // seconds, 0 = no limit
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }
    int connectionTimeout() const { return m_connectionTimeout; }
    void setConnectionTimeout(int seconds) { m_connectionTimeout = seconds; }

    // The dialect of the connection string (it needs no open connection): SQL Server when the string
    // names its provider, else the embedded dialect.
    const SqlDialect& dialect() const { return SqlDialect::forConnectionString(m_connectionString); }

    // Opens on first use as well; the before-connect handlers may still set the connection string.
    void open();
    void close();
    bool isConnected() const;
    void setConnected(bool on) { on ? open() : close(); }

    // Runs a statement text and returns the rows affected (-1 when the engine cannot tell).
    qint64 execute(const QString& sql, const Params& params = {}, int timeoutSeconds = -1);
    // Runs a batch and returns every result, in order.
    QVector<ResultSet> runBatch(const QString& sql, const Params& params = {}, int timeoutSeconds = -1);
    // The first result that has columns (an empty set when none has).
    ResultSet query(const QString& sql, const Params& params = {}, int timeoutSeconds = -1);
    // The rows of the first result with columns, handed to the sink one at a time.
    void fetch(const QString& sql, const Params& params, int timeoutSeconds, RowSink& sink);

    // Prepares a statement without running it (see Engine::prepare).
    PreparedStatement prepare(const QString& sql);

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;

    QString defaultDatabase() const;
    Engine* engine() const { return m_engine.get(); }

    // Replaces the engine the connection string would choose (tests record SQL Server texts so).
    std::function<std::unique_ptr<Engine>()> engineFactory;

signals:
    void beforeConnect(db::Connection* connection);
    void afterConnect(db::Connection* connection);
    void afterDisconnect(db::Connection* connection);
    void willExecute(const QString& sql);
    // elapsedMs is measured with the environment's clock; error is empty on success.
    void executeComplete(const QString& sql, qint64 elapsedMs, const QString& error);
    void beginTransComplete();
    void commitTransComplete();
    void rollbackTransComplete();

private:
    QVector<ResultSet> runTracked(const QString& sql, const Params& params, int timeoutSeconds);
    template <typename Body>
    auto tracked(const QString& sql, Body&& body);
    std::unique_ptr<Engine> createEngine(QString& target) const;
    void onEngineError(const DbError& error);

    QString m_connectionString;
    int m_commandTimeout = 30;
    int m_connectionTimeout = 15;
    std::unique_ptr<Engine> m_engine;
};

// Where an SQLite connection string's file lies: "Data Source" with "\" read as "/", relative
// paths under the program folder.
QString sqliteFileOf(const QString& connectionString);

}  // namespace db
