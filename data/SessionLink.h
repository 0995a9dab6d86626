#pragma once
// What the data layer needs of the session that owns the connections, the scratch datasets and the
// configuration table. The session module implements it and installs itself when it is created; the
// SQL helpers, schema assurance and the table dataset ask for it here instead of reaching up into
// the session. With nothing installed there is no session: callers say so instead of guessing.

#include <QString>

struct SettingEntry;
class TNovartaDB;
class TDDSet;
class QObject;

// The scratch datasets of the SQL helpers; each helper uses its own.
enum class ScratchSet { Q, QL, QRapor, QRaporTarih, Q2, Q3, Q5, Q6 };

class SessionLink {
public:
    virtual ~SessionLink() = default;

    virtual TNovartaDB* companyDatabase() const = 0;  // the session's DB
    virtual TNovartaDB* setupDatabase() const = 0;    // the shared setup database
    virtual TNovartaDB* serverCatalogue() const = 0;  // the server's "master" catalogue
    virtual TDDSet* scratchSet(ScratchSet which) const = 0;
    // Owner of datasets a helper creates for its caller.
    virtual QObject* datasetOwner() = 0;

    virtual QString userCode() const = 0;
    // Whether the connection settings ask for a SQL Server (before any connection is made).
    virtual bool configuredForSqlServer() const = 0;
    // The database name of the connection settings; empty when none is configured.
    virtual QString configuredDatabaseName() const = 0;

    // A declared setting of the configuration table (a read of a missing key writes its default);
    // "fill" is the "%1" of its key.
    virtual QString readSetting(const SettingEntry& entry, const QString& fill) = 0;
    virtual void writeSetting(const SettingEntry& entry, const QString& value, const QString& fill) = 0;

    // Points the server catalogue connection at a database of the configured server.
    virtual void pointCatalogueAt(const QString& database) = 0;
    // Records the database name in the local connection settings.
    virtual void rememberDatabaseName(const QString& name) = 0;
    // Opens the company connection on this database instead of the configured one; empty ends it.
    virtual void overrideDatabase(const QString& name) = 0;
    // The next start-up must run the general maintenance (a database was just created).
    virtual void requestMaintenance() = 0;
    // The dictionary's index and language codes in the setup database (after it was created).
    virtual void ensureLanguageTables() = 0;

    // nullptr when no session exists.
    static SessionLink* current();
    // The session installs itself; nullptr removes it.
    static void install(SessionLink* session);
};

// The installed session, or an error naming what was asked for when there is none.
SessionLink& requireSession();
// The session's company database, or nullptr when there is no session.
TNovartaDB* sessionConnection();
