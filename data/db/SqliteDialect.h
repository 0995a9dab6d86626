#pragma once
// The suite writes its statements for SQL Server (T-SQL). The embedded SQLite engine runs the same
// texts after one translation step, and registers on each connection the server functions that
// SQLite lacks. The translation works on tokens: string literals, [bracketed] and "quoted" names
// and comments pass through untouched. T-SQL control flow (IF, DECLARE, EXEC) is not translated;
// the code that issues it has an SQLite branch of its own.

#include <QDateTime>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace db {

// The one text a date or date-time is stored as in the embedded file, so that equality and ranges
// hold whichever road wrote it (bound parameter, literal, dataset post, registered function):
// "yyyy-MM-dd" for a date and for a date-time at midnight, "yyyy-MM-dd HH:mm:ss" otherwise, with
// ".zzz" only when there are milliseconds. The date-only text is a prefix of every time of its day,
// so it sorts before them. Files written with "yyyy-MM-dd 00:00:00" are read as well and brought to
// this form once (normaliseStoredDates).
QString sqliteDateText(const QDate& value);
QString sqliteDateTimeText(const QDateTime& value);

// The text the embedded engine makes of a value it stores, which is what its LIKE and its CAST to
// text see: dates as above, times "HH:mm:ss", yes/no 1 or 0, whole numbers in digits, other numbers
// with 15 significant digits and always a decimal point ("2.0", "0.1", "1.0e+20"), text unchanged.
QString sqliteValueText(const QVariant& value);

// Rewrites midnight date-times stored as "yyyy-MM-dd 00:00:00[.000]" in the date and date-time
// columns of every table to the date-only text. Runs once per file: the file's user version records
// it. A file that cannot be written now (locked, read-only) is left as it is and tried at the next open.
void normaliseStoredDates(sqlite3* db);

// Rewrites one T-SQL batch for SQLite:
//   table hints WITH(NOLOCK), WITH (ROWLOCK, ...) and (NOLOCK)   dropped
//   SELECT [DISTINCT] TOP n / TOP (n) ...                         ... LIMIT n (statement or subquery end)
//   ISNULL(a, b)                                                  IFNULL(a, b)
//   LEFT(x, n)                                                    substr(x,1, n)
//   N'text'                                                       'text'
//   #mm/dd/yyyy#, #mm/dd/yyyy HH:MM[:SS[.zzz]]#                   the stored text below, quoted
//   @@IDENTITY, SCOPE_IDENTITY()                                  last_insert_rowid()
//   db..T, [db]..[T]                                              db.T (an attached database)
//   dbo.T                                                         T
// Everything else, whitespace included, is kept as written.
QString translateToSqlite(const QString& tsql);

// Registers GETDATE(), DATEVALUE(text) and TIMEVALUE(text) on the connection. They read the clock and
// the regional formats from Environment::current() and give the stored text above.
void registerSqliteFunctions(sqlite3* db);

}  // namespace db
