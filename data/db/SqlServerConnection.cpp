#include "data/db/SqlServerConnection.h"

#include <algorithm>

namespace db {

namespace {

// Where the server listens, from "server", "server\instance", "server,port" or "server\instance,port".
struct ServerAddress {
    QString host;
    QString instance;
    QString port;
};

bool meansThisMachine(const QString& host)
{
    return host.isEmpty() || host == QLatin1String(".") || host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0;
}

ServerAddress serverAddressOf(QString dataSource)
{
    dataSource = dataSource.trimmed();
    if (dataSource.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        dataSource = dataSource.mid(4);
    ServerAddress address;
    if (const qsizetype comma = dataSource.indexOf(QLatin1Char(',')); comma >= 0) {
        address.port = dataSource.mid(comma + 1).trimmed();
        dataSource.truncate(comma);
    }
    if (const qsizetype slash = dataSource.indexOf(QLatin1Char('\\')); slash >= 0) {
        address.instance = dataSource.mid(slash + 1).trimmed();
        dataSource.truncate(slash);
    }
    address.host = dataSource.trimmed();
    if (meansThisMachine(address.host))
        address.host = QStringLiteral("127.0.0.1");
    return address;
}

// The first of the keys the suite's texts use for the same thing.
QString firstValue(const ConnectionString& cs, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (cs.contains(QLatin1String(key)))
            return cs.value(QLatin1String(key));
    return {};
}

bool containsAny(const ConnectionString& cs, std::initializer_list<const char*> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&](const char* key) { return cs.contains(QLatin1String(key)); });
}

// FreeTDS refuses a port together with an instance name; a known port makes the instance lookup
// needless, so it wins.
void setServer(ConnectionString& odbc, const ServerAddress& address)
{
    if (!address.port.isEmpty()) {
        odbc.set(QStringLiteral("Server"), address.host);
        odbc.set(QStringLiteral("Port"), address.port);
    } else if (!address.instance.isEmpty()) {
        odbc.set(QStringLiteral("Server"), address.host + QLatin1Char('\\') + address.instance);
    } else {
        odbc.set(QStringLiteral("Server"), address.host);
    }
}

}  // namespace

// FreeTDS's "Timeout" key would also bound every statement that asks for no limit, so the login
// time-out is left to the connection attribute the engine sets.
QString sqlServerOdbcString(const ConnectionString& ado, int /*loginTimeoutSeconds*/)
{
    const std::initializer_list<const char*> userKeys = {"User ID", "UID", "User"};
    ConnectionString odbc;
    odbc.set(QStringLiteral("Driver"), QStringLiteral("FreeTDS"));
    setServer(odbc, serverAddressOf(firstValue(ado, {"Data Source", "Server", "Address", "Addr", "Network Address"})));
    if (const QString database = firstValue(ado, {"Initial Catalog", "Database"}); !database.isEmpty())
        odbc.set(QStringLiteral("Database"), database);
    if (containsAny(ado, userKeys)) {
        odbc.set(QStringLiteral("UID"), firstValue(ado, userKeys));
        odbc.set(QStringLiteral("PWD"), firstValue(ado, {"Password", "PWD"}));
    }
    // FreeTDS waits for a silent server only as long as the login time-out when the protocol version is explicit.
    odbc.set(QStringLiteral("TDS_Version"), QStringLiteral("7.4"));
    odbc.set(QStringLiteral("ClientCharset"), QStringLiteral("UTF-8"));
    return odbc.toString();
}

}  // namespace db
