// The one place that turns a declared setting into a read by section and key.

#include "session/SettingRead.h"

#include "session/ConfigStore.h"

// Workstation rows go to ConfigValuePC, all others to ConfigValue, and both are given the entry's
// own default.
QString config(const SettingEntry& entry, const QString& fill)
{
    const QString section = entry.sectionText();
    const QString key = entry.keyText(fill);
    const QString def = entry.defaultValue();
    return entry.place == SettingPlace::Workstation ? ConfigValuePC(section, key, def) : ConfigValue(section, key, def);
}

int configInt(const SettingEntry& entry, const QString& fill)
{
    bool ok = false;
    const int value = config(entry, fill).trimmed().toInt(&ok);
    // Example: a stored " 12 " gives 12 after trimming; "abc" or an empty value gives the
    // default's number, and a default that is no number gives 0.
    return ok ? value : entry.defaultValue().toInt();
}

void storeConfig(const SettingEntry& entry, const QString& value, const QString& fill)
{
    // Writes go to the same place reads come from, so a Workstation setting is stored per station.
    if (entry.place == SettingPlace::Workstation)
        WriteConfigPC(entry.sectionText(), entry.keyText(fill), value);
    else
        WriteConfig(entry.sectionText(), entry.keyText(fill), value);
}

QString configOr(const SettingEntry& entry, const QString& def, const QString& fill)
{
    // Here the station's section is formed with workstationSection, because the single ReadConfig
    // call below takes a plain section.
    const QString section = entry.place == SettingPlace::Workstation ? workstationSection(entry.sectionText())
                                                                     : entry.sectionText();
    // value starts at def, so the caller gets def back if ReadConfig leaves it unchanged.
    QString value = def;
    ReadConfig(section, entry.keyText(fill), def, value);
    return value;
}
