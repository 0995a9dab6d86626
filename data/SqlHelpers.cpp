/*
 * Runs the suite's ad-hoc SQL through scratch datasets of the installed session. When a caller
 * passes no connection, the session's company database is used. The scratch-dataset helpers
 * prepare their dataset (close, text, connection, time-out), then open it when the text reads as a
 * SELECT, or else execute the text as a statement. Each helper has its own failure rule: a lost
 * connection is closed quietly, other errors go to ReportError, ShowMsg or the status line, or are
 * swallowed. ReportError and LogError are where messages end; passwords are masked, and the text
 * is logged to an INI-style file and shown as the configuration table asks.
 */
#include "data/SqlHelpers.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/db/ConnectionString.h"
#include "platform/Translate.h"
#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "platform/IniFile.h"
#include "data/DataConfig.h"
#include "data/SessionLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using db::Connection;
using db::DbError;

namespace {

// Time-out of the two helpers whose result the caller owns, NewOpenQuery and ExecNewQuery; it is
// ten times the 300 the report setting defaults to.
constexpr int kLongQueryTimeout = 3000;

// A null connection means the session's company database; with no session installed,
// requireSession throws a DbError rather than returning null.
Connection* orSession(Connection* connection)
{
    return connection ? connection : requireSession().companyDatabase();
}

// Throws through requireSession when no session is installed, so every helper that uses a scratch
// dataset needs one.
TDDSet* scratch(ScratchSet which)
{
    return requireSession().scratchSet(which);
}

// A setting of the configuration table; its default when there is no session to ask.
QString setting(DataSetting id)
{
    // With no session, QueryTimeout gives its declared "300" and both error-handling switches give
    // "1".
    SessionLink* session = SessionLink::current();
    return session ? session->readSetting(settingEntry(id), QString()) : settingEntry(id).defaultValue();
}

QString sessionUser()
{
    const SessionLink* session = SessionLink::current();
    return session ? session->userCode() : QString();
}

// "SELECT" starting at character 1, 2 or 3 of the text as written.
bool startsAsQuery(const QString& sql)
{
    // The test is case-sensitive and runs on the untrimmed text. "  SELECT 1" (found at 2) is a
    // query. "select 1", a SELECT after three leading blanks, and "INSERT INTO T SELECT ..." all
    // run as statements.
    const int at = sql.indexOf(QLatin1String("SELECT"));
    return at >= 0 && at <= 2;
}

bool startsAsLookupQuery(const QString& sql)
{
    // Trims and upper-cases first, so "select x" and a SELECT after any leading white space count
    // as queries for RunLookupSQL.
    const int at = sql.trimmed().toUpper().indexOf(QLatin1String("SELECT"));
    return at >= 0 && at <= 2;
}

QString messageOf(const std::exception& e)
{
    // Prefers the DbError's own message over what() when the exception is one.
    if (const auto* dbError = dynamic_cast<const DbError*>(&e))
        return dbError->message();
    return QString::fromUtf8(e.what());
}

void prepare(TDDSet* dataSet, const QString& sql, Connection* connection, int timeout)
{
    // Closes first, so the previous result of this scratch dataset is dropped before its text and
    // connection change.
    dataSet->close();
    dataSet->setCommandText(sql);
    dataSet->setConnection(orSession(connection));
    dataSet->setCommandTimeout(timeout);
}

int timeoutWhenDatabaseNamed()
{
    // No database name in the connection settings gives -1 as the time-out; otherwise the
    // configured report time-out is used.
    return requireSession().configuredDatabaseName().isEmpty() ? -1 : configuredQueryTimeout();
}

// The query failure rule shared by the opening helpers: a lost connection is closed quietly so
// that the next use reconnects; anything else is reported.
void onQueryFailure(const std::exception& e, Connection* connection)
{
    if (isConnectionFailure(e)) {
        connection->close();
        return;
    }
    // Goes through ReportError, so whether it is logged, shown, and ends the action follows the
    // two error-handling settings.
    ReportError(Translate(QStringLiteral("Query Calismadi")) + QStringLiteral(" : ") + messageOf(e));
}

// Opens a prepared dataset: true when it has rows. Any failure but the silent abort goes to
// onFailure and counts as no rows.
template <typename OnFailure>
bool openOr(TDDSet* dataSet, OnFailure&& onFailure)
{
    // Only std::exception types reach onFailure; any other exception type passes on to the caller.
    try {
        dataSet->open();
        return !dataSet->isEmpty();
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception& e) {
        onFailure(e);
        return false;
    }
}

bool openReporting(TDDSet* dataSet, const QString& sql, Connection* connection, int timeout)
{
    WaitCursorScope cursor;
    prepare(dataSet, sql, connection, timeout);
    // The failure rule closes the effective connection, which is the session database when
    // connection is null.
    return openOr(dataSet, [&](const std::exception& e) { onQueryFailure(e, orSession(connection)); });
}

// Runs on the session's company database whatever the caller uses. Statements run without a catch,
// so their DbError reaches the caller. A failed query is only shown with ShowMsg and never closes
// the connection.
void runNumbered(TDDSet* dataSet, const QString& sql, int timeout)
{
    WaitCursorScope cursor;
    prepare(dataSet, sql, nullptr, timeout);
    if (!startsAsQuery(sql)) {
        orSession(nullptr)->execute(sql, {}, timeout);
        return;
    }
    openOr(dataSet, [](const std::exception& e) {
        ShowMsg(Translate(QStringLiteral("Query Calismadi")) + QStringLiteral(" : ") + messageOf(e));
    });
}

QString errorLogFolder()
{
    return QDir(Environment::current().programFolder).filePath(QStringLiteral("Errors"));
}

}  // namespace

bool isConnectionFailure(const std::exception& e)
{
    const auto* dbError = dynamic_cast<const DbError*>(&e);
    // Decided by DbError's own connection flag; any other exception type is never a connection
    // failure.
    return dbError && dbError->isConnectionError();
}

bool isMissingColumn(const std::exception& e)
{
    const auto* dbError = dynamic_cast<const DbError*>(&e);
    return dbError && dbError->kind() == db::ErrorKind::MissingColumn;
}

int configuredQueryTimeout()
{
    bool ok = false;
    const int value = setting(DataSetting::QueryTimeout).toInt(&ok);
    // A missing or non-numeric setting such as "abc" or "" gives 300. A numeric one is used as
    // stored, 0 included.
    return ok ? value : 300;
}

void RunSQL(const QString& sql, Connection* connection)
{
    WaitCursorScope cursor;
    // Read once and used for both the query path and the statement path.
    const int timeout = timeoutWhenDatabaseNamed();
    prepare(scratch(ScratchSet::Q), sql, connection, timeout);
    // Query rows stay in the Q scratch dataset for the caller to read; nothing tells the caller
    // whether it succeeded.
    if (startsAsQuery(sql)) {
        try {
            scratch(ScratchSet::Q)->open();
        } catch (const SilentAbort&) {
            throw;
        } catch (const std::exception& e) {
            onQueryFailure(e, orSession(connection));
        }
        return;
    }
    try {
        orSession(connection)->execute(sql, {}, timeout);
    } catch (const DbError& e) {
        ReportError(e.message() + QLatin1Char(' ') + sql);
    }
}

void RunSQLQuiet(const QString& sql, Connection* connection)
{
    WaitCursorScope cursor;
    try {
        // Preparation sits inside the try, so even a missing session is swallowed here; the
        // time-out is -1.
        prepare(scratch(ScratchSet::Q), sql, connection, -1);
        if (startsAsQuery(sql))
            scratch(ScratchSet::Q)->open();
        else
            orSession(connection)->execute(sql);
    } catch (const SilentAbort&) {
        throw;  // not a statement failure: the action is over and its message was shown
    } catch (const std::exception&) {
        // Work that may legitimately fail, such as a schema change already applied.
    }
}

void RunLookupSQL(const QString& sql, Connection* connection)
{
    WaitCursorScope cursor;
    prepare(scratch(ScratchSet::QL), sql, connection, -1);
    // Lookups use the QL dataset; text that is not a SELECT after trimming and upper-casing is
    // executed instead.
    if (!startsAsLookupQuery(sql)) {
        try {
            orSession(connection)->execute(sql);
        } catch (const DbError& e) {
            ReportError(e.message() + QLatin1Char(' ') + sql);
        }
        return;
    }
    openOr(scratch(ScratchSet::QL), [](const std::exception& e) {
        if (isConnectionFailure(e)) {
            // On a lost connection this closes the session's company database, whichever
            // connection the caller passed.
            requireSession().companyDatabase()->close();
            return;
        }
        const QString message = messageOf(e);
        ReportError(Translate(QStringLiteral("Query Calismadi")) + QStringLiteral(" : ") + message);
        ReportError(message);
    });
}

bool OpenSQL(const QString& sql, Connection* connection)
{
    // Rows stay in the QRapor scratch dataset; the result is true only when the query opened and
    // returned at least one row.
    return openReporting(scratch(ScratchSet::QRapor), sql, connection, -1);
}

bool OpenSQLInto(TDDSet*& dataSet, const QString& sql, Connection* connection)
{
    // A null pointer gets a new dataset parented to the session's dataset owner, written back to
    // the caller's variable, so later calls reuse it.
    if (!dataSet)
        dataSet = new TDDSet(requireSession().datasetOwner());
    WaitCursorScope cursor;
    // Uses the configured report time-out, unlike OpenSQL's -1.
    prepare(dataSet, sql, connection, configuredQueryTimeout());
    return openOr(dataSet, [dataSet](const std::exception& e) {
        // Every failure closes the dataset's connection, not only a lost one, and is then
        // reported.
        dataSet->connection()->close();
        ReportError(messageOf(e));
    });
}

bool OpenDateSQL(const QString& sql)
{
    // Works like OpenSQL but on its own scratch dataset, so a date query does not replace the
    // QRapor rows.
    return openReporting(scratch(ScratchSet::QRaporTarih), sql, nullptr, -1);
}

bool SQLHasRows(const QString& sql)
{
    WaitCursorScope cursor;
    // Shares QRapor with OpenSQL, so a call replaces rows an earlier OpenSQL left there.
    prepare(scratch(ScratchSet::QRapor), sql, nullptr, -1);
    try {
        scratch(ScratchSet::QRapor)->open();
        return !scratch(ScratchSet::QRapor)->isEmpty();
    } catch (const std::exception& e) {
        // Failures only reach the status line and count as no rows.
        DialogService::current().showStatus(messageOf(e));
        return false;
    }
}

void RunSQL2(const QString& sql)
{
    // RunSQL2 and RunSQL3 use the configured time-out, while RunSQL5 and RunSQL6 use -1. Each has
    // its own scratch dataset, so their results do not overwrite one another.
    runNumbered(scratch(ScratchSet::Q2), sql, configuredQueryTimeout());
}
void RunSQL3(const QString& sql)
{
    runNumbered(scratch(ScratchSet::Q3), sql, configuredQueryTimeout());
}
void RunSQL5(const QString& sql)
{
    runNumbered(scratch(ScratchSet::Q5), sql, -1);
}
void RunSQL6(const QString& sql)
{
    runNumbered(scratch(ScratchSet::Q6), sql, -1);
}

db::DataSet* NewOpenQuery(const QString& sql, Connection* connection)
{
    // Not a scratch dataset: it has no parent and the caller deletes it. If the open fails, it is
    // deleted here before the error is rethrown.
    auto* dataSet = new db::DataSet();
    dataSet->setConnection(orSession(connection));
    dataSet->setCommandText(sql);
    dataSet->setCommandTimeout(kLongQueryTimeout);
    try {
        dataSet->open();
    } catch (...) {
        delete dataSet;
        throw;
    }
    return dataSet;
}

qint64 ExecNewQuery(const QString& sql, Connection* connection)
{
    // Returns what execute returns; errors reach the caller unreported.
    return orSession(connection)->execute(sql, {}, kLongQueryTimeout);
}

namespace {

// Runs a lookup on qL and hands its first value to take; returns false when the lookup failed.
template <typename Take>
void lookup(const QString& sql, Connection* connection, Take&& take)
{
    // QL is closed before RunLookupSQL, so a failed or non-SELECT lookup leaves it inactive and no
    // earlier row is taken. It is closed again afterwards.
    TDDSet* q = scratch(ScratchSet::QL);
    q->setConnection(orSession(connection));
    q->close();
    RunLookupSQL(sql, connection);
    // Only the first field of the first row is taken; no rows or no fields leave the caller's
    // value as it was.
    if (q->isActive() && !q->isEmpty() && q->fieldCount() > 0)
        take(q->field(0));
    q->close();
}

}  // namespace

void SQLLookup(const QString& sql, Connection* connection, QString& value)
{
    // Cleared first, so a failure or an empty result gives an empty string.
    value.clear();
    try {
        lookup(sql, connection, [&](db::Field* f) { value = f->asString(); });
    } catch (const SilentAbort&) {
        throw;  // already reported, and the action is over
    } catch (const std::exception& e) {
        // Errors escaping the lookup itself, such as a missing session, are reported with the
        // database name and the SQL.
        ReportError(QStringLiteral("DB : ") + DatabaseNameOf(orSession(connection)) + QStringLiteral(" SQLLookup: ") + sql
                    + QLatin1Char(' ') + messageOf(e));
    }
}

QDateTime SQLLookupDate(const QString& sql, Connection* connection)
{
    QDateTime value;
    try {
        lookup(sql, connection, [&](db::Field* f) {
            // A text value is parsed as an ISO 8601 date-time, and unparseable text gives an
            // invalid QDateTime. Other types go through asDateTime. No row also leaves the value
            // invalid.
            value = f->value().typeId() == QMetaType::QString ? QDateTime::fromString(f->asString(), Qt::ISODate)
                                                              : f->asDateTime();
        });
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("SQLLookup: ") + sql + QLatin1Char(' ') + messageOf(e));
    }
    return value;
}

int SQLLookupInt(const QString& sql)
{
    int value = 0;
    try {
        // Always runs on the session's company database.
        lookup(sql, nullptr, [&](db::Field* f) { value = f->asInteger(); });
    } catch (const SilentAbort&) {
        // Unlike the other lookups, a SilentAbort is not rethrown here: it becomes 0 and the
        // caller goes on.
        return 0;  // the failure was shown by the lookup itself
    } catch (const std::exception& e) {
        ShowMsg(messageOf(e));
        return 0;
    }
    return value;
}

QString DatabaseNameOf(Connection* connection)
{
    // Empty for a null connection or one without a connection string.
    if (!connection || connection->connectionString().isEmpty())
        return QString();
    const db::ConnectionString cs = db::ConnectionString::parse(connection->connectionString());
    const QString catalog = cs.value(QStringLiteral("Initial Catalog"));
    if (!catalog.isEmpty())
        return catalog;
    // Without an Initial Catalog, the file name of Data Source is used. Backslashes become slashes
    // first so QFileInfo splits a Windows path on every platform: C:\Data\firm.db gives firm.db.
    QString source = cs.value(QStringLiteral("Data Source"));
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(source).fileName();
}

QString ServerNameOf()
{
    const TNovartaDB* db = sessionConnection();
    const QString text = db ? db->connectionString() : QString();
    // Found in the raw text, case-sensitively, rather than through ConnectionString.
    const int at = text.indexOf(QLatin1String("Data Source="));
    if (text.isEmpty() || at < 0)
        return QStringLiteral("No Database Selected");
    // 12 is the length of "Data Source="; the name runs to the next ';' or the end. For example,
    // "Data Source=SRV1;Initial Catalog=X" gives "SRV1".
    const int start = at + 12;
    const int end = text.indexOf(QLatin1Char(';'), start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

QDate FirstDayOfMonth(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}
QDate FirstDayOfYear(const QDate& d)
{
    return QDate(d.year(), 1, 1);
}
QDate LastDayOfYear(const QDate& d)
{
    return QDate(d.year(), 12, 31);
}
QDate LastDayOfMonth(const QDate& d)
{
    // daysInMonth gives the month's real length, for example 29 for a February of a leap year.
    return QDate(d.year(), d.month(), d.daysInMonth());
}

void ReportError(const QString& text)
{
    // No password of a connection string ever reaches the log or the screen.
    const QString safe = db::maskPasswords(text);
    // Logged before it is shown: showing ends the action, and the log must still get the line.
    if (setting(DataSetting::SaveErrorMessages) == QLatin1String("1"))
        LogError(safe);
    // Only the exact value "1" turns either switch on; both are read from the configuration table
    // on every report.
    if (setting(DataSetting::ShowErrorMessages) == QLatin1String("1"))
        ShowError(safe);
}

void LogError(const QString& text)
{
    const Environment& env = Environment::current();
    // The Errors folder is created on demand before each write.
    QDir().mkpath(errorLogFolder());
    const QString path = QDir(errorLogFolder()).filePath(QStringLiteral("ErrorLog.Txt"));
    const QDateTime now = env.now();
    const QString key = now.toString(env.timeFormat) + QStringLiteral(" : ") + sessionUser();
    // The text is masked again here, so direct callers of LogError keep passwords out too. The
    // section is the date and the key is the time plus the user code.
    if (IniFile(path).setValue(now.date().toString(env.shortDateFormat), key, db::maskPasswords(text)))
        return;
    QString movedName = now.date().toString(env.shortDateFormat) + QStringLiteral("ErrorLog.Txt");
    // When the write fails, the log is moved aside under a date-prefixed name; slashes of the date
    // format become dashes so they are not read as folders.
    movedName.replace(QLatin1Char('/'), QLatin1Char('-'));
    QFile::rename(path, QDir(errorLogFolder()).filePath(movedName));
}
