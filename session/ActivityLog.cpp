// The activity log's writers: short entries, long-statement entries and the transaction trace.

#include "session/ActivityLog.h"

#include "session/SessionConfig.h"
#include "session/SettingRead.h"

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "data/db/ConnectionString.h"
#include "platform/Translate.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "platform/ProgramIdentity.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "session/TFSDM.h"

#include <QRegularExpression>
#include <QUuid>
#include <utility>

namespace {

struct StatementTrace {
    QString remembered;  // statement text seen last by LongStatementStarted
    // Trace rows waiting for the end of the transaction (embedded engine only, see writeTrace).
    QStringList pendingTrace;
};

StatementTrace& trace()
{
    return sessionPart<StatementTrace>();
}

QString timeText()
{
    return Environment::current().now().toString(Environment::current().timeFormat);
}

QString todayLiteral(const db::Connection& connection)
{
    return connection.dialect().dateLiteral(Environment::current().today());
}

// Runs one log statement; a failure is shown as information with the given prefix, never thrown.
bool runLogStatement(db::Connection* connection, const QString& sql, const QString& failurePrefix)
{
    try {
        connection->execute(sql);
        return true;
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception& e) {
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        ShowMsg(failurePrefix + (dbError ? dbError->message() : QString::fromUtf8(e.what())));
        return false;
    }
}

// The setup database's tables: named through the database on SQL Server as the suite writes them;
// the embedded setup file is opened directly, so its tables need no prefix.
QString setupTable(const db::SqlDialect& dialect, const QString& table)
{
    return dialect.attachesSetupDatabase() ? table : QStringLiteral("ZUVAZUZADI..") + table;
}

const QRegularExpression& passwordColumn()
{
    static const QRegularExpression re(QStringLiteral(R"(SIFRE|PASSWORD)"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

// "column = value" of a password column, in SET lists and conditions alike.
QString maskAssignments(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral(R"((\[?\b\w*(?:SIFRE|PASSWORD)\w*\]?\s*=\s*)(?!\*\*\*)(N?'(?:[^']|'')*'|[^\s,;)]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    out.replace(re, QStringLiteral("\\1'***'"));
    return out;
}

// Spans of the comma-separated items of a parenthesised list starting after `from`, up to the
// closing parenthesis; quotes and nested parentheses are kept whole.
QVector<QPair<int, int>> listItems(const QString& text, int from)
{
    QVector<QPair<int, int>> items;
    int depth = 0, start = from;
    bool quoted = false;
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && depth > 0) {
            --depth;
        } else if ((c == QLatin1Char(',') && depth == 0) || c == QLatin1Char(')')) {
            items.append({start, i});
            if (c == QLatin1Char(')'))
                return items;
            start = i + 1;
        }
    }
    return {};  // no closing parenthesis: not a list this code understands
}

// The values of password columns in "INSERT INTO T (columns) VALUES (values)".
QString maskInsertValues(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral(R"(INSERT\s+INTO\s+[^(]+\(([^)]*)\)\s*VALUES\s*\()"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    if (!m.hasMatch())
        return sql;
    const QStringList columns = m.captured(1).split(QLatin1Char(','));
    const QVector<QPair<int, int>> values = listItems(sql, m.capturedEnd(0));
    if (values.size() != columns.size())
        return sql;
    QString out = sql;
    for (int i = int(values.size()) - 1; i >= 0; --i)  // from the end, so earlier spans keep their place
        if (columns.at(i).contains(passwordColumn()))
            out.replace(values[i].first, values[i].second - values[i].first, QStringLiteral("'***'"));
    return out;
}

const QString kTraceFailure = QStringLiteral("Transaction Log Kaydedilemedi; ");

// On the embedded engine the company connection's open transaction holds the write lock of the
// attached setup file too, so the trace is kept in memory and written once the transaction has ended.
// A server takes the rows at once, so that a transaction that never ends still shows its statements.
bool writeTrace(TFSDM& session, const QString& sql)
{
    if (session.DB->dialect().attachesSetupDatabase() && session.DB->inTransaction()) {
        trace().pendingTrace << sql;
        return true;
    }
    return runLogStatement(session.DBSetup, sql, kTraceFailure);
}

void flushTrace(TFSDM& session)
{
    const QStringList rows = std::exchange(trace().pendingTrace, {});
    for (const QString& sql : rows)
        if (!runLogStatement(session.DBSetup, sql, kTraceFailure))
            return;  // one message is enough
}

}  // namespace

void WriteLog(const QString& table, const QString& record, const QString& operation, const QString& content)
{
    TNovartaDB* c = FSDM->DB;
    QString text = content;
    text.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    const QString user = FSDM->User.left(5) + QLatin1Char('(') + Environment::current().computerName.left(8) + QLatin1Char(')');
    QString sql;
    try {
        sql = QStringLiteral("INSERT INTO LOG (TARIH,SAAT,[TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK) VALUES  (") + todayLiteral(*c)
            + QLatin1Char(',') + QuotedSQL(timeText()) + QLatin1Char(',') + QuotedSQL(table) + QLatin1Char(',') + QuotedSQL(user)
            + QLatin1Char(',') + QuotedSQL(operation.left(25)) + QLatin1Char(',') + QuotedSQL(record) + QLatin1Char(',')
            + QuotedSQL(text.left(100)) + QLatin1Char(')');
        c->execute(sql);
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception& e) {
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        ShowMsg((dbError ? dbError->message() : QString::fromUtf8(e.what())) + QStringLiteral(" (") + MaskSecrets(sql)
                + QLatin1Char(')'));
    }
}

bool IsLongStatement(qint64 elapsedMs, int thresholdSeconds)
{
    return elapsedMs > qint64(thresholdSeconds) * 1000;
}

void LongStatementStarted(const QString& sql)
{
    trace().remembered = sql;
}

void LongStatementCompleted(TFSDM& session, const QString& sql, qint64 elapsedMs)
{
    if (!sessionSettings().LongSqlLogActive || sql.contains(QLatin1String("INSERT INTO LOG")))
        return;
    if (!IsLongStatement(elapsedMs, sessionSettings().LongSqlThresholdSeconds) || sql != trace().remembered)
        return;
    // Masked before the quotes change: a password value ends at the statement's own quote.
    QString text = MaskSecrets(sql);
    text.replace(QLatin1Char('\''), QLatin1Char('"'));
    db::Connection* c = session.DBSetup;
    const QString insert = QStringLiteral("INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1) VALUES (")
        + todayLiteral(*c) + QLatin1Char(',') + QuotedSQL(timeText()) + QLatin1Char(',')
        + QuotedSQL(session.DB->eUserCode.left(15)) + QLatin1Char(',') + QuotedSQL(QStringLiteral("SQLTEST")) + QLatin1Char(',')
        + QuotedSQL(QStringLiteral("UZUNZAMAN")) + QStringLiteral(",0,")
        + QuotedSQL(QStringLiteral("Sure (sn): ") + QString::number(double(elapsedMs) / 1000.0)) + QLatin1Char(',')
        + QuotedSQL(text) + QLatin1Char(')');
    runLogStatement(c, insert,
                    Translate(QStringLiteral("SQL Loga Kaydedilemedi")) + QStringLiteral("; ") + insert + QLatin1Char('\r'));
}

QString MaskSecrets(const QString& sql)
{
    return maskInsertValues(maskAssignments(db::maskPasswords(sql)));
}

void TraceTransactionBegun(TFSDM& session)
{
    if (!session.SessionStarted)
        return;
    if (!configOn(SessionSetting::TransactionLog))
        return;
    session.TransLogId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The setup connection may not be open yet; the company connection tells where it will go.
    const db::SqlDialect& dialect = session.DB->dialect();
    // The start time is stored too: a trace row without it cannot be read against the statements.
    const QString sql = QStringLiteral("INSERT INTO ") + setupTable(dialect, QStringLiteral("TRANSACTION_LOG"))
        + QStringLiteral(" (UUID,PROGRAM,KULLANICI,BILGISAYAR,BASLANGIC) VALUES (") + QuotedSQL(session.TransLogId)
        + QLatin1Char(',') + QuotedSQL(applicationTitle()) + QLatin1Char(',') + QuotedSQL(session.User) + QLatin1Char(',')
        + QuotedSQL(Environment::current().computerName) + QLatin1Char(',')
        + dialect.dateTimeLiteral(Environment::current().now()) + QLatin1Char(')');
    trace().pendingTrace.clear();
    session.StartedTramsLog = writeTrace(session, sql);
}

void TraceStatement(TFSDM& session, const QString& sql)
{
    if (!session.StartedTramsLog)
        return;
    const QString insert = QStringLiteral("INSERT INTO TRANSACTION_SQLS (UUID,SQL,SAAT) VALUES (")
        + QuotedSQL(QLatin1Char('{') + session.TransLogId + QLatin1Char('}')) + QLatin1Char(',') + QuotedSQL(MaskSecrets(sql))
        + QLatin1Char(',') + session.DB->dialect().dateTimeLiteral(Environment::current().now()) + QLatin1Char(')');
    // One message is enough: a trace that cannot be written stops for this transaction instead of
    // putting a dialog in front of every statement.
    if (!writeTrace(session, insert))
        session.StartedTramsLog = false;
}

void TraceTransactionEnded(TFSDM& session, bool committed)
{
    if (!session.StartedTramsLog)
        return;
    session.StartedTramsLog = false;
    // The connection reports a failed commit or rollback by throwing before this event, so an ended
    // transaction carries no error lines here.
    const QString sql = QStringLiteral("UPDATE TRANSACTION_LOG SET BITIS = %1, SONUC = %2, SONUC_LOG = %3 WHERE UUID = %4 ")
                            .arg(session.DB->dialect().dateTimeLiteral(Environment::current().now()),
                                 QuotedSQL(committed ? QStringLiteral("Commit") : QStringLiteral("Rollback")),
                                 QuotedSQL(QString()), QuotedSQL(session.TransLogId));
    trace().pendingTrace << sql;
    flushTrace(session);
}
