/*
 * Reads and writes CONFIG rows by program, section and key through the session's FSDM connection
 * and its shared qConfig dataset, with the configuration cache in front of every read. ReadConfig
 * answers from the cache first; otherwise it queries the row, inserts the default when there is
 * none and memorises the result. WriteConfig replaces the row by a delete and an insert inside a
 * transaction, then refreshes the cache. Reads and writes do nothing while FSDM is null.
 */
#include "session/ConfigStore.h"

#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "session/ConfigCache.h"
#include "platform/ProgramIdentity.h"
#include "session/TFSDM.h"

namespace {

QString programOrDefault(const QString& program)
{
    return program.isEmpty() ? programIdentity().ProgramCode : program;
}

QString keyCondition(const QString& program, const QString& section, const QString& key)
{
    return QStringLiteral("PROGNAME=") + QuotedSQL(program) + QStringLiteral(" AND SECTIONSTR=") + QuotedSQL(section)
        + QStringLiteral(" AND KEYNAME=") + QuotedSQL(key);
}

void insertDefault(const QString& program, const QString& section, const QString& key, const QString& def)
{
    try {
        FSDM->DB->execute(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES (")
                          + QuotedSQL(program) + QLatin1Char(',') + QuotedSQL(section) + QLatin1Char(',') + QuotedSQL(key)
                          + QLatin1Char(',') + QuotedSQL(def) + QLatin1Char(')'));
    } catch (const db::DbError& e) {
        DialogService::current().showStatus(QStringLiteral("Config tablosuna yazilamadi: ") + e.message());
    }
}

}  // namespace

QString workstationSection(const QString& section)
{
    return Environment::current().computerName + QLatin1Char('-') + section;
}

void ReadConfig(const QString& section, const QString& key, const QString& def, QString& value, const QString& program)
{
    // With no FSDM the caller's value is left untouched, so ConfigValue then returns an empty
    // text, not the default.
    if (!FSDM)
        return;
    if (ConfigCacheLookup(section, key, value))
        return;
    const QString prog = programOrDefault(program);
    TDDSet* q = FSDM->qConfig;
    // qConfig is shared by every read, so it is closed before its command text changes and closed
    // again on each exit.
    q->close();
    q->setCommandText(QStringLiteral("SELECT SECTIONSTR,KEYNAME,VALUESTR FROM CONFIG WHERE ") + keyCondition(prog, section, key));
    try {
        q->open();
        // A missing row is seeded with the default; insertDefault catches its own DbError, so even
        // when that insert fails the default is returned and memorised.
        if (q->isEmpty()) {
            insertDefault(prog, section, key, def);
            value = def;
        } else {
            value = q->fieldByName(QStringLiteral("VALUESTR"))->asString();
        }
    } catch (const std::exception&) {
        // The database cannot answer now: keep the caller's value and do not memorise it, so the
        // next read asks again instead of living with an empty setting for the whole session.
        q->close();
        return;
    }
    ConfigCacheAdd(section, key, value);
    q->close();
}

void ReadConfigPC(const QString& section, const QString& key, const QString& def, QString& value)
{
    ReadConfig(workstationSection(section), key, def, value);
}

void WriteConfig(const QString& section, const QString& key, const QString& value, const QString& program)
{
    if (!FSDM)
        return;
    const QString prog = programOrDefault(program);
    TNovartaDB* db = FSDM->DB;
    // Delete and insert together: a failure in between must never leave the key without its row.
    const bool own = !db->inTransaction();
    try {
        if (own)
            db->beginTrans();
        db->execute(QStringLiteral("DELETE FROM CONFIG WHERE ") + keyCondition(prog, section, key));
        // Dropped first because ConfigCacheAdd keeps an existing entry: without this the old value
        // would go on answering reads. If the insert then fails, the key stays out of the cache
        // and the next read asks the table.
        ConfigCacheRemove(section, key);
        db->execute(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES (") + QuotedSQL(prog)
                    + QLatin1Char(',') + QuotedSQL(section) + QLatin1Char(',') + QuotedSQL(key) + QLatin1Char(',')
                    + QuotedSQL(value) + QLatin1Char(')'));
        if (own)
            db->commitTrans();
        ConfigCacheAdd(section, key, value);
    } catch (const db::DbError& e) {
        if (own)
            db->rollbackTrans();
        ShowMsg(e.message());
    }
}

void WriteConfigPC(const QString& section, const QString& key, const QString& value)
{
    WriteConfig(workstationSection(section), key, value);
    // The entry that WriteConfig has just memorised for the workstation section is dropped again,
    // so the next ReadConfigPC reads it back from the table.
    ConfigCacheRemove(workstationSection(section), key);
}

QString ConfigValue(const QString& section, const QString& key, const QString& def)
{
    QString value;
    ReadConfig(section, key, def, value);
    return value;
}

QString ConfigValuePC(const QString& section, const QString& key, const QString& def)
{
    QString value;
    ReadConfigPC(section, key, def, value);
    return value;
}

int ConfigInt(const QString& section, const QString& key, int def)
{
    bool ok = false;
    // Trimmed before parsing: " 42 " gives 42, while "4x", or the empty text of a read with no
    // FSDM, gives def.
    const int value = ConfigValue(section, key, QString::number(def)).trimmed().toInt(&ok);
    return ok ? value : def;
}
