/*
 * Prepares a session over an SQLite file for one test. It sets identity, config cache and
 * connection parameters before creating the TFSDM, then creates the given tables and counts each
 * statement the connection runs afterwards.
 */
#include "support/SessionFixture.h"

#include "data/TNovartaDB.h"
#include "session/ConfigCache.h"
#include "session/ConnectionParams.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "order_board/StartUp.h"
#include "session/TFSDM.h"

#include <QCoreApplication>

SessionFixture::SessionFixture(const QStringList& createTables, bool fullDatabase)
{
    setOrderBoardIdentity();
    ConfigCacheClear();
    sessionState().config.KeepParamsInMemory = true;
    connectionParams().CompanyConnString = connectionString();
    if (!fullDatabase) {
        // An existing file with only the tables the test needs: the session then creates nothing.
        TNovartaDB seed;
        seed.setConnectionString(connectionString());
        seed.execute(
            QStringLiteral("CREATE TABLE CONFIG (CONFIGID INTEGER PRIMARY KEY AUTOINCREMENT, PROGNAME NVARCHAR(50) "
                           "COLLATE NOCASE, SECTIONSTR NVARCHAR(200) COLLATE NOCASE, KEYNAME NVARCHAR(200) COLLATE "
                           "NOCASE, VALUESTR NVARCHAR(200) COLLATE NOCASE, TYPES SMALLINT, ALTERNATIVES NVARCHAR(255))"));
    }
    session = new TFSDM(QCoreApplication::instance());
    for (const QString& sql : createTables)
        db().execute(sql);
    // Connected after the given tables are created, so m_statements counts only the statements the
    // test itself causes.
    QObject::connect(&db(), &db::Connection::willExecute, [this] { ++m_statements; });
}

SessionFixture::~SessionFixture()
{
    // The session has the application as parent, which would otherwise keep it alive past the
    // test; deleting it here also detaches it from that parent.
    delete session;
    // The next test starts from the values a new process has.
    resetSessionState();
}

TNovartaDB& SessionFixture::db() const
{
    return *session->DB;
}

QString SessionFixture::connectionString() const
{
    // The same string feeds both the seed connection and the session's company connection
    // parameter, so both use one file.
    return QStringLiteral("Provider=SQLite;Data Source=") + databaseFile();
}
