/*
 * Supplies the default rows of the UsersSetting table and hands them to settingTableOf. Each row
 * gives a section, a key and a default value. The rows stand in the same order as the UsersSetting
 * enumerators, 24 of each. Two rows leave the default text null and name a function that produces
 * it instead.
 */
#include "users/UsersConfig.h"

#include "users/WebLogin.h"

namespace {

// A "%1" in a key is filled in by the caller. Only "Son Kullanici" is kept per workstation; every
// other row uses the program place. The two service rows get their defaults from defaultLoginUrl
// and defaultLoginRequest.
constexpr SettingEntry kRows[] = {
    {"Login", "Gecici Sifre", "000"},
    {"Login", "Sisteme Giris Web Servis Kullan Aktif", "0"},
    {"Login", "%1 Son Kullanici", ""},
    {"Login", "Son Kullanici", "", SettingPlace::Workstation},
    {"Sistem", "Varsayilan Program Dili", "TR"},
    {"Log", "Database LogTut Aktif", "1"},
    {"Mesaj", "Login Yaptığında Mesajları Kontrol Et", "0"},
    {"Login", "Uzun Sure Kullanilmadiginda LOGIN ekrani gelsin", "0"},
    {"Login", "Uzun Sure Kullanilmama Dakika", "30"},
    {"Yetkilendirme", "Modul Bazinda Giris Sinirlamasi Devrede", "0"},
    {"Yetkilendirme", "Modul Bazinda Yetki Seviyeleri Devrede", "0"},
    {"Sistem", "Erisimleri izle", "1"},
    {"Login", "Aylik Sifre Degistirmek Zorunlu", "0"},
    {"Sistem", "Sistem Şifresi", ""},
    {"Sistem", "%1", ""},
    {"Login", "Web Servis HOTEL AppId", "3"},
    {"Login", "Web Servis POS AppId", "7"},
    {"Login", "Web Servis VORSA AppId", "9"},
    {"Login", "Login SOAP URL", nullptr, SettingPlace::Program, defaultLoginUrl},
    {"Login", "Login Request", nullptr, SettingPlace::Program, defaultLoginRequest},
    {"Guncelleme", "User Tablosu CokluCalisma", "0"},
    {"Guncelleme", "User Tablosu 5Guncellendi", "0"},
    {"Yetkilendirme", "Modul Bazinda Giris Yetkisi On Hazirlik Yapildi v2", "0"},
    {"Yetkilendirme", "Modul Bazinda Yetki Seviyesi On Hazirlik Yapildi v1", "0"},
};

}  // namespace

std::span<const SettingEntry> SettingTable<UsersSetting>::entries()
{
    return settingTableOf<UsersSetting>(kRows);
}
