#pragma once
// A setting of the CONFIG table declared once: its section, key and the default it takes (and
// writes) when the row is missing, and whether it lives in this workstation's own section. Each
// subsystem lists its settings in one table indexed by an enum class of its own and reads them by
// that enum; the table is also the list a configuration editor shows with the defaults.

#include <QString>

#include <cstddef>
#include <span>

enum class SettingPlace {
    Program,      // the running program's rows
    Workstation,  // the section of this computer: computer name + "-" + section
};

struct SettingEntry {
    const char* section;      // UTF-8, as stored
    const char* key;          // UTF-8, as stored; a "%1" in it is filled in when read
    const char* defaultText;  // UTF-8; nullptr when the default is worked out at run time
    SettingPlace place = SettingPlace::Program;
    QString (*computedDefault)() = nullptr;  // the default when defaultText is nullptr

    QString sectionText() const { return QString::fromUtf8(section); }
    QString keyText(const QString& fill = QString()) const
    {
        const QString text = QString::fromUtf8(key);
        return text.contains(QLatin1String("%1")) ? text.arg(fill) : text;
    }
    QString defaultValue() const
    {
        if (defaultText)
            return QString::fromUtf8(defaultText);
        return computedDefault ? computedDefault() : QString();
    }
};

// Specialised by each subsystem for its enum: entries() returns its whole table in enum order.
template <typename Id>
struct SettingTable;

template <typename Id>
const SettingEntry& settingEntry(Id id)
{
    return SettingTable<Id>::entries()[static_cast<std::size_t>(id)];
}

// Declares the table of an enum whose last member is Count; the .cpp defines entries() with
// settingTableOf, which checks the table has one row per member.
#define NOVARTA_SETTING_TABLE(Id)                       \
    template <>                                         \
    struct SettingTable<Id> {                           \
        static std::span<const SettingEntry> entries(); \
    }

template <typename Id, std::size_t N>
constexpr std::span<const SettingEntry> settingTableOf(const SettingEntry (&rows)[N])
{
    static_assert(N == static_cast<std::size_t>(Id::Count), "one row per setting");
    return std::span<const SettingEntry>(rows, N);
}
