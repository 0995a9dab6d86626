/*
 * Gives the "ftp params" rows of CONFIG (section, key and built-in text) and ties them to
 * FtpSetting through settingTableOf.
 */
#include "messaging/ftp/FtpConfig.h"

namespace {

constexpr SettingEntry kFtpRows[] = {
    {"ftp params", "host II", ""},
    {"ftp params", "username II", ""},
    {"ftp params", "password II", ""},
    {"ftp params", "Şifrelenmemiş FTP Kullanılabilir", "0"},
    {"ftp params", "ftp upload şifresi", ""},
};

}  // namespace

std::span<const SettingEntry> SettingTable<FtpSetting>::entries()
{
    return settingTableOf<FtpSetting>(kFtpRows);
}
