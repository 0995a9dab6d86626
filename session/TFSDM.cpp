#include "session/TFSDM.h"

#include "data/TDDSet.h"
#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "data/schema/DesktopDatabase.h"
#include "session/ConnectionParams.h"

#include <QDir>
#include <QFileInfo>

TFSDM* FSDM = nullptr;

TFSDM::TFSDM(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FSDM"));
    FSDM = this;
    DB = makeConnection("DB");
    DBSetup = makeConnection("DBSetup");
    DBAutoLog = makeConnection("DBAutoLog");
    DBEnt = makeConnection("DBEnt");
    ADODB = makeConnection("ADODB");
    dbNOVARTA = makeConnection("dbNOVARTA");
    connect(DB, &db::Connection::beforeConnect, this, &TFSDM::DBBeforeConnect);
    connect(DB, &db::Connection::afterConnect, this, &TFSDM::DBAfterConnect);
    connect(DBSetup, &db::Connection::beforeConnect, this, &TFSDM::DBSetupBeforeConnect);
    connect(DBAutoLog, &db::Connection::beforeConnect, this, &TFSDM::DBAutoLogBeforeConnect);

    q = makeScratch("q");
    qL = makeScratch("qL");
    qRapor = makeScratch("qRapor");
    qRaporTarih = makeScratch("qRaporTarih");
    q2 = makeScratch("q2");
    q3 = makeScratch("q3");
    q5 = makeScratch("q5");
    q6 = makeScratch("q6");
    qConfig = makeScratch("qConfig");
}

TFSDM::~TFSDM()
{
    DB->close();
    if (FSDM == this)
        FSDM = nullptr;
}

TNovartaDB* TFSDM::makeConnection(const char* name)
{
    auto* connection = new TNovartaDB(this);
    connection->setObjectName(QLatin1String(name));
    return connection;
}

TDDSet* TFSDM::makeScratch(const char* name)
{
    auto* dataSet = new TDDSet(this);
    dataSet->setObjectName(QLatin1String(name));
    dataSet->setConnection(DB);
    return dataSet;
}

void TFSDM::DBBeforeConnect()
{
    if (!CompanyConnString.isEmpty()) {
        DB->setConnectionString(CompanyConnString);
    } else {
        ReadConnectionParams();
        if (!SetConnString(DB, DatabaseOverride.isEmpty() ? DatabaseName : DatabaseOverride))
            reportMissingConnectionSettings();
    }
    prepareDesktopDatabaseFile();
}

// A missing embedded database is a new installation only before the first connection: a file that
// goes away later (a share unmounted, a disk swapped) must not come back as an empty database
// while the kitchen works.
void TFSDM::prepareDesktopDatabaseFile()
{
    if (!desktopDatabaseMissing(*DB))
        return;
    const QString file = db::sqliteFileOf(DB->connectionString());
    if (m_connectedOnce)
        throw db::DbError(db::ErrorKind::ConnectionFailed, QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(file));
    QDir().mkpath(QFileInfo(file).absolutePath());
    m_createDesktopDatabase = true;
}

void TFSDM::DBAfterConnect()
{
    m_connectedOnce = true;
    if (DB->isSqlServer())
        return;
    // A new embedded database gets its tables before anything else touches it.
    if (m_createDesktopDatabase) {
        m_createDesktopDatabase = false;
        createDesktopDatabase(*DB);
    }
    attachSetupDatabase(*DB);
}

void TFSDM::DBSetupBeforeConnect()
{
    if (SQLServerMode)
        SetConnString(DBSetup, QStringLiteral("ZUVAZUZADI"));
    else
        DBSetup->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=")
                                     + setupDatabaseFile(db::sqliteFileOf(DB->connectionString())));
}

void TFSDM::DBAutoLogBeforeConnect()
{
    DBAutoLog->setConnectionString(DB->connectionString());
    SetConnString(DBAutoLog, QStringLiteral("AUTOLOG"));
}
