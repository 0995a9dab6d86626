/*
 * Declares one row for every SessionSetting: the CONFIG section, the key, the default, and for
 * some rows SettingPlace::Workstation. The rows follow SessionSetting's order one to one, 42 rows
 * for the 42 values before Count. The two rows with a nullptr default get their default from the
 * caller through settingOr (TFSDM::readLateSettings and TFSDM::GorunumuAyarla). A "%1" in a key is
 * filled per call, such as the user code of the theme row. Section texts are matched letter for
 * letter, so "Rapor Tasarım" and "Rapor Tasarim" are two different sections.
 */
#include "session/SessionConfig.h"

namespace {

// The texts here are what CONFIG stores as section and key. Changing one makes the program read
// and write a different row from the one the suite already holds.
constexpr SettingEntry kRows[] = {
    {"Sistem", "MDI Sistem Std Olarak Aktif", "1"},
    {"Excel", "Excelde Background Renkleri Kullan", "1"},
    {"Printer", "Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)", "0", SettingPlace::Workstation},
    {"Menu", "Kullanıcı Tanımlı Raporlar Network User Name Gore", "0"},
    {"TL", "TL Kodu", "TL"},
    {"TL", "Ana Para Birimi", "TL"},
    {"Rapor Tasarım", "Raporlarken SQL i Filitreleri ile Birlikte Göster", "0"},
    {"Sistem", "Ozel Yetkiniz Yok Mesajı", ""},
    {"Sistem", "Parametreleri Hafızada Tut", "1"},
    {"DataSet", "Listelerde Std Kayit Sayisi", "1000"},
    {"Sistem", "Log Tutma Aktif", "1"},
    {"Sistem", "Form Adı Kaydet Modu", "0"},
    {"Genel Tanimlar", "Mizanda Bakiye Sutunlarini Fark Alarak Hesapla", "0"},
    {"Rapor Tasarim", "Ekran Ciktisina Mudahale Edilemesin", "1"},
    {"TL", "TL Std Kusurat", "2"},
    {"Fatura", "Tutar alanlari kusurat basamak sayisi", "2"},
    {"TL", "Borc Gosterim Simgesi", "B"},
    {"TL", "Alacak Gosterim Simgesi", "A"},
    {"Sistem", "UZUNSQL Log tutma aktif", "0"},
    {"Sistem", "UZUNSQL logu icin alt limit (3 sn.)", "3"},
    {"Otel", "Hotel Database Name", ""},
    {"Sistem", "Ekranda Listeler Koyu Formatta Gorunsun", "0"},
    {"Onburo Indexleri", "Iliskisel veritabani (Foreign Key) hatalarinin tumunde Duzeltme Ekrani Gelsin", "0"},
    {"Genel", "Formlarda Turkce Aktif", "1"},
    {"EFaturaEnt", "Entegratör Kullanılıyor", "0"},
    {"EFatura", "EFatura Calisma Yontemi (0=Yok,1=Entegrator,2=Portal,3=DirekEnt)", nullptr},
    {"Sistem", "Semsi Takvim Aktif", "0"},
    {"StdList", "Gridde Enter ile Yenile çalışsın", "0"},
    {"TransLog", "Transaction Log Aktif", "0"},
    {"Merkez Sunucu", "SQL Server", "1"},
    {"Merkez Sunucu", "Sunucu Adı", ""},
    {"Merkez Sunucu", "Veritabanı Adı", ""},
    {"Merkez Sunucu", "Kullanıcı Adı", ""},
    {"Merkez Sunucu", "Şifre (Kodlu)", ""},
    {"Merkez Sunucu", "Şifre", ""},
    {"Gorunum", "Varsayilan Tema", ""},
    {"Gorunum", "%1 Tema", nullptr},
    {"Sistem", "Standart Kur Tipi", "KUR3"},
    {"Excel", "CSV formatini Open Office ile ac", "0", SettingPlace::Workstation},
    {"Excel", "CSV formatinda kaydet", "0", SettingPlace::Workstation},
    {"Excel", "Exceli acmadan kaydet", "0", SettingPlace::Workstation},
    {"Excel", "Sayi Formati Griddeki Gibi Olsun", "0"},
};

}  // namespace

// kRows has static storage, so the span handed out stays valid for the whole run.
std::span<const SettingEntry> SettingTable<SessionSetting>::entries()
{
    return settingTableOf<SessionSetting>(kRows);
}
