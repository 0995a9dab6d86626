// The session module's side of the data layer's session link.

#include "session/TFSDM.h"

#include "session/SettingRead.h"

#include "data/TNovartaDB.h"

#include "session/ConfigStore.h"
#include "session/ConnectionParams.h"
#include "session/SessionState.h"
#include "session/LocalParams.h"

// Maps each ScratchSet value to its dataset member; a value outside the listed cases falls through
// to q.
TDDSet* TFSDM::scratchSet(ScratchSet which) const
{
    switch (which) {
    case ScratchSet::Q: return q;
    case ScratchSet::QL: return qL;
    case ScratchSet::QRapor: return qRapor;
    case ScratchSet::QRaporTarih: return qRaporTarih;
    case ScratchSet::Q2: return q2;
    case ScratchSet::Q3: return q3;
    case ScratchSet::Q5: return q5;
    case ScratchSet::Q6: return q6;
    }
    return q;
}

QString TFSDM::configuredDatabaseName() const
{
    return connectionParams().DatabaseName;
}

bool TFSDM::configuredForSqlServer() const
{
    return connectionParams().ConfiguredSqlServer;
}

// Pass-through to the config store's read; fill is handed on unchanged.
QString TFSDM::readSetting(const SettingEntry& entry, const QString& fill)
{
    return config(entry, fill);
}

// Pass-through to the config store's write, with the same fill handling as readSetting.
void TFSDM::writeSetting(const SettingEntry& entry, const QString& value, const QString& fill)
{
    storeConfig(entry, value, fill);
}

// Reloads the stored connection parameters first, so the ADODB connection string is built from
// them plus the named database.
void TFSDM::pointCatalogueAt(const QString& database)
{
    ReadConnectionParams();
    SetConnString(ADODB, database);
}

void TFSDM::rememberDatabaseName(const QString& name)
{
    WriteDatabaseIni(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"), name);
}

// Only records the override in the connection parameters; nothing is reconnected here.
void TFSDM::overrideDatabase(const QString& name)
{
    connectionParams().DatabaseOverride = name;
}

void TFSDM::ensureLanguageTables()
{
    EnsureLanguageTables();
}
