#pragma once
// The CONFIG settings of the mail server, read by these names. A few are read from "Rapor Mail"
// first, and that value is the default of the same key under "MailServer".

#include "platform/SettingEntry.h"

enum class MailSetting {
    Host,
    Port,
    UserName,
    Password,
    FromAddress,
    FromName,
    SslType,
    SslActive,
    TlsOn,
    ReportSslType,
    ReportSslActive,
    ReportTlsOn,
    // "Mail Server SSL Method ... Aktif", in the order of PickTlsVersion's keys
    MethodSSLv23,
    MethodSSLv3,
    MethodTLSv1,
    MethodTLSv1_1,
    MethodTLSv1_2,
    MethodSSLv2,
    // "Mail Server SSL Mode ... Aktif", in the order of PickTlsRole's keys
    ModeClient,
    ModeBoth,
    ModeServer,
    ModeUnassigned,
    MaxMailsPerConnection,
    Count
};
NOVARTA_SETTING_TABLE(MailSetting);
