#include "messaging/sms/SmsConfig.h"

#include "session/SettingRead.h"

namespace {

QString postAddress()
{
    return config(SmsSetting::PostAddress);
}

// The addresses are the installation's: each provider gives its customers their own. Until one is
// set, a send says which setting is empty instead of calling an address nobody chose.
constexpr SettingEntry kRows[] = {
    {"CRMSMS", "SMS Firma", ""},
    {"CRMSMS", "URL Post SMS Aktif", "0"},
    {"CRMSMS", "XML Post SMS Aktif", "0"},
    {"CRMSMS", "URL Post SMS Adresi", ""},
    {"CRMSMS", "URL Bakiye SMS Adresi", nullptr, SettingPlace::Program, postAddress},
    {"CRMSMS", "SMS Mesaj XML Sablon",
     "<SMS><oturum><kullanici>[UNAME]</kullanici><sifre>[PWD]</sifre></oturum><mesaj><baslik>[KONU]</baslik>"
     "<metin>[MESAJ]</metin><alicilar>[TELNO]</alicilar></mesaj></SMS>"},
    {"CRMSMS", "SMS Get Kredit XML Sablon",
     "<RAPOR><oturum><kullanici>[UNAME]</kullanici><sifre>[PWD]</sifre></oturum></RAPOR>"},
    {"CRMSMS", "TTMesaj Servis Adresi", ""},
    {"CRMSMS", "Mobilus Servis Adresi", ""},
    {"SMS", "SMS Kullanıcı Kodu", ""},
    {"SMS", "SMS Şirket", ""},
    {"SMS", "SMS Şifre", ""},
};

}  // namespace

std::span<const SettingEntry> SettingTable<SmsSetting>::entries()
{
    return settingTableOf<SmsSetting>(kRows);
}
