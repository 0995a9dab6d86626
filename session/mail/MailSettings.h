#pragma once
// The mail server settings of the installation and the decisions taken from them: whether and how
// TLS is used, which protocol versions are allowed, and how many mails share a connection.

#include "platform/AppError.h"

#include <QString>

// A mail that could not be sent, with the cause the user is shown.
class MailError : public AppError {
public:
    explicit MailError(const QString& cause) : AppError(cause) {}
    QString cause() const { return message(); }
};

// A mail setting whose text is not the number it must be; it names the setting. It is not a mail
// that failed: it goes to the caller's error display.
class SettingConversionError : public AppError {
public:
    explicit SettingConversionError(const QString& message) : AppError(message) {}
};

// The values of "SSL Turu": 0 none, 1 implicit, 2 required, 3 explicit (STARTTLS when offered).
enum class TlsUse { None = 0, Implicit = 1, Required = 2, Explicit = 3 };
// Negotiate the highest version both sides speak, or pin one version.
enum class TlsVersion { Negotiate, TLSv1_0, TLSv1_1, TLSv1_2 };
enum class TlsRole { Client, Both, Server, Unassigned };

struct SmtpSettings {
    QString host;
    int port = 587;
    QString user;
    QString password;
    QString fromAddress;
    QString fromName;
    bool sslActive = false;  // "Mail Server SSL Aktif"
    bool tlsOn = false;      // "TLS Kullan"
    int sslType = -1;        // "SSL Turu ..."
    TlsVersion version = TlsVersion::Negotiate;
    TlsRole role = TlsRole::Unassigned;
    int maxMailsPerConnection = 25;

    TlsUse tlsUse() const;
};

// Step 2 and 4 of the set-up: no TLS layer or TLS use switched off gives None; otherwise "SSL Turu",
// or with it below 0 the port (465 implicit, 587 explicit, others required). A value above 3 is
// taken as required: never less protection than asked for.
TlsUse DecideTlsUse(bool sslActive, bool tlsOn, int sslType, int port);
// The first of the six method keys (SSLv23, SSLv3, TLSv1, TLSv1_1, TLSv1_2, SSLv2) set to "1".
TlsVersion PickTlsVersion(const bool (&keys)[6]);
// The first of the four mode keys (client, both, server, unassigned) set to "1".
TlsRole PickTlsRole(const bool (&keys)[4]);
// A new connection for this mail of a batch? n <= 1 means one connection per mail.
bool NeedsNewConnection(int sequenceNumber, int mailsPerConnection, bool connected);

// Whether an installation has named its mail server ("Mail Server Host"); nothing is written.
bool MailHostConfigured();

// Reads the settings (writing their defaults where missing). A port or count that is no number
// throws SettingConversionError with a message that names the setting.
SmtpSettings ReadMailSettings();
