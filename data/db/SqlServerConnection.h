#pragma once
// The suite keeps a SQL Server connection in its own text form
// ("Provider=SQLOLEDB;User ID=...;Password=...;Initial Catalog=...;Data Source=server\instance,port").
// On Linux the server is reached through FreeTDS's ODBC driver; this turns the one form into the other.

#include "data/db/ConnectionString.h"

namespace db {

// The FreeTDS ODBC connection string for the suite's connection string. The login time-out is not
// written into the text: the ODBC engine sets it on the connection when it opens.
// "Integrated Security" cannot be honoured on Linux; the user name and password are used as given.
QString sqlServerOdbcString(const ConnectionString& ado, int loginTimeoutSeconds);

}  // namespace db
