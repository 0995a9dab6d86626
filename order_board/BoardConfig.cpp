/*
 * Lists the defaults of the board and waiter-message settings by section and key, one row for each
 * BoardSetting and in the same order as the enum. Each row gives its section, its key and its
 * default text; the start tab row is kept per workstation, and the hub address row has no fixed
 * text but a function that supplies its default when it is read.
 */
#include "order_board/BoardConfig.h"

#include "order_board/WaiterNotification.h"

namespace {

// A function rather than a text, so the hub address default comes from DefaultHubUrl at the time
// the setting is read.
QString hubUrl()
{
    return DefaultHubUrl();
}

constexpr SettingEntry kRows[] = {
    {"Siparis", "ROVU Aktif", "0"},
    {"Siparis", "Baslik Font Buyukluk", "14"},
    {"Siparis", "Tek Satir Font Buyukluk", "14"},
    {"Siparis", "Cift Satir Font Buyukluk", "14"},
    {"Siparis", "Scroll Genislik", "50"},
    {"Siparis", "Aktif Sekme(0:Yiyecek 1:İçecek 2:Diğer)", "0", SettingPlace::Workstation},
    {"Siparis", "Anlik Yenileme Aktif", "1"},
    {"Siparis", "Bekleme Suresi Aktif", "1"},
    {"Siparis", "Bekleme Uyarı Dakika", "10"},
    {"Siparis", "Bekleme Alarm Dakika", "20"},
    {"Siparis", "Tuslar Aktif", "1"},
    {"Siparis", "Geri Al Aktif", "1"},
    {"Siparis", "Gunluk Toplam Aktif", "1"},
    {"Siparis", "Bildirim Kuyrugu Aktif", "1"},
    {"Siparis", "Servis Hizi Aktif", "1"},
    {"Adisyon", "MobilPOS Mesaj URL", nullptr, SettingPlace::Program, hubUrl},
    {"Adisyon", "MobilPOS Garsona Mesaj Method", "/api/SendToClientById"},
};

}  // namespace

std::span<const SettingEntry> SettingTable<BoardSetting>::entries()
{
    return settingTableOf<BoardSetting>(kRows);
}
