#pragma once
// The session data module: owns the database connections, the scratch datasets of the SQL
// helpers, the session's table datasets and values, and the start-up that loads the process-wide
// settings. Constructing it touches no database; DataModuleCreate does the start-up.

#include "data/SessionLink.h"
#include "data/schema/TableModules.h"
#include "session/SessionConfig.h"

#include <QDate>
#include <QObject>
#include <QRect>

#include <initializer_list>
#include <variant>

class TNovartaDB;
class TDDSet;
namespace db {
class DataSet;
}

class TFSDM : public QObject, public SessionLink {
    Q_OBJECT
public:
    explicit TFSDM(QObject* parent = nullptr);
    ~TFSDM() override;

    // Connections
    TNovartaDB* DB;         // the company database
    TNovartaDB* DBSetup;    // the shared setup database ZUVAZUZADI
    TNovartaDB* DBAutoLog;  // the AUTOLOG database
    TNovartaDB* DBEnt;      // a branch's company database
    TNovartaDB* ADODB;      // the server's "master" catalogue
    TNovartaDB* dbNOVARTA;  // the suite's central server

    // Scratch datasets of the SQL helpers; each helper uses its own.
    TDDSet* q;
    TDDSet* qL;
    TDDSet* qRapor;
    TDDSet* qRaporTarih;
    TDDSet* q2;
    TDDSet* q3;
    TDDSet* q5;
    TDDSet* q6;
    TDDSet* qConfig;  // configuration reads

    // Table datasets other parts open by name ("setup" ones are on DBSetup).
    TDDSet* tUser;
    TDDSet* tLU_User;
    TDDSet* tUserD;
    TDDSet* tLog;
    TDDSet* tMesaj;
    TDDSet* tRehber;
    TDDSet* tDoviz;
    TDDSet* tDovizD;
    TDDSet* tKurGir;
    TDDSet* tKonfig;
    TDDSet* tCONFIG;
    TDDSet* tPtarih;
    TDDSet* tSube;
    TDDSet* tFaaliyetPlan;
    TDDSet* tHesapKod;
    TDDSet* TSAYACLAR;
    TDDSet* TTBL_NOTLAR;
    TDDSet* TFORMLAR;
    TDDSet* tSehir;
    TDDSet* tLangCode;   // setup
    TDDSet* tSIRKETLER;  // setup
    TDDSet* TSABITLER;   // setup
    TDDSet* TILLER;      // setup
    // The address hierarchy on LOCATIONS (setup), levels 1 to 5, and the designs on DESIGNES.
    TDDSet* TULKE;
    TDDSet* TSEHIRLER;
    TDDSet* TILCE;
    TDDSet* TMAHALLE;
    TDDSet* TSEMT;
    TDDSet* TDESIGNES;

    // Session values
    QString User;
    QString UserID;
    int UserMuhOnay = 0;
    QString UserG;
    QString UserName;
    QString UserSifre;
    QString SecilenDonemID;
    bool DeletingItems = false;
    bool LogAktif = false;
    QString RaporuMaileEmailAt;
    bool DatabaseGenelBakimYapilmali = false;
    double HafizadakiGirilenRakam = 0;
    bool GridEnterIleYenile = false;
    QString TransLogId;
    bool StartedTramsLog = false;
    // Set once DataModuleCreate has run: transactions before it (module set-up, tests that only
    // construct the module) are not traced.
    bool SessionStarted = false;

    // The start-up: reads the connection parameters, makes sure the framework's own objects exist and
    // loads the session settings. A database that cannot be reached leaves every setting at its
    // default and start-up goes on.
    void DataModuleCreate();
    void DataModuleDestroy();
    // Whether the company database answered at start-up.
    bool databaseReachable() const { return m_databaseReachable; }
    // Why the company database did not answer at start-up; empty when it did.
    QString connectionFailure() const { return m_connectionFailure; }
    // A program that shows the outage itself (the board) turns off the start-up's message box.
    bool showConnectionFailure = true;

    void DBBeforeConnect();
    void DBAfterConnect();
    void DBSetupBeforeConnect();
    void DBAutoLogBeforeConnect();
    void DBEntBeforeConnect();
    void DBEntAfterConnect();
    void dbNOVARTABeforeConnect();
    void DBSetupWillExecute(const QString& sql);
    void DBSetupExecuteComplete(const QString& sql, qint64 elapsedMs, const QString& error);
    void DBBeginTransComplete();
    void DBCommitTransComplete();
    void DBRollbackTransComplete();
    void DBWillExecute(const QString& sql);

    // Chooses the skin or the native style from the stored themes and the day.
    void GorunumuAyarla();

    // Saves a window's state (0 normal, 1 minimised, 2 maximised) and geometry under its class name.
    void FormBoyutlariniKaydet(const QString& className, int windowState, const QRect& geometry);

    // Location rows: a new one takes its dataset's level; one with sub-records cannot be deleted.
    void LocationOnNewRecord(db::DataSet& dataSet);
    void ForeignCheck(db::DataSet& dataSet);

    // What the data layer asks of the session.
    TNovartaDB* companyDatabase() const override { return DB; }
    TNovartaDB* setupDatabase() const override { return DBSetup; }
    TNovartaDB* serverCatalogue() const override { return ADODB; }
    TDDSet* scratchSet(ScratchSet which) const override;
    QObject* datasetOwner() override { return this; }
    QString userCode() const override { return User; }
    QString configuredDatabaseName() const override;
    bool configuredForSqlServer() const override;
    QString readSetting(const SettingEntry& entry, const QString& fill) override;
    void writeSetting(const SettingEntry& entry, const QString& value, const QString& fill) override;
    void pointCatalogueAt(const QString& database) override;
    void rememberDatabaseName(const QString& name) override;
    void overrideDatabase(const QString& name) override;
    void requestMaintenance() override { DatabaseGenelBakimYapilmali = true; }
    void ensureLanguageTables() override;

private:
    void prepareDesktopDatabaseFile();

    bool m_createDesktopDatabase = false;
    bool m_connectedOnce = false;
    bool m_databaseReachable = false;
    QString m_connectionFailure;
    TNovartaDB* makeConnection(const char* name);
    TDDSet* makeScratch(const char* name);
    TDDSet* makeTable(const char* name, const char* table, TNovartaDB* connection);
    TDDSet* makeLocation(const char* name, int level, TDDSet* parent);
    void createTableDatasets();
    void connectHandlers();

    // Start-up steps, in their order.
    void setFixedValues();
    void ensureLogView();
    void readMachineIdentity();
    void readOutputSettings();
    void seedCurrencies();
    void setLanguage();
    void ensureFolders();
    void readReportAndListSettings();
    void ensureSessionTables();
    void readLongStatementSettings();
    void findComponentTranslation();
    void readLateSettings();
    // Runs one step; a step that fails is reported once (a message shown already is not repeated)
    // and the next step still runs.
    template <typename Step>
    void runStep(Step&& step);

    // A setting of the CONFIG table, or its default when the database did not answer at start.
    QString setting(SessionSetting id, const QString& fill = QString());
    QString settingOr(SessionSetting id, const QString& def, const QString& fill = QString());
    int settingInt(SessionSetting id);
    bool settingOn(SessionSetting id);

    // One setting of CONFIG and where its value goes, read by its target's kind ("1" is on for a
    // flag); no target reads it only so that the key exists.
    struct SettingRead {
        SessionSetting id;
        std::variant<std::nullptr_t, QString*, bool*, int*> target;
    };
    void readSettings(std::initializer_list<SettingRead> rows);
};

// The session module of the running program: one per process, made by the program's entry (or a
// test's fixture); its values live in the session state (SessionState.h).
extern TFSDM* FSDM;

// The business date: today, or the row of PTARIH (created with today's date when missing).
QDate ProgramDate();
// Exchange rate of a currency on a date from DOVIZISL; 1 when there is none or it cannot be read.
double GetRate(const QString& currency, const QString& rateColumn, const QDate& date);
// Checks and seeds the language tables of the setup database. Without its LANGCODE table this shows
// "Tablo bulunamadı önce genel bakımı çalıştırınız." and ends the calling action.
void EnsureLanguageTables();
