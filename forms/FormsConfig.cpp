/*
 * Supplies the CONFIG rows behind FormsSetting, one row per enum value before Count and in the
 * enum's order: fifteen rows for fifteen values. Each row gives a section, a key and a default
 * text. Two rows also name where they are kept. The documents-folder row has no default text and
 * instead names a function that works the default out. settingTableOf builds the table that
 * SettingTable<FormsSetting>::entries returns from these rows.
 */
#include "forms/FormsConfig.h"

#include "platform/Environment.h"

#include <QDir>

namespace {

// The default documents folder is BELGELER under the current environment's program folder. The
// string keeps its trailing slash.
QString programDocumentsFolder()
{
    return QDir(Environment::current().programFolder).filePath(QStringLiteral("BELGELER/"));
}

// The ButtonShortcut key contains "%1", which stands for the button's caption, so each button has
// its own key. The last row passes nullptr as its default text and relies on
// programDocumentsFolder instead.
constexpr SettingEntry kRows[] = {
    {"Formlar", "Kolon Dizaynlari Kullaniciya Gore Degissin", "1"},
    {"Rezervasyon", "Misafir adi filtresinde otomatik iceren aramasi kullan", "1"},
    {"Sipmle Formlar", "Yetkilendirme", "0"},
    {"StdForm", "Form Boyutu Max Olsun", "0"},
    {"StdForm", "Form Boyutlarını Otomatik Kaydet", "0"},
    {"Language", "Etikete DblClick Ile Translation Gir", "1"},
    {"LOGIN", "LOGINDE SIRKET SECIMI AKTIF", "1", SettingPlace::Workstation},
    {"Sistem", "Formlar Kapata Bastıgında Hafizada Kalsın", "1"},
    {"Genel", "Ayni Anda Acilan Programlarda Renk Ayrimi Kullaniliyor", "0"},
    {"Sistem", "Standart Ekran Boyutu %70 den kucukse buyut", "1"},
    {"Genel", "Form Tasarımını Kaydet Şifreli", "0"},
    {"Genel", "Yetki Seviyesi - Servisler", "0"},
    {"Sistem", "Standart Form %1 Kısayolu", ""},
    {"Belgeler", "Belgeler Sabit Bir Klasorde Kullaniliyor", "0"},
    {"Belgeler", "Belgeler Klasoru", nullptr, SettingPlace::Program, programDocumentsFolder},
};

}  // namespace

std::span<const SettingEntry> SettingTable<FormsSetting>::entries()
{
    return settingTableOf<FormsSetting>(kRows);
}
