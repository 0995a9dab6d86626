/*
 * Backs the single LocalisationSetting with one CONFIG row giving its section, name and value.
 */
#include "localisation/LocalisationConfig.h"

namespace {

constexpr SettingEntry kRows[] = {
    {"Sistem", "Sözlük Karşı Kodu", "73519"},
};

}  // namespace

std::span<const SettingEntry> SettingTable<LocalisationSetting>::entries()
{
    return settingTableOf<LocalisationSetting>(kRows);
}
