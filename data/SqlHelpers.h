#pragma once
// The suite's ad-hoc SQL: run a statement or a query, test for rows, fetch one value. The helpers
// pick their scratch dataset of the session module, the time-out, and what a failure does (shown,
// logged, the user's action stopped, or silence).

#include <QDateTime>
#include <QString>
#include <exception>

class TDDSet;
namespace db {
class Connection;
class DataSet;
}  // namespace db

void RunSQL(const QString& sql, db::Connection* connection = nullptr);
void RunSQLQuiet(const QString& sql, db::Connection* connection = nullptr);
void RunLookupSQL(const QString& sql, db::Connection* connection = nullptr);
bool OpenSQL(const QString& sql, db::Connection* connection = nullptr);
bool OpenSQLInto(TDDSet*& dataSet, const QString& sql, db::Connection* connection = nullptr);
bool OpenDateSQL(const QString& sql);
bool SQLHasRows(const QString& sql);
void RunSQL2(const QString& sql);
void RunSQL3(const QString& sql);
void RunSQL5(const QString& sql);
void RunSQL6(const QString& sql);
// A new dataset owned by the caller, opened with a long time-out; errors reach the caller.
db::DataSet* NewOpenQuery(const QString& sql, db::Connection* connection = nullptr);
qint64 ExecNewQuery(const QString& sql, db::Connection* connection = nullptr);

void SQLLookup(const QString& sql, db::Connection* connection, QString& value);
QDateTime SQLLookupDate(const QString& sql, db::Connection* connection = nullptr);
int SQLLookupInt(const QString& sql);

// A lost or failed connection, by the error's kind (never by its words: a message may name a
// "Bağlantı" table or column).
bool isConnectionFailure(const std::exception& e);
// A statement that names a column its table does not have, by the error's kind.
bool isMissingColumn(const std::exception& e);

QString DatabaseNameOf(db::Connection* connection);
QString ServerNameOf();

QDate FirstDayOfMonth(const QDate& d);
QDate FirstDayOfYear(const QDate& d);
QDate LastDayOfYear(const QDate& d);
QDate LastDayOfMonth(const QDate& d);

// Logs the text (when logging is on) and shows it (when showing is on, which ends the action).
void ReportError(const QString& text);
// Appends the text to Errors/ErrorLog.Txt under the program folder.
void LogError(const QString& text);

// Seconds a report query may run: the "Raporlar" / "Zaman Asimi Suresi" setting.
int configuredQueryTimeout();
