/*
 * Declares the section, key and default of each DataSetting, row by row in the enum's order. One
 * row is stored per workstation, and two keys take a "%1" fill.
 */
#include "data/DataConfig.h"

namespace {

constexpr SettingEntry kRows[] = {
    {"Raporlar", "Zaman Asimi Suresi", "300"},
    {"Error Handling", "Error Mesajlarini Kaydet", "1"},
    {"Error Handling", "Error Mesajlarini Goster", "1"},
    {"Database Islemleri", "Teknik Hata Mesajlarini Uyar", "0", SettingPlace::Workstation},
    {"Guncelleme YeniAlanlar", "%1", "0"},
    {"Guncelleme", "%1", "0"},
};

}  // namespace

std::span<const SettingEntry> SettingTable<DataSetting>::entries()
{
    return settingTableOf<DataSetting>(kRows);
}
