/*
 * Every run or prepare logs its text to the shared log and throws the first scripted failure it
 * matches; otherwise run hands out the next scripted answer.
 */
#include "support/RecordingEngine.h"

QVector<db::ResultSet> RecordingEngine::run(const QString& sql, const db::Params& params, int)
{
    QString text = sql;
    // Parameters are appended as " {name=value}", so "SELECT 1" with a=2 records "SELECT 1 {a=2}".
    for (const auto& p : params)
        text += QStringLiteral(" {%1=%2}").arg(p.first, p.second.toString());
    m_log->statements << text;
    // Failures match the bare SQL, not the text with parameters, and the statement is already
    // logged when it throws.
    for (const auto& failure : m_log->failures)
        if (sql.contains(failure.first))
            throw failure.second;
    if (!m_log->answers.isEmpty())
        return m_log->answers.takeFirst();
    db::ResultSet done;
    done.rowsAffected = 1;
    return {done};
}

db::PreparedStatement RecordingEngine::prepare(const QString& sql)
{
    m_log->statements << QStringLiteral("PREPARE ") + sql;
    for (const auto& failure : m_log->failures)
        if (sql.contains(failure.first))
            throw failure.second;
    return {};
}

std::shared_ptr<RecordingEngine::Log> RecordingEngine::install(db::Connection& connection)
{
    auto log = std::make_shared<Log>();
    connection.engineFactory = [log] { return std::make_unique<RecordingEngine>(log); };
    return log;
}

db::ResultSet singleValue(const QString& column, const QVariant& value)
{
    db::ResultSet r;
    db::ColumnInfo c;
    c.name = column;
    r.columns << c;
    r.rows << QVector<QVariant>{value};
    return r;
}
