/*
 * Reads the mail server settings through config and configOr and turns their texts into
 * SmtpSettings: switches count only as "1", numbers must parse, and the TLS version and role come
 * from the first key set. The TLS use is decided from the SSL and TLS switches, "SSL Turu" and the
 * port. NeedsNewConnection decides when SendMail reconnects within a batch.
 */
#include "session/mail/MailSettings.h"

#include "session/SettingRead.h"
#include "session/mail/MailConfig.h"

namespace {

// Keys read from "Rapor Mail" first, whose value is the default of the "MailServer" key.
QString reportSetting(MailSetting id, MailSetting reportId)
{
    // The Rapor Mail value is read on every call, even when the MailServer key is already present.
    return configOr(settingEntry(id), config(reportId));
}

bool on(const QString& value)
{
    // Only the exact text "1" means on; " 1", "true" and an empty value all mean off.
    return value == QLatin1String("1");
}

int number(const char* name, const QString& value)
{
    const QString key = QString::fromUtf8(name);
    bool ok = false;
    // The value is trimmed before it is parsed, so "587 " gives 587. An empty value is not a
    // number and throws.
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
    // With both switches on and "SSL Turu" at −1: port 465 gives Implicit, 587 gives Explicit and
    // 25 gives Required. A value of 5 is above 3 and gives Required.
    if (sslType < 0)
        return port == 465 ? TlsUse::Implicit : port == 587 ? TlsUse::Explicit : TlsUse::Required;
    return sslType > 3 ? TlsUse::Required : TlsUse(sslType);
}

TlsVersion PickTlsVersion(const bool (&keys)[6])
{
    // SSLv23 negotiates; SSLv3 and SSLv2 are long dead and negotiate too.
    static const TlsVersion versions[6] = {TlsVersion::Negotiate, TlsVersion::Negotiate, TlsVersion::TLSv1_0,
                                           TlsVersion::TLSv1_1,   TlsVersion::TLSv1_2,   TlsVersion::Negotiate};
    // The first key set wins. With no key set, the result is Negotiate.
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
    // A limit of 1 or less opens a new connection for every mail. When connected, a sequence
    // number of 0 keeps the current connection.
    if (mailsPerConnection <= 1 || !connected)
        return true;
    return sequenceNumber % mailsPerConnection == 1;
}

bool MailHostConfigured()
{
    return !config(MailSetting::Host).trimmed().isEmpty();
}

SmtpSettings ReadMailSettings()
{
    SmtpSettings s;
    // No account of ours ships with the program: an installation sets its own.
    s.host = config(MailSetting::Host).trimmed();
    s.port = number("Mail Server Port", config(MailSetting::Port));
    s.user = config(MailSetting::UserName);
    s.password = config(MailSetting::Password);
    s.fromAddress = config(MailSetting::FromAddress);
    s.fromName = config(MailSetting::FromName);
    s.sslType = number("SSL Turu", reportSetting(MailSetting::SslType, MailSetting::ReportSslType));
    s.sslActive = on(reportSetting(MailSetting::SslActive, MailSetting::ReportSslActive));

    bool methodKeys[6];
    for (int i = 0; i < 6; ++i)
        methodKeys[i] = on(config(MailSetting(int(MailSetting::MethodSSLv23) + i)));
    s.version = PickTlsVersion(methodKeys);

    bool modeKeys[4];
    for (int i = 0; i < 4; ++i)
        modeKeys[i] = on(config(MailSetting(int(MailSetting::ModeClient) + i)));
    s.role = PickTlsRole(modeKeys);

    s.tlsOn = on(reportSetting(MailSetting::TlsOn, MailSetting::ReportTlsOn));
    s.maxMailsPerConnection = number("Mail Server Max Mail Sayısı", config(MailSetting::MaxMailsPerConnection));
    return s;
}
