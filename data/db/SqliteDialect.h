#pragma once
// The suite writes its statements for SQL Server (T-SQL). The embedded SQLite engine runs the same
// texts after one translation step, and registers on each connection the server functions that
// SQLite lacks. The translation works on tokens: string literals, [bracketed] and "quoted" names
// and comments pass through untouched. T-SQL control flow (IF, DECLARE, EXEC) is not translated;
// the code that issues it has an SQLite branch of its own.

#include <QString>

struct sqlite3;

namespace db {

// Rewrites one T-SQL batch for SQLite:
//   table hints WITH(NOLOCK), WITH (ROWLOCK, ...) and (NOLOCK)   dropped
//   SELECT [DISTINCT] TOP n / TOP (n) ...                         ... LIMIT n (statement or subquery end)
//   ISNULL(a, b)                                                  IFNULL(a, b)
//   LEFT(x, n)                                                    substr(x,1, n)
//   N'text'                                                       'text'
//   #mm/dd/yyyy#, #mm/dd/yyyy HH:MM[:SS]#                         'yyyy-mm-dd', 'yyyy-mm-dd HH:MM:SS'
//   @@IDENTITY, SCOPE_IDENTITY()                                  last_insert_rowid()
//   db..T, [db]..[T]                                              db.T (an attached database)
//   dbo.T                                                         T
// Everything else, whitespace included, is kept as written.
QString translateToSqlite(const QString& tsql);

// Registers GETDATE(), DATEVALUE(text) and TIMEVALUE(text) on the connection. They read the clock and
// the regional formats from Environment::current() and give ISO text, the form dates are stored in.
void registerSqliteFunctions(sqlite3* db);

}  // namespace db
