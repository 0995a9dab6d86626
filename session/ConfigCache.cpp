// The map behind the configuration cache.

#include "session/ConfigCache.h"
#include "session/SessionState.h"

namespace {

using Cache = QHash<QString, QString>;

// The optional sits in the session state, so resetting that state discards the whole cache; an
// unset optional is a cache not created yet.
std::optional<Cache>& slot()
{
    return sessionState().config.cache;
}

// Creates the map on first use, so lookups, adds and removes always have one; only
// ConfigCacheClear looks at the slot without creating it.
Cache& cache()
{
    std::optional<Cache>& created = slot();
    if (!created)
        created.emplace();
    return *created;
}

QString cacheKey(const QString& section, const QString& key)
{
    // Section "Genel" and key "Tarih" give the key "Genel Tarih"; every operation here builds its
    // key this way.
    return section + QLatin1Char(' ') + key;
}

}  // namespace

bool ConfigCacheLookup(const QString& section, const QString& key, QString& value)
{
    const Cache& entries = cache();
    const auto found = entries.constFind(cacheKey(section, key));
    if (found == entries.constEnd())
        return false;
    value = found.value();
    return true;
}

bool ConfigCacheFind(const QString& section, const QString& key, QString& value)
{
    return sessionState().config.KeepParamsInMemory && ConfigCacheLookup(section, key, value);
}

void ConfigCacheAdd(const QString& section, const QString& key, const QString& value)
{
    Cache& entries = cache();
    const QString entry = cacheKey(section, key);
    if (!entries.contains(entry))
        entries.insert(entry, value);
}

void ConfigCacheRemove(const QString& section, const QString& key)
{
    cache().remove(cacheKey(section, key));
}

bool ConfigCacheClear()
{
    std::optional<Cache>& created = slot();
    if (!created)
        return false;
    created->clear();
    return true;
}
