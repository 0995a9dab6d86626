#pragma once
// Reading a declared setting (platform/SettingEntry.h) from the CONFIG table. Reading a row that is
// missing writes its default, so every setting the program asked for shows in the table; values
// read are memorised for the session.

#include "platform/SettingEntry.h"

#include <QString>

// "fill" replaces the "%1" of a key made for one user, window or database.
QString config(const SettingEntry& entry, const QString& fill = QString());
// A number; a stored value that is no number gives the default's number.
int configInt(const SettingEntry& entry, const QString& fill = QString());

template <typename Id>
QString config(Id id, const QString& fill = QString())
{
    return config(settingEntry(id), fill);
}

template <typename Id>
int configInt(Id id, const QString& fill = QString())
{
    return configInt(settingEntry(id), fill);
}

// Whether the value is "1" (any other value, an empty one too, is off).
template <typename Id>
bool configOn(Id id, const QString& fill = QString())
{
    return config(settingEntry(id), fill) == QLatin1String("1");
}

// Stores a value under the setting's section and key.
void storeConfig(const SettingEntry& entry, const QString& value, const QString& fill = QString());

template <typename Id>
void storeConfig(Id id, const QString& value, const QString& fill = QString())
{
    storeConfig(settingEntry(id), value, fill);
}

// With a default the caller works out (an entry whose default depends on other values); the
// default is also what a database that cannot answer gives.
QString configOr(const SettingEntry& entry, const QString& def, const QString& fill = QString());
