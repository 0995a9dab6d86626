/*
 * Holds the administrator's window menu as caption and form-class pairs, returned by reference to
 * every caller; the list's order is the menu's order.
 */
#include "administration/AdminMenu.h"

const QVector<AdminMenuEntry>& administrationMenu()
{
    // Built once on the first call, safely even across threads, and kept until the program ends,
    // so the returned reference stays valid.
    static const QVector<AdminMenuEntry> entries = {
        {QStringLiteral("Konfigürasyon"), QStringLiteral("TFConfig")},
        {QStringLiteral("İşlem Kayıtları (Log)"), QStringLiteral("TFLog")},
        {QStringLiteral("Dil Sözlüğü"), QStringLiteral("TFLangDict")},
        {QStringLiteral("Kullanıcı Tanımları"), QStringLiteral("TFKullaniciTDev")},
        {QStringLiteral("Kullanıcılar ve Yetkiler"), QStringLiteral("TFYetkiTDev")},
        {QStringLiteral("Rapor Yetkileri"), QStringLiteral("TFReportUserRights")},
        {QStringLiteral("Raporlar"), QStringLiteral("TFReportingToolMain")},
        {QStringLiteral("Şirketler"), QStringLiteral("TFSIRKETLER")},
        {QStringLiteral("Formlar"), QStringLiteral("TFFormList")},
        {QStringLiteral("Sabitler"), QStringLiteral("TFSabitler")},
        {QStringLiteral("Rehber"), QStringLiteral("TFRehber")},
    };
    return entries;
}
