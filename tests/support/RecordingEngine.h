#pragma once
// An engine that records every text it is given and answers from a script: how tests check the
// exact SQL Server statements without a server.

#include "data/db/Connection.h"
#include "data/db/Engine.h"

#include <QQueue>
#include <QStringList>
#include <memory>

class RecordingEngine final : public db::Engine {
public:
    struct Log {
        QStringList statements;
        // Results handed out in order, one queue entry per run() call; an empty queue answers with
        // one statement result of one affected row.
        QList<QVector<db::ResultSet>> answers;
        // Texts containing one of these fail with the mapped error.
        QVector<QPair<QString, db::DbError>> failures;
    };

    explicit RecordingEngine(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    void open(const QString&, int) override { m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QVector<db::ResultSet> run(const QString& sql, const db::Params& params, int) override;
    // Recorded as "PREPARE " + the text; answers with no columns, or fails as run() would.
    db::PreparedStatement prepare(const QString& sql) override;
    void begin() override
    {
        m_inTransaction = true;
        m_log->statements << "BEGIN";
    }
    void commit() override
    {
        m_inTransaction = false;
        m_log->statements << "COMMIT";
    }
    void rollback() override
    {
        m_inTransaction = false;
        m_log->statements << "ROLLBACK";
    }
    bool inTransaction() const override { return m_inTransaction; }
    QString defaultDatabase() const override { return QStringLiteral("OTEL"); }

    // Puts a recording engine behind the connection and gives the shared log.
    static std::shared_ptr<Log> install(db::Connection& connection);

private:
    std::shared_ptr<Log> m_log;
    bool m_open = false;
    bool m_inTransaction = false;
};

// A one-column result for scripted answers.
db::ResultSet singleValue(const QString& column, const QVariant& value);
