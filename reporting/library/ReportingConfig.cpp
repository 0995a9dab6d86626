#include "reporting/library/ReportingConfig.h"

namespace {

constexpr SettingEntry kReportingRows[] = {
    {"Rapor", "Sunucuya Gönderme Şifresi", ""},
};

}  // namespace

std::span<const SettingEntry> SettingTable<ReportingSetting>::entries()
{
    return settingTableOf<ReportingSetting>(kReportingRows);
}
