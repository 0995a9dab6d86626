#include "session/mail/MailSettings.h"

#include "session/ConfigStore.h"

namespace {

const QString kSection = QStringLiteral("MailServer");
const QString kReportSection = QStringLiteral("Rapor Mail");

QString setting(const QString& key, const QString& def)
{
    return ConfigValue(kSection, key, def);
}

// Keys read from "Rapor Mail" first, whose value is the default of the "MailServer" key.
QString reportSetting(const QString& key, const QString& def)
{
    return ConfigValue(kSection, key, ConfigValue(kReportSection, key, def));
}

bool on(const QString& value)
{
    return value == QLatin1String("1");
}

int number(const QString& key, const QString& value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok)
        throw SettingConversionError(QStringLiteral("\"%1\" ayarı bir sayı olmalı; kayıtlı değer: \"%2\"").arg(key, value));
    return n;
}

}  // namespace

TlsUse SmtpSettings::tlsUse() const
{
    return DecideTlsUse(sslActive, tlsOn, sslType, port);
}

TlsUse DecideTlsUse(bool sslActive, bool tlsOn, int sslType, int port)
{
    if (!sslActive || !tlsOn)
        return TlsUse::None;
    if (sslType < 0)
        return port == 465 ? TlsUse::Implicit : port == 587 ? TlsUse::Explicit : TlsUse::Required;
    return sslType > 3 ? TlsUse::Required : TlsUse(sslType);
}

TlsVersion PickTlsVersion(const bool (&keys)[6])
{
    // SSLv23 negotiates; SSLv3 and SSLv2 are long dead and negotiate too.
    static const TlsVersion versions[6] = {TlsVersion::Negotiate, TlsVersion::Negotiate, TlsVersion::TLSv1_0,
                                           TlsVersion::TLSv1_1,   TlsVersion::TLSv1_2,   TlsVersion::Negotiate};
    for (int i = 0; i < 6; ++i)
        if (keys[i])
            return versions[i];
    return TlsVersion::Negotiate;
}

TlsRole PickTlsRole(const bool (&keys)[4])
{
    for (int i = 0; i < 4; ++i)
        if (keys[i])
            return TlsRole(i);
    return TlsRole::Unassigned;
}

bool NeedsNewConnection(int sequenceNumber, int mailsPerConnection, bool connected)
{
    if (mailsPerConnection <= 1 || !connected)
        return true;
    return sequenceNumber % mailsPerConnection == 1;
}

bool MailHostConfigured()
{
    return !ConfigValue(kSection, QStringLiteral("Mail Server Host"), QString()).trimmed().isEmpty();
}

SmtpSettings ReadMailSettings()
{
    SmtpSettings s;
    // No account of ours ships with the program: an installation sets its own.
    s.host = setting(QStringLiteral("Mail Server Host"), {}).trimmed();
    s.port = number(QStringLiteral("Mail Server Port"), setting(QStringLiteral("Mail Server Port"), QStringLiteral("587")));
    s.user = setting(QStringLiteral("Mail Server UserName"), {});
    s.password = setting(QStringLiteral("Mail Server Password"), {});
    s.fromAddress = setting(QStringLiteral("Standart GÖnderen Email Adresi"), {});
    s.fromName = setting(QStringLiteral("Standart GÖnderen Adı"), {});
    const QString typeKey = QStringLiteral("SSL Turu (0=utNoTLSSupport,1=utUseImplicitTLS,2=utUseRequireTLS,3=utUseExplicitTLS)");
    s.sslType = number(QStringLiteral("SSL Turu"), reportSetting(typeKey, QStringLiteral("-1")));
    s.sslActive = on(reportSetting(QStringLiteral("Mail Server SSL Aktif"), QStringLiteral("0")));

    static const char* methods[6] = {"sslvSSLv23", "sslvSSLv3", "sslvTLSv1", "sslvTLSv1_1", "sslvTLSv1_2", "sslvSSLv2"};
    bool methodKeys[6];
    for (int i = 0; i < 6; ++i)
        methodKeys[i] = on(setting(QStringLiteral("Mail Server SSL Method %1 Aktif").arg(QLatin1String(methods[i])),
                                   i == 5 ? QStringLiteral("1") : QStringLiteral("0")));
    s.version = PickTlsVersion(methodKeys);

    static const char* modes[4] = {"sslmClient", "sslmBoth", "sslmServer", "sslmUnassigned"};
    bool modeKeys[4];
    for (int i = 0; i < 4; ++i)
        modeKeys[i] = on(setting(QStringLiteral("Mail Server SSL Mode %1 Aktif").arg(QLatin1String(modes[i])),
                                 i == 3 ? QStringLiteral("1") : QStringLiteral("0")));
    s.role = PickTlsRole(modeKeys);

    s.tlsOn = on(reportSetting(QStringLiteral("TLS Kullan"), QStringLiteral("0")));
    s.maxMailsPerConnection = number(QStringLiteral("Mail Server Max Mail Sayısı"),
                                     setting(QStringLiteral("Mail Server Max Mail Sayısı"), QStringLiteral("25")));
    return s;
}
