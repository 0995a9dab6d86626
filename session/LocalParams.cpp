// Reading and writing of local parameter files, with the configuration cache in front of the
// per-feature files.

#include "session/LocalParams.h"

#include "session/SessionState.h"
#include "platform/Environment.h"
#include "session/ConfigCache.h"
#include "platform/IniFile.h"
#include "platform/ProgramIdentity.h"

#include <QDir>
#include <optional>

namespace {

// What a read gets for a missing key. A key that really holds this text counts as missing too and
// gets the default, as it always has for the suite's programs.
const QString kMissing = QStringLiteral("xyz123");

QString orPlaceholder(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("XXX") : name;
}

// The main parameter file holds the connection, which must always come from disk: the cache may
// hold the same section and key from the CONFIG table.
bool usesCache(const QString& fileBase)
{
    return !fileBase.toUpper().startsWith(QLatin1String("DATA"));
}

// The stored value, or the default once it is in the file; nothing when the file failed.
std::optional<QString> readOrSeed(const IniFile& file, const QString& section, const QString& key, const QString& def)
{
    const QString stored = file.value(section, key, kMissing);
    if (stored != kMissing)
        return stored;
    if (!file.setValue(section, key, def))
        return std::nullopt;
    return def;
}

}  // namespace

QString mainParamFileBase()
{
    return programIdentity().ModuleNo == 64 ? QStringLiteral("DataMuh") : QStringLiteral("Database");
}

QString paramFilePath(const QString& fileBase)
{
    const QDir folder(Environment::current().programFolder);
    const QString name = fileBase + QStringLiteral(".Ini");
    if (folder.exists(name))
        return folder.filePath(name);
    // Linux file names are case-sensitive, Windows ones are not.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return folder.filePath(name);
}

void ReadIni(const QString& fileBase, const QString& section, const QString& key, QString& value, const QString& def)
{
    const QString sectionName = orPlaceholder(section);
    const QString keyName = orPlaceholder(key);
    if (usesCache(fileBase) && ConfigCacheFind(sectionName, keyName, value))
        return;
    const std::optional<QString> read = readOrSeed(IniFile(paramFilePath(fileBase)), sectionName, keyName, def);
    value = read.value_or(def);
    // A failed read is not memorised: the file may be readable the next time.
    if (read && sessionState().config.KeepParamsInMemory && usesCache(fileBase))
        ConfigCacheAdd(sectionName, keyName, value);
}

bool WriteIni(const QString& fileBase, const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = orPlaceholder(section);
    const QString keyName = orPlaceholder(key);
    // Otherwise a later read of this file would keep answering the value it replaced.
    if (usesCache(fileBase))
        ConfigCacheRemove(sectionName, keyName);
    return IniFile(paramFilePath(fileBase)).setValue(sectionName, keyName, value);
}

void ReadDatabaseIni(const QString& section, const QString& key, const QString& def, QString& value)
{
    ReadIni(mainParamFileBase(), section, key, value, def);
}

bool WriteDatabaseIni(const QString& section, const QString& key, const QString& value)
{
    return WriteIni(mainParamFileBase(), section, key, value);
}
