/*
 * Supplies the reporting tool's CONFIG rows, each a section, a setting name and a default value,
 * to the generic setting table for ReportingSetting.
 */
#include "reporting/library/ReportingConfig.h"

namespace {

constexpr SettingEntry kReportingRows[] = {
    {"Rapor", "Sunucuya Gönderme Şifresi", ""},
    {"Sistem", "Yetki Seviyesinin Altında Kurulusu Gosterme", "4"},
};

}  // namespace

std::span<const SettingEntry> SettingTable<ReportingSetting>::entries()
{
    return settingTableOf<ReportingSetting>(kReportingRows);
}
