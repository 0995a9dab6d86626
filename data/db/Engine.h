#pragma once
// One database engine behind the connection: SQLite through its C API, or an ODBC data source.
// Engines take SQL texts as the suite writes them; any dialect translation is the engine's own job.

#include "data/db/DbTypes.h"

namespace db {

class Engine {
public:
    virtual ~Engine() = default;

    // Opens the target (a file path for SQLite, an ODBC connection string for ODBC).
    // Throws DbError(ConnectionFailed or Timeout) with a clear message.
    virtual void open(const QString& target, int connectTimeoutSeconds) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Runs a batch of one or more statements and returns one ResultSet per statement, in order.
    // timeoutSeconds <= 0 means no limit. Throws DbError; on ConnectionLost the engine is closed.
    virtual QVector<ResultSet> run(const QString& sql, const Params& params, int timeoutSeconds) = 0;
    // Runs a query and hands the rows of its first result with columns to the sink one at a time.
    // The default runs run() and hands over the values it gave.
    virtual void fetch(const QString& sql, const Params& params, int timeoutSeconds, RowSink& sink);

    // Prepares the text without running it. Throws DbError when it does not prepare (a syntax
    // error, a table or column that is not there). A text of several statements is refused.
    virtual PreparedStatement prepare(const QString& sql) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    // The catalogue or file the engine is connected to; empty when it cannot tell.
    virtual QString defaultDatabase() const = 0;
};

}  // namespace db
