// The session module: connections and their handlers, the session's datasets, and the start-up
// that makes sure the framework's objects exist and loads the process-wide settings.

#include "session/TFSDM.h"

#include "session/SettingRead.h"

#include "platform/LogCategories.h"

#include "data/SqlHelpers.h"
#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/db/ConnectionString.h"
#include "data/schema/DesktopDatabase.h"
#include "data/schema/SchemaAssurance.h"
#include "data/schema/SchemaDdl.h"
#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "session/ActivityLog.h"
#include "session/BranchCheckList.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "session/ConnectionParams.h"
#include "session/DatabaseChooser.h"
#include "session/LocalParams.h"
#include "platform/ProgramIdentity.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"

#include <QDir>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <type_traits>

// The process's session module. The constructor sets it and the destructor clears it only if it
// still points at that module. The free procedures at the end of this file reach the connections
// and datasets through it.
TFSDM* FSDM = nullptr;

namespace {

// The stop message of EnsureLanguageTables when the LANGCODE table is absent.
const QString kMissingLanguageTables = QStringLiteral("Tablo bulunamadı önce genel bakımı çalıştırınız.");

// A server message may quote the connection string: its password never reaches the screen.
QString failureText(const std::exception& e)
{
    // Only a db::DbError carries its own message text; any other exception gives what(), read as
    // UTF-8. Both go through maskPasswords.
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    return db::maskPasswords(dbError ? dbError->message() : QString::fromUtf8(e.what()));
}

QString programPath(const QString& relative)
{
    // Resolved against the environment's program folder, not the working directory.
    return QDir(Environment::current().programFolder).filePath(relative);
}

// Dates come back as date values from SQL Server and as ISO text from the embedded engine.
QDate dateOf(const QVariant& value)
{
    // left(10) keeps the date part of an ISO date-time text; any other value is converted through
    // QDateTime.
    if (value.typeId() == QMetaType::QString)
        return QDate::fromString(value.toString().left(10), Qt::ISODate);
    return value.toDateTime().date();
}

// The first IPv4 address of the machine, preferring one that is not loopback. Read from the
// interfaces rather than a name lookup, which may block on a badly configured resolver.
QString firstIPv4Address()
{
    QString loopback;
    // Addresses are checked in the order the interfaces list them, and non-IPv4 addresses are
    // skipped.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        if (!address.isLoopback())
            return address.toString();
        // A loopback address is only remembered. The last one seen is returned when no other IPv4
        // address exists, and an empty string when there is no IPv4 address at all.
        loopback = address.toString();
    }
    return loopback;
}

// Rate columns of DOVIZISL by rate type; a type outside this list names no column.
QString rateColumnOf(const QString& rateType)
{
    // KUR1 to KUR4 are columns of their own name; KUR5 to KUR7 map to other DOVIZISL columns.
    static const QHash<QString, QString> columns = {
        {"KUR1", "KUR1"},       {"KUR2", "KUR2"},     {"KUR3", "KUR3"},      {"KUR4", "KUR4"},
        {"KUR5", "MBDOVSATIS"}, {"KUR6", "MBEFALIS"}, {"KUR7", "MBEFSATIS"},
    };
    // Example: " kur5 " is trimmed and upper-cased to "KUR5" and gives "MBDOVSATIS"; "KUR8" gives
    // an empty string.
    return columns.value(rateType.trimmed().toUpper());
}

void seedLanguageCodes(db::Connection& setup, const QString& table)
{
    // Seeds only an empty table: one existing row skips every insert, so a partly filled table is
    // not completed. A query that returns no row reads as a count of 0.
    if (setup.query(QStringLiteral("SELECT COUNT(*) FROM ") + table).rows.value(0).value(0).toInt() > 0)
        return;
    // Each pair gives LANGCODE (first) and LANGNAME (second), both quoted through QuotedSQL.
    for (const auto& language : languageCodes())
        setup.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (LANGCODE,LANGNAME) VALUES (")
                      + QuotedSQL(language.first) + QLatin1Char(',') + QuotedSQL(language.second) + QLatin1Char(')'));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction: objects only, no database

TFSDM::TFSDM(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FSDM"));
    // Set before anything else, and set again by every later module, which then takes the global
    // over.
    FSDM = this;
    // Registered as the session link too; the destructor removes it only if it is still the one
    // installed.
    SessionLink::install(this);
    // The connections are children of this object, so Qt deletes them with it.
    DB = makeConnection("DB");
    DBSetup = makeConnection("DBSetup");
    DBAutoLog = makeConnection("DBAutoLog");
    DBEnt = makeConnection("DBEnt");
    ADODB = makeConnection("ADODB");
    dbNOVARTA = makeConnection("dbNOVARTA");

    // DB must already exist here, because makeScratch binds every scratch dataset to DB.
    q = makeScratch("q");
    qL = makeScratch("qL");
    qRapor = makeScratch("qRapor");
    qRaporTarih = makeScratch("qRaporTarih");
    q2 = makeScratch("q2");
    q3 = makeScratch("q3");
    q5 = makeScratch("q5");
    q6 = makeScratch("q6");
    qConfig = makeScratch("qConfig");
    // Table datasets need DB and DBSetup, and the handlers are connected last, once every
    // connection exists.
    createTableDatasets();
    connectHandlers();
}

TFSDM::~TFSDM()
{
    // Only DB is closed explicitly; the other connections go with their Qt parent.
    DataModuleDestroy();
    // A later module that has taken over FSDM keeps it.
    if (FSDM == this)
        FSDM = nullptr;
    if (SessionLink::current() == this)
        SessionLink::install(nullptr);
}

void TFSDM::DataModuleDestroy()
{
    DB->close();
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

TDDSet* TFSDM::makeTable(const char* name, const char* table, TNovartaDB* connection)
{
    // A table dataset starts as a scratch one on DB and is then moved to the given connection.
    TDDSet* dataSet = makeScratch(name);
    dataSet->setConnection(connection);
    dataSet->eTableName = QLatin1String(table);
    return dataSet;
}

// Each level lists the children of the current row of the level above, ordered by name.
TDDSet* TFSDM::makeLocation(const char* name, int level, TDDSet* parent)
{
    TDDSet* dataSet = makeTable(name, "LOCATIONS", DBSetup);
    // The level travels in Tag: LocationOnNewRecord writes it into REFTYPE, and ForeignCheck looks
    // for rows of REFTYPE Tag+1.
    dataSet->setProperty("Tag", level);
    dataSet->eOrder = QStringLiteral("NAME");
    if (parent) {
        // A child level shows the rows whose REFID equals the ID of the current parent row.
        dataSet->eMasterDetayFilter = QStringLiteral("REFID=:ID");
        dataSet->setMasterSource(parent);
    }
    dataSet->onNewRecord = [this](db::DataSet& d) { LocationOnNewRecord(d); };
    // Only levels 1 to 3 refuse a delete that would leave sub-records; the level 4 and 5 datasets
    // get no beforeDelete here.
    if (level <= 3)
        dataSet->beforeDelete = [this](db::DataSet& d) { ForeignCheck(d); };
    return dataSet;
}

void TFSDM::createTableDatasets()
{
    // tUser and tLU_User are two separate datasets over the same USER table.
    tUser = makeTable("tUser", "USER", DB);
    tLU_User = makeTable("tLU_User", "USER", DB);
    tUserD = makeTable("tUserD", "USERD", DB);
    // tUserD is filtered by the :KODU parameter, so it shows one user's rows.
    tUserD->eFilter = QStringLiteral("KODU = :KODU");
    tLog = makeTable("tLog", "LOG", DB);
    tMesaj = makeTable("tMesaj", "MESAJ", DB);
    // A new MESAJ row starts with the current user as sender, the current time, and OKUNDU 0.
    tMesaj->onNewRecord = [this](db::DataSet& d) {
        d.fieldByName(QStringLiteral("GONDEREN"))->setValue(User);
        d.fieldByName(QStringLiteral("TARIH"))->setValue(Environment::current().now());
        d.fieldByName(QStringLiteral("OKUNDU"))->setValue(0);
    };
    tRehber = makeTable("tRehber", "REHBER", DB);
    tDoviz = makeTable("tDoviz", "DOVIZ", DB);
    tDoviz->afterOpen = [this](db::DataSet&) {
        // Only an unfiltered, unlinked open that comes back empty is seeded. A filtered open that
        // finds nothing says nothing about the whole table.
        if (!tDoviz->isEmpty() || !tDoviz->eFilter.isEmpty() || !tDoviz->eMasterDetayFilter.isEmpty())
            return;
        // Four rows are appended and posted one at a time, each with only KODU set.
        for (const char* code : {"TL", "USD", "EURO", "GBP"}) {
            tDoviz->append();
            tDoviz->fieldByName(QStringLiteral("KODU"))->setValue(QLatin1String(code));
            tDoviz->post();
        }
    };
    const auto rateDate = [](db::DataSet& d) {
        // A new rate row is dated at midnight of the program date, not the clock date.
        d.fieldByName(QStringLiteral("TARIH"))->setValue(QDateTime(ProgramDate(), QTime()));
    };
    // Both DOVIZISL datasets get the same master link to tDoviz and the same new-row date. Each
    // one's name is picked by which pointer is being filled.
    for (TDDSet** rates : {&tDovizD, &tKurGir}) {
        *rates = makeTable(rates == &tDovizD ? "tDovizD" : "tKurGir", "DOVIZISL", DB);
        (*rates)->eMasterDetayFilter = QStringLiteral("KODU=:KODU");
        (*rates)->setMasterSource(tDoviz);
        (*rates)->onNewRecord = rateDate;
    }
    tKonfig = makeTable("tKonfig", "CONFIG", DB);
    tCONFIG = makeTable("tCONFIG", "CONFIG", DB);
    // "1=0" matches no row, so opening tCONFIG fetches nothing.
    tCONFIG->eFilter = QStringLiteral("1=0");
    tPtarih = makeTable("tPtarih", "PTARIH", DB);
    tSube = makeTable("tSube", "SUBELER", DB);
    // The branch check list is rebuilt from SUBELER after every open of tSube.
    tSube->afterOpen = [](db::DataSet& branches) { refillBranchCheckList(branches); };
    tFaaliyetPlan = makeTable("tFaaliyetPlan", "FAALIYET_PLAN", DB);
    tHesapKod = makeTable("tHesapKod", "MUH_HESAP", DB);
    TSAYACLAR = makeTable("TSAYACLAR", "SAYACLAR", DB);
    TSAYACLAR->eFilter = QStringLiteral("1=0");
    TTBL_NOTLAR = makeTable("TTBL_NOTLAR", "TBL_NOTLAR", DB);
    TTBL_NOTLAR->eFilter = QStringLiteral("1=0");
    TFORMLAR = makeTable("TFORMLAR", "FORMLAR", DB);
    TFORMLAR->setProperty("Tag", 0);
    TFORMLAR->beforeDelete = [this](db::DataSet& d) { ForeignCheck(d); };
    tSehir = makeTable("tSehir", "SEHIR", DB);
    tLangCode = makeTable("tLangCode", "LANGCODE", DBSetup);
    tSIRKETLER = makeTable("tSIRKETLER", "SIRKETLER", DBSetup);
    tSIRKETLER->beforeOpen = [this](db::DataSet&) {
        // The filter is rebuilt before every open: companies with no MODUL, or those of this
        // program's ModuleNo.
        tSIRKETLER->eFilter = QStringLiteral("MODUL IS NULL OR MODUL=") + QString::number(programIdentity().ModuleNo);
    };
    TSABITLER = makeTable("TSABITLER", "OPTIONS", DBSetup);
    TILLER = makeTable("TILLER", "CITIES", DBSetup);

    TULKE = makeLocation("TULKE", 1, nullptr);
    // The top level has no master; countries are the rows with REFID null or -1.
    TULKE->eFilter = QStringLiteral("REFID IS NULL OR REFID=-1");
    TSEHIRLER = makeLocation("TSEHIRLER", 2, TULKE);
    TILCE = makeLocation("TILCE", 3, TSEHIRLER);
    TMAHALLE = makeLocation("TMAHALLE", 4, TILCE);
    // Neighbourhoods and districts both hang under TILCE and are told apart only by REFTYPE 4 and
    // 5.
    TMAHALLE->eFilter = QStringLiteral("REFTYPE=4");
    TSEMT = makeLocation("TSEMT", 5, TILCE);
    TSEMT->eFilter = QStringLiteral("REFTYPE=5");
    TDESIGNES = makeTable("TDESIGNES", "DESIGNES", DBSetup);
    // Tag 0 makes a new DESIGNES row REFTYPE 0, and makes its delete check look for LOCATIONS rows
    // of REFTYPE 1 whose REFID is its ID.
    TDESIGNES->setProperty("Tag", 0);
    TDESIGNES->onNewRecord = [this](db::DataSet& d) { LocationOnNewRecord(d); };
    TDESIGNES->beforeDelete = [this](db::DataSet& d) { ForeignCheck(d); };
}

void TFSDM::connectHandlers()
{
    // DB gets six handlers: connection, statement tracing and the three transaction ends. ADODB
    // gets none.
    connect(DB, &db::Connection::beforeConnect, this, &TFSDM::DBBeforeConnect);
    connect(DB, &db::Connection::afterConnect, this, &TFSDM::DBAfterConnect);
    connect(DB, &db::Connection::willExecute, this, &TFSDM::DBWillExecute);
    connect(DB, &db::Connection::beginTransComplete, this, &TFSDM::DBBeginTransComplete);
    connect(DB, &db::Connection::commitTransComplete, this, &TFSDM::DBCommitTransComplete);
    connect(DB, &db::Connection::rollbackTransComplete, this, &TFSDM::DBRollbackTransComplete);
    connect(DBSetup, &db::Connection::beforeConnect, this, &TFSDM::DBSetupBeforeConnect);
    connect(DBSetup, &db::Connection::willExecute, this, &TFSDM::DBSetupWillExecute);
    connect(DBSetup, &db::Connection::executeComplete, this, &TFSDM::DBSetupExecuteComplete);
    connect(DBAutoLog, &db::Connection::beforeConnect, this, &TFSDM::DBAutoLogBeforeConnect);
    connect(DBEnt, &db::Connection::beforeConnect, this, &TFSDM::DBEntBeforeConnect);
    connect(DBEnt, &db::Connection::afterConnect, this, &TFSDM::DBEntAfterConnect);
    connect(dbNOVARTA, &db::Connection::beforeConnect, this, &TFSDM::dbNOVARTABeforeConnect);
}

// ---------------------------------------------------------------------------------------------
// Connection handlers

void TFSDM::DBBeforeConnect()
{
    // A company connection string set beforehand wins; otherwise the settings are read, and the
    // override, when set, names the database instead of DatabaseName.
    if (!connectionParams().CompanyConnString.isEmpty()) {
        DB->setConnectionString(connectionParams().CompanyConnString);
    } else {
        ReadConnectionParams();
        if (!SetConnString(DB,
                           connectionParams().DatabaseOverride.isEmpty() ? connectionParams().DatabaseName
                                                                         : connectionParams().DatabaseOverride)) {
            // A new station chooses its database here; the settings it wrote are read again.
            if (databaseChoiceInProgress())
                throw db::DbError(db::ErrorKind::ConnectionFailed, QStringLiteral("Veritabanı henüz seçilmedi"));
            // Without an installed chooser the missing settings are reported first.
            if (!hasDatabaseChooser())
                reportMissingConnectionSettings();
            // A cancelled choice calls abortSilently; runStep and ensureLogView catch SilentAbort
            // without showing a second message.
            if (!chooseDatabase())
                abortSilently();
            ReadConnectionParams();
            // Settings still unusable after a choice are reported; no second choice is offered.
            if (!SetConnString(DB,
                               connectionParams().DatabaseOverride.isEmpty() ? connectionParams().DatabaseName
                                                                             : connectionParams().DatabaseOverride))
                reportMissingConnectionSettings();
        }
    }
    // Runs on every connect, reconnects included.
    prepareDesktopDatabaseFile();
}

// A missing embedded database is a new installation only before the first connection: a file that
// goes away later (a share unmounted, a disk swapped) must not come back as an empty database
// while the kitchen works.
void TFSDM::prepareDesktopDatabaseFile()
{
    // An empty file name means the dialect names no database file, and then no check is made.
    const QString file = DB->dialect().databaseFile(DB->connectionString());
    if (m_connectedOnce && !file.isEmpty() && !QFileInfo::exists(file))
        throw db::DbError(db::ErrorKind::ConnectionFailed, QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(file));
    // Worked out again on every connect, and used once by DBAfterConnect.
    m_createDesktopDatabase = desktopDatabaseMissing(*DB);
}

void TFSDM::DBAfterConnect()
{
    // From the first successful connect on, a missing database file is an error and not a new
    // installation.
    m_connectedOnce = true;
    // The SQL literal helpers follow the company connection's dialect.
    useLiteralsOf(DB->dialect());
    // A server dialect stops here: nothing is created or attached.
    if (!DB->dialect().attachesSetupDatabase())
        return;
    // A new embedded database gets its tables before anything else touches it.
    if (m_createDesktopDatabase) {
        m_createDesktopDatabase = false;
        createDesktopDatabase(*DB);
    }
    // A SQLite attachment belongs to one open connection, so the setup database is attached again
    // after every connect.
    attachSetupDatabase(*DB);
}

void TFSDM::DBSetupBeforeConnect()
{
    // The setup database lives where the company database does, so the company connection decides.
    DB->open();
    const db::SqlDialect& dialect = DB->dialect();
    // Embedded: DBSetup is a separate SQLite connection to the setup file beside the company file.
    // Server: the database name is the literal passed to SetConnString.
    if (dialect.attachesSetupDatabase())
        DBSetup->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=")
                                     + setupDatabaseFile(dialect.databaseFile(DB->connectionString())));
    else
        SetConnString(DBSetup, QStringLiteral("ZUVAZUZADI"));
}

void TFSDM::DBAutoLogBeforeConnect()
{
    // Starts from DB's connection string before SetConnString applies the AUTOLOG database name.
    DBAutoLog->setConnectionString(DB->connectionString());
    SetConnString(DBAutoLog, QStringLiteral("AUTOLOG"));
}

void TFSDM::dbNOVARTABeforeConnect()
{
    prepareCentralServerConnection(dbNOVARTA);
}

void TFSDM::DBEntBeforeConnect()
{
    bool isNumber = false;
    // The branch comes from DB's eSUBEID and has to read as a number.
    const int branch = DB->eSUBEID.toInt(&isNumber);
    if (!isNumber)
        ShowErrorStop(QStringLiteral("Kullanıcı Şubesi Belirlenmemiş ! Ent DB Açılamaz."));
    QString connectionString;
    // Example: branch 5 gives "SUBEID=05". The connection string is SUBELER's HOTELCONNSTR for
    // that branch, copied into branch without a check.
    SQLLookup(QStringLiteral("SELECT HOTELCONNSTR FROM SUBELER WHERE SUBEID=0") + QString::number(branch), DB, connectionString);
    DBEnt->setConnectionString(connectionString);
}

void TFSDM::DBEntAfterConnect()
{
    // These three run on every connect of DBEnt, also when the columns are already there.
    RunSQLQuiet(QStringLiteral("ALTER TABLE DEPGGMUH ADD FHESAPID INT"), DBEnt);
    RunSQLQuiet(QStringLiteral("ALTER TABLE FATISL ADD MASMERID INT"), DBEnt);
    RunSQLQuiet(QStringLiteral("ALTER TABLE PANDEPTGG ADD FHESAPID INT"), DBEnt);
}

void TFSDM::DBSetupWillExecute(const QString& sql)
{
    LongStatementStarted(sql);
}

void TFSDM::DBSetupExecuteComplete(const QString& sql, qint64 elapsedMs, const QString& error)
{
    // The error text is not used, so a failed statement is timed like one that succeeded.
    Q_UNUSED(error);
    LongStatementCompleted(*this, sql, elapsedMs);
}

void TFSDM::DBBeginTransComplete()
{
    TraceTransactionBegun(*this);
}

void TFSDM::DBCommitTransComplete()
{
    // Commit passes true and rollback false to the same trace call.
    TraceTransactionEnded(*this, true);
}

void TFSDM::DBRollbackTransComplete()
{
    TraceTransactionEnded(*this, false);
}

// Only DB's statements are traced here; DBSetup's go to the long-statement timing instead.
void TFSDM::DBWillExecute(const QString& sql)
{
    TraceStatement(*this, sql);
}

// ---------------------------------------------------------------------------------------------
// Start-up

template <typename Step>
void TFSDM::runStep(Step&& step)
{
    // A failing step is logged and shown, and start-up goes on with the next step.
    try {
        step();
    } catch (const SilentAbort&) {
        // its message has been shown
    } catch (const std::exception& e) {
        qCWarning(lcSession).noquote() << "start-up step failed:" << failureText(e);
        ShowMsg(failureText(e));
    }
}

QString TFSDM::setting(SessionSetting id, const QString& fill)
{
    // The default is the setting's own row default.
    return settingOr(id, settingEntry(id).defaultValue(), fill);
}

QString TFSDM::settingOr(SessionSetting id, const QString& def, const QString& fill)
{
    // Until ensureLogView reaches the database, or when it fails, every setting is its default and
    // CONFIG is neither read nor written.
    return m_databaseReachable ? configOr(settingEntry(id), def, fill) : def;
}

int TFSDM::settingInt(SessionSetting id)
{
    const int def = settingEntry(id).defaultValue().toInt();
    bool ok = false;
    // Example: " 5 " gives 5; "x" or an empty value gives the row default's number.
    const int value = setting(id).trimmed().toInt(&ok);
    return ok ? value : def;
}

bool TFSDM::settingOn(SessionSetting id)
{
    // Only exactly "1" is on; "1 " with a space or "true" is off.
    return setting(id) == QLatin1String("1");
}

void TFSDM::readSettings(std::initializer_list<SettingRead> rows)
{
    // Rows are read in the given order, each with the read that fits its target's type, and the
    // result is written through the pointer.
    for (const SettingRead& row : rows) {
        std::visit(
            [&](auto target) {
                using Target = decltype(target);
                if constexpr (std::is_same_v<Target, QString*>)
                    *target = setting(row.id);
                else if constexpr (std::is_same_v<Target, bool*>)
                    *target = settingOn(row.id);
                else if constexpr (std::is_same_v<Target, int*>)
                    *target = settingInt(row.id);
                else
                    setting(row.id);  // read only so that the key is created and memorised
            },
            row.target);
    }
}

void TFSDM::DataModuleCreate()
{
    // m_databaseReachable is cleared before any other step, so a second start-up starts
    // unreachable too.
    setFixedValues();
    ReadConnectionParams();
    // The first database access. Every later step that touches the database depends on the
    // reachability it sets.
    ensureLogView();
    readMachineIdentity();
    readOutputSettings();
    // The program date is read, or seeded, only once the database has answered.
    if (m_databaseReachable)
        runStep([] { ProgramDate(); });
    seedCurrencies();
    // Must come before findComponentTranslation and GorunumuAyarla, which read LangForeign and
    // CurrentLang.
    setLanguage();
    ensureFolders();
    readReportAndListSettings();
    // Tabbed on "1"; an empty stored value counts as "1", any other value opens every form modally.
    const QString tabbed = setting(SessionSetting::TabbedForms);
    sessionSettings().TabbedForms = tabbed.isEmpty() || tabbed == QLatin1String("1");
    if (m_databaseReachable) {
        runStep([this] { ensureSessionTables(); });
        runStep([] { EnsureLanguageTables(); });
        // Server-only tables: the embedded database has no definition of them and leaves them out.
        runStep([] {
            for (const schema::SessionTable& t : {schema::tdMenuTable(), schema::tdConnStrTable()})
                CreateTableIfMissing(t.table, t.keyColumn, t.columnText);
        });
    }
    readLongStatementSettings();
    findComponentTranslation();
    // In runStep, so a failing theme read leaves the earlier SkinName and NativeStyle and start-up
    // goes on.
    runStep([this] { GorunumuAyarla(); });
    readLateSettings();
    // Reached only when no step has let an exception out; steps run through runStep have had
    // theirs caught.
    SessionStarted = true;
}

// The database overrides start empty with the process; one set before start-up (a test, a choice
// made on the command line) is kept rather than cleared here.
void TFSDM::setFixedValues()
{
    sessionSettings().ReportFileKinds = {"RPR", "FR3", "FRF"};
    // bounded's upper limit is exclusive, so the draw is -1 to 13.
    sessionSettings().StdFormRandom = QRandomGenerator::global()->bounded(-1, 14);
    // Put back to the start value; readReportAndListSettings reads it from CONFIG again later.
    sessionSettings().ListRecordCount = QStringLiteral("1000");
    m_databaseReachable = false;
}

// The first database access: a database that does not answer here is left alone for the rest of
// start-up, so that one failed connection is not retried (and reported) for every setting.
void TFSDM::ensureLogView()
{
    // Cleared so that a repeated start-up does not report an earlier failure.
    m_connectionFailure.clear();
    try {
        DB->open();
        m_databaseReachable = true;
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        m_connectionFailure = QStringLiteral("Veritabanına bağlanılamadı: ") + failureText(e);
        // The reason is kept either way; RunSessionStartUp returns it through connectionFailure().
        if (showConnectionFailure)
            ShowMsg(m_connectionFailure);
    }
    if (m_databaseReachable)
        runStep([] {
            // Run through runStep, so a failing view creation is shown but does not mark the
            // database unreachable.
            CreateViewVersioned(QLatin1String(schema::kLogListesiVersion), QLatin1String(schema::kLogListesiName),
                                schema::logListesiViewText());
        });
    // The wait notice goes away whether or not the database answered.
    HidePleaseWait();
}

void TFSDM::readMachineIdentity()
{
    // Cut to 30 characters, the limit the settings record.
    sessionSettings().WinUserName = Environment::current().userName.left(30);
    sessionSettings().HostName = QHostInfo::localHostName();
    sessionSettings().HostAddress = firstIPv4Address();
}

void TFSDM::readOutputSettings()
{
    sessionSettings().ExcelBackgroundColours = settingOn(SessionSetting::ExcelBackgroundColours);
    bool ok = false;
    const int type = setting(SessionSetting::ListOutputType).toInt(&ok);
    // A value that is no number gives 0, screen I.
    sessionSettings().ListOutputType = ok ? type : 0;
    const bool byUser = settingOn(SessionSetting::MenuByUserName);
    // The MNU folder is created before the menu file's name is formed in it.
    QDir().mkpath(programPath(QStringLiteral("MNU")));
    // Named by the station user's name when MenuByUserName is on, else by the computer name, with
    // the extension .MNU.
    sessionSettings().UserMenuFile = programPath(QStringLiteral("MNU/")
                                                 + (byUser ? sessionSettings().WinUserName : Environment::current().computerName)
                                                 + QStringLiteral(".MNU"));
}

void TFSDM::seedCurrencies()
{
    // The local currency is upper-cased and the main currency is kept as stored, so the two can
    // differ in case only.
    sessionSettings().LocalCurrency = setting(SessionSetting::LocalCurrency).toUpper();
    sessionSettings().MainCurrency = setting(SessionSetting::MainCurrency);
    if (!m_databaseReachable)
        return;
    // Errors here are no reason to stop: the rate stays 1 and the currency can be added later.
    runStep([] {
        // An empty rate column makes GetRate use KUR3.
        sessionSettings().MainCurrencyRate = GetRate(sessionSettings().MainCurrency, QString(), Environment::current().today());
        // A missing local currency is inserted with the name "TURK LIRASI".
        if (!SQLHasRows(QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU=") + QuotedSQL(sessionSettings().LocalCurrency)))
            RunSQLQuiet(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES (") + QuotedSQL(sessionSettings().LocalCurrency)
                        + QLatin1Char(',') + QuotedSQL(QStringLiteral("TURK LIRASI")) + QLatin1Char(')'));
    });
}

void TFSDM::setLanguage()
{
    if (sessionSettings().CurrentLang.isEmpty())
        sessionSettings().CurrentLang = QStringLiteral("tr");
    // The comparison ignores case: "TR" is not foreign.
    sessionSettings().LangForeign = sessionSettings().CurrentLang.compare(QLatin1String("tr"), Qt::CaseInsensitive) != 0;
}

void TFSDM::ensureFolders()
{
    for (const char* folder : {"RPR", "TSR", "Users"})
        QDir().mkpath(programPath(QLatin1String(folder)));
    // With no user code the folder is Users/ itself; with one, Users/ followed by the code.
    sessionSettings().UserFolder = programPath(User.isEmpty() ? QStringLiteral("Users") : QStringLiteral("Users/") + User)
        + QLatin1Char('/');
    QDir().mkpath(sessionSettings().UserFolder);
}

void TFSDM::readReportAndListSettings()
{
    sessionSettings().CompanyTitle.clear();
    // The company title is read only for ModuleNo 1, 16 and 1024, and only while the database
    // answers; otherwise it stays empty.
    if ((programIdentity().ModuleNo == 1 || programIdentity().ModuleNo == 16 || programIdentity().ModuleNo == 1024)
        && m_databaseReachable)
        runStep([] { SQLLookup(QStringLiteral("SELECT TOP 1 OTEL FROM OTEL"), nullptr, sessionSettings().CompanyTitle); });
    // ReportTitle2 is read through ReadDatabaseIni and not from the CONFIG settings.
    ReadDatabaseIni(QStringLiteral("Rapor Tasarim"), QStringLiteral("Raporda Standart Unvan2"), QString(),
                    sessionSettings().ReportTitle2);
    // The rows with {} are only read, which creates and memorises their keys.
    readSettings({
        {SessionSetting::ShowReportSql, &sessionSettings().ShowReportSql},
        {SessionSetting::NoRightMessage, &sessionSettings().NoRightMessage},
        {SessionSetting::KeepParamsInMemory, &sessionState().config.KeepParamsInMemory},
        {SessionSetting::ListRecordCount, &sessionSettings().ListRecordCount},
        {SessionSetting::LogActive, &LogAktif},
        {SessionSetting::FormNameRecording, &sessionSettings().FormNameRecording},
        {SessionSetting::TrialBalanceByDifference, &sessionSettings().TrialBalanceByDifference},
        {SessionSetting::TextOutputReadOnly, &sessionSettings().TextOutputReadOnly},
        {SessionSetting::CurrencyDecimals, {}},
        {SessionSetting::AmountDecimals, &sessionSettings().AmountDecimals},
        {SessionSetting::DebitSymbol, {}},
        {SessionSetting::CreditSymbol, {}},
    });
    // Logging stays on only while DB has no eUserCode.
    LogAktif = LogAktif && DB->eUserCode.isEmpty();
    // Example: 3 decimals give "###,##0.000" and "#####0.###".
    const AmountFormats formats = amountFormatsFor(sessionSettings().AmountDecimals);
    sessionSettings().AmountFormat = formats.full;
    sessionSettings().AmountFormatShort = formats.shortForm;
}

void TFSDM::ensureSessionTables()
{
    for (const schema::SessionTable& t : {schema::erisimTable(), schema::otelTable()})
        CreateTableIfMissing(t.table, t.keyColumn, t.columnText);
}

void TFSDM::readLongStatementSettings()
{
    readSettings({
        {SessionSetting::LongSqlLogActive, &sessionSettings().LongSqlLogActive},
        {SessionSetting::LongSqlThresholdSeconds, &sessionSettings().LongSqlThresholdSeconds},
        {SessionSetting::HotelDatabaseName, {}},
        {SessionSetting::BoldLists, &sessionSettings().BoldLists},
        {SessionSetting::ForeignKeyFixWindow, {}},
    });
}

// The widgets part loads the file into its component localiser; core only decides which file.
void TFSDM::findComponentTranslation()
{
    // Cleared first, so a repeated start-up in a foreign language leaves no file from before.
    sessionSettings().ComponentTranslationFile.clear();
    // A file is named only for a Turkish session with TurkishForms on, and only when it exists.
    if (sessionSettings().LangForeign || !settingOn(SessionSetting::TurkishForms))
        return;
    const QString file = programPath(QStringLiteral("DB/Turkce.ini"));
    if (QFileInfo::exists(file))
        sessionSettings().ComponentTranslationFile = file;
}

void TFSDM::readLateSettings()
{
    bool ok = false;
    const int integratorMode = setting(SessionSetting::EInvoiceIntegrator).toInt(&ok);
    // The integrator setting's number is the mode's default; anything that is no number gives 0.
    const int modeDefault = ok ? integratorMode : 0;
    const int mode = settingOr(SessionSetting::EInvoiceMode, QString::number(modeDefault)).trimmed().toInt(&ok);
    // Example: integrator "1" makes the default 1; a stored mode "2" wins, and a stored "x" falls
    // back to 1.
    sessionSettings().EInvoiceMode = ok ? mode : modeDefault;
    readSettings({
        {SessionSetting::SolarCalendar, &sessionSettings().SolarCalendar},
        {SessionSetting::GridEnterRefresh, &GridEnterIleYenile},
        // Read here so that the key exists and is memorised: the read at each transaction start then
        // never writes to CONFIG inside somebody else's transaction.
        {SessionSetting::TransactionLog, {}},
        {SessionSetting::CentralSqlServer, &sessionSettings().CentralSqlServer},
        {SessionSetting::CentralServerName, &sessionSettings().CentralServerName},
        {SessionSetting::CentralDatabase, &sessionSettings().CentralDatabase},
        {SessionSetting::CentralLogin, &sessionSettings().CentralLogin},
        {SessionSetting::CentralPasswordCode, &sessionSettings().CentralPasswordCode},
    });
    // Inside runStep, so a failure here is shown but does not stop start-up.
    runStep([] { encodeCentralServerPassword(); });
}

void TFSDM::GorunumuAyarla()
{
    // Exact lowercase codes only: "AR" is not taken as right-to-left.
    const bool rightToLeft = sessionSettings().CurrentLang == QLatin1String("ar")
        || sessionSettings().CurrentLang == QLatin1String("fa");
    QString userTheme;
    if (!rightToLeft) {
        const QString defaultTheme = setting(SessionSetting::DefaultTheme);
        // Filled with the user code. The fallback is DefaultTheme, else the current SkinName. At a
        // first start both are empty, so chooseAppearance picks the day's palette: day 7 gives 7 %
        // 5 = 2, "Deniz".
        userTheme = settingOr(SessionSetting::UserTheme, defaultTheme.isEmpty() ? sessionSettings().SkinName : defaultTheme,
                              User);
    }
    const Appearance appearance = chooseAppearance(rightToLeft, userTheme, Environment::current().today());
    sessionSettings().SkinName = appearance.skinName;
    sessionSettings().NativeStyle = appearance.nativeStyle;
}

// ---------------------------------------------------------------------------------------------
// Forms and locations

void TFSDM::FormBoyutlariniKaydet(const QString& className, int windowState, const QRect& geometry)
{
    // Opened on demand; TFORMLAR has no filter, so the whole table is loaded.
    if (!TFORMLAR->isActive())
        TFORMLAR->open();
    db::LocateOptions ignoringCase;
    ignoringCase.caseInsensitive = true;
    // Matched ignoring case, so two spellings of a class name differing only in case share one
    // row.
    if (TFORMLAR->locate(QStringLiteral("FORMADI"), {className}, ignoringCase)) {
        TFORMLAR->edit();
    } else {
        TFORMLAR->append();
        TFORMLAR->fieldByName(QStringLiteral("FORMADI"))->setValue(className);
    }
    TFORMLAR->fieldByName(QStringLiteral("WSTATE"))->setValue(windowState);
    TFORMLAR->fieldByName(QStringLiteral("WIDTH"))->setValue(geometry.width());
    TFORMLAR->fieldByName(QStringLiteral("HEIGHT"))->setValue(geometry.height());
    TFORMLAR->fieldByName(QStringLiteral("FLEFT"))->setValue(geometry.left());
    TFORMLAR->fieldByName(QStringLiteral("FTOP"))->setValue(geometry.top());
    TFORMLAR->post();
}

void TFSDM::LocationOnNewRecord(db::DataSet& dataSet)
{
    // Datasets without a REFTYPE field get nothing set.
    if (db::Field* type = dataSet.findField(QStringLiteral("REFTYPE")))
        type->setValue(dataSet.property("Tag").toInt());
}

void TFSDM::ForeignCheck(db::DataSet& dataSet)
{
    db::Field* id = dataSet.findField(QStringLiteral("ID"));
    // Without an ID the check is skipped and the delete goes on.
    if (!id || id->isNull())
        return;  // a row without an ID can have no sub-records
    // Example: a TILCE row (Tag 3) with ID 12 gives "REFTYPE = 4 AND REFID = 12".
    const QString sql = QStringLiteral("SELECT TOP 1 ID FROM LOCATIONS WHERE REFTYPE = %1 AND REFID = %2")
                            .arg(dataSet.property("Tag").toInt() + 1)
                            .arg(id->asInteger());
    if (OpenSQL(sql, DBSetup))
        ShowErrorStop(QStringLiteral("Tanımlı alt kayıtlar olduğundan bu kaydı silemezsiniz."));
}

// ---------------------------------------------------------------------------------------------
// Free procedures of the session

namespace {

QDate readProgramDateRow(TDDSet* dataSet)
{
    return dateOf(dataSet->fieldByName(QStringLiteral("TARIH"))->value());
}

QString insertProgramDateText(const QDate& today)
{
    // The literal follows the dialect of the global module's DB.
    const db::SqlDialect& dialect = FSDM->DB->dialect();
    return dialect.insertIntoEmptyTable(QStringLiteral("PTARIH"), QStringLiteral("TARIH"), dialect.dateLiteral(today));
}

}  // namespace

QDate ProgramDate()
{
    const QDate today = Environment::current().today();
    // ModuleNo above 8, or ProgramDateFollowsNightReport off, gives the clock date without reading
    // PTARIH.
    if (programIdentity().ModuleNo > 8 || !connectionParams().ProgramDateFollowsNightReport)
        return today;
    const QString select = QStringLiteral("SELECT TARIH FROM PTARIH WITH (NOLOCK)");
    // Three tries in turn: OpenDateSQL reading into qRaporTarih, then RunSQL6 reading into q6, and
    // for an empty table an insert followed by a read-back.
    if (OpenDateSQL(select))
        return readProgramDateRow(FSDM->qRaporTarih);
    RunSQL6(select);
    if (FSDM->q6->isActive() && !FSDM->q6->isEmpty())
        return readProgramDateRow(FSDM->q6);
    // Today's date is inserted through the dialect's insertIntoEmptyTable, read back, and the
    // setting of the date is logged as SETPROGDATE.
    FSDM->DB->execute(insertProgramDateText(today));
    const QDate date = SQLLookupDate(QStringLiteral("SELECT TARIH FROM PTARIH")).date();
    WriteLog(QStringLiteral("PTARIH"), QStringLiteral("0"), QStringLiteral("SETPROGDATE"),
             FSDM->DB->dialect().dateLiteral(today) + QStringLiteral(" ONBURO"));
    return date;
}

double GetRate(const QString& currency, const QString& rateColumn, const QDate& date)
{
    // No currency means rate 1, without a query.
    if (currency.isEmpty())
        return 1;
    QString rateType = rateColumn.isEmpty() ? QStringLiteral("KUR3") : rateColumn;
    // Example: "X1" does not start with KUR, so StandardRateType is used (default KUR3).
    if (rateType.left(3).toUpper() != QLatin1String("KUR"))
        rateType = config(SessionSetting::StandardRateType);
    const QString column = rateColumnOf(rateType);
    if (column.isEmpty())
        return 1;  // a rate type that names no column has no rate
    TDDSet* q = FSDM->q;
    double rate = 1;
    try {
        // q is shared scratch; it is closed and bound to DB again, since another caller may have
        // moved it.
        q->close();
        q->setConnection(FSDM->DB);
        q->setCommandText(QStringLiteral("SELECT ") + column + QStringLiteral(" AS SONUC FROM DOVIZISL WHERE TARIH=")
                          + FSDM->DB->dialect().dateLiteral(date) + QStringLiteral(" AND KODU=") + QuotedSQL(currency));
        q->open();
        if (!q->isEmpty())
            rate = q->fieldByName(QStringLiteral("SONUC"))->asFloat();
    } catch (const std::exception&) {
        rate = 1;  // no readable rate: the amount stays as it is rather than becoming 0
    }
    q->close();
    // A stored rate of 0 is taken as 1, so an amount multiplied by it is not wiped out.
    return rate == 0 ? 1 : rate;
}

void EnsureLanguageTables()
{
    TNovartaDB* c = FSDM->DB;
    // A missing LANGCODE table stops here, before any seeding.
    if (!c->dialect().hasSetupTable(*c, QStringLiteral("LANGCODE")))
        ShowErrorStop(kMissingLanguageTables);
    if (c->dialect().attachesSetupDatabase()) {
        // The dictionary index is left out of the attached file, as SQLite has no way to ignore
        // duplicate keys on insert the way the server's index does.
        seedLanguageCodes(*c, setupDatabaseName() + QStringLiteral(".LANGCODE"));
        return;
    }
    // Runs quietly at every start on the server, also when the index already exists.
    RunSQLQuiet(
        QStringLiteral("CREATE UNIQUE INDEX LANGDICT_IDX ON [LANGDICT] ([APPNAME],[TYPE],[TR])\r    WITH (IGNORE_DUP_KEY = ON);"),
        FSDM->DBSetup);
    try {
        // Seeded on DBSetup, where LANGCODE lives on the server.
        seedLanguageCodes(*FSDM->DBSetup, QStringLiteral("LANGCODE"));
    } catch (const std::exception&) {
        // quiet, as the index above: the codes are seeded again at the next start
    }
}
