#pragma once
// The engine for a database reached through an ODBC driver: SQL Server through FreeTDS in the field,
// SQLite's ODBC driver in the tests. Statement texts reach the driver unchanged, except that named
// parameters ":NAME" become "?" markers, so the server sees the suite's own T-SQL.

#include "data/db/Engine.h"

#include <QStringList>
#include <memory>

namespace db {

// A statement text with its named parameters turned into "?" markers, and the names in marker order
// (a name used twice appears twice). Text inside string literals, quoted or bracketed names and
// comments is left alone, and so is "::".
struct PositionalSql {
    QString text;
    QStringList names;
};
PositionalSql toPositionalParameters(const QString& sql);

// The kind of a driver diagnostic, from its SQLSTATE and message text.
ErrorKind odbcErrorKind(const QString& sqlState, const QString& message);

class OdbcEngine final : public Engine {
public:
    OdbcEngine();
    ~OdbcEngine() override;

    // target is a complete ODBC connection string.
    void open(const QString& target, int connectTimeoutSeconds) override;
    void close() override;
    bool isOpen() const override;
    QVector<ResultSet> run(const QString& sql, const Params& params, int timeoutSeconds) override;
    PreparedStatement prepare(const QString& sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_inTransaction; }
    QString defaultDatabase() const override;

private:
    class Connection;

    Connection& connection() const;
    bool connectionDead() const;
    void endTransaction(short completion);
    template <typename Work>
    auto closingWhenLost(Work&& work);

    std::unique_ptr<Connection> m_connection;
    bool m_inTransaction = false;
};

}  // namespace db
