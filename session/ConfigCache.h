#pragma once
// The session's memory of configuration values, so that forms can read dozens of settings on
// every show without going to the database or the disk. Addressed by section + " " + key: values
// read from the CONFIG table and from local parameter files share one map. Used from the UI thread
// only. Created on first use and kept until the session state is reset; it lives in the session
// state (ConfigMemory in SessionState.h), with the switch below.

#include <QString>

// sessionState().config.KeepParamsInMemory tells whether local-parameter-file reads may be answered
// from and stored in the cache.

// For local-parameter-file reads: always false while KeepParamsInMemory is false.
bool ConfigCacheFind(const QString& section, const QString& key, QString& value);

// For CONFIG reads, which use the cache whatever KeepParamsInMemory says.
bool ConfigCacheLookup(const QString& section, const QString& key, QString& value);

// Keeps the first value memorised: an entry already present is not overwritten.
void ConfigCacheAdd(const QString& section, const QString& key, const QString& value);

void ConfigCacheRemove(const QString& section, const QString& key);

// Empties the cache; false when it was never created.
bool ConfigCacheClear();
