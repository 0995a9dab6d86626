/*
 * Gives TextPrintSetting its CONFIG rows, each a section, key, default and place, through
 * settingTableOf.
 */
#include "text_printing/TextPrintConfig.h"

namespace {

constexpr auto kStation = SettingPlace::Workstation;

// Each row stands at the position of its TextPrintSetting value, 24 rows for the 24 values before
// Count. The rows naming no place (the bill's first-page items, the heading, the long bill on TMU,
// direct DOS output) take SettingEntry's own default place, and the heading's key holds %1 with no
// default text.
constexpr SettingEntry kRows[] = {
    {"Rapor Ciktisi", "Listelenen Kismi Yazsin", "1", kStation},
    {"Printer", "FONT Alanina Göre Koyu Yaz", "0", kStation},
    {"Printer", "Dos Çıktısında Koyu Yazı Modu", "71", kStation},
    {"Printer", "Dos Çıktısında Koyu Yazı Modu İptali", "72", kStation},
    {"Printer", "DOS Çıktısında Dar Yazı Komutu Gönder", "1", kStation},
    {"Printer", "DOS Çıktı Satır Sayısı", "55", kStation},
    {"Printer", "Sayfa Sonu Komutu Gonder", "1", kStation},
    {"Adisyon Basimi", "1.Sayfada Adisyon kalemleri sayisi", "40"},
    {"Adisyon", "Uzun Adisyonlari 2 sayfada bas", "1", kStation},
    {"Rapor Baslik", "%1", nullptr},
    {"Printer", "Folyo ve Fatura Çıktısı (0:Ekran 1:DOS 2:Windows 3:Excel 4 :Dosya)", "0", kStation},
    {"Adisyon", "Epson TMU Printerda Uzun Adisyon Bas", "0"},
    {"Yazici", "Siparis ve Adisyon Direk Dos Ciktisi Ver", "1"},
    {"Printer", "Windows Çıktısında Satır Sayısı", "75", kStation},
    {"Printer", "Windows Çıktısındaki Font Adı", "Courier New", kStation},
    {"Printer", "Ekran Çıktı Font Büyüklüğü", "9", kStation},
    {"Printer", "Windows Çıktısında Yatay Baskıya Geçiş Sınırı", "105", kStation},
    {"Printer", "Rich Editten Direk Yazdır", "0", kStation},
    {"Printer", "DOS Çıktı Koyu Yazı Komutu", "027014", kStation},
    {"Printer", "DOS Çıktı Dar Yazı Modu", "027015", kStation},
    {"Printer", "Ekran Çıktı Font Adı", "Courier", kStation},
    {"Printer", "Ekran Çıktı Font Adı", "Courier New", kStation},
    {"Printer", "Windows Çıktısındaki Font Büyüklüğü", "9", kStation},
    {"Printer", "Windows Çıktısındaki Font Büyüklüğü", "8", kStation},
};

}  // namespace

std::span<const SettingEntry> SettingTable<TextPrintSetting>::entries()
{
    return settingTableOf<TextPrintSetting>(kRows);
}
