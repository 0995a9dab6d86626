/*
 * Defines the default of each mail setting: every row gives a CONFIG section, a key and the value
 * used when the key is missing, and the rows stand in the order of the MailSetting values.
 */
#include "session/mail/MailConfig.h"

namespace {

// The three MailServer TLS rows have no default of their own, because ReadMailSettings reads them
// through reportSetting, which uses the Rapor Mail value as their default. With these defaults the
// first method key set to "1" is SSLv2 and the first mode key is unassigned, so the result is
// Negotiate and Unassigned.
constexpr SettingEntry kRows[] = {
    {"MailServer", "Mail Server Host", ""},
    {"MailServer", "Mail Server Port", "587"},
    {"MailServer", "Mail Server UserName", ""},
    {"MailServer", "Mail Server Password", ""},
    {"MailServer", "Standart GÖnderen Email Adresi", ""},
    {"MailServer", "Standart GÖnderen Adı", ""},
    {"MailServer", "SSL Turu (0=utNoTLSSupport,1=utUseImplicitTLS,2=utUseRequireTLS,3=utUseExplicitTLS)", nullptr},
    {"MailServer", "Mail Server SSL Aktif", nullptr},
    {"MailServer", "TLS Kullan", nullptr},
    {"Rapor Mail", "SSL Turu (0=utNoTLSSupport,1=utUseImplicitTLS,2=utUseRequireTLS,3=utUseExplicitTLS)", "-1"},
    {"Rapor Mail", "Mail Server SSL Aktif", "0"},
    {"Rapor Mail", "TLS Kullan", "0"},
    {"MailServer", "Mail Server SSL Method sslvSSLv23 Aktif", "0"},
    {"MailServer", "Mail Server SSL Method sslvSSLv3 Aktif", "0"},
    {"MailServer", "Mail Server SSL Method sslvTLSv1 Aktif", "0"},
    {"MailServer", "Mail Server SSL Method sslvTLSv1_1 Aktif", "0"},
    {"MailServer", "Mail Server SSL Method sslvTLSv1_2 Aktif", "0"},
    {"MailServer", "Mail Server SSL Method sslvSSLv2 Aktif", "1"},
    {"MailServer", "Mail Server SSL Mode sslmClient Aktif", "0"},
    {"MailServer", "Mail Server SSL Mode sslmBoth Aktif", "0"},
    {"MailServer", "Mail Server SSL Mode sslmServer Aktif", "0"},
    {"MailServer", "Mail Server SSL Mode sslmUnassigned Aktif", "1"},
    {"MailServer", "Mail Server Max Mail Sayısı", "25"},
};

}  // namespace

std::span<const SettingEntry> SettingTable<MailSetting>::entries()
{
    return settingTableOf<MailSetting>(kRows);
}
