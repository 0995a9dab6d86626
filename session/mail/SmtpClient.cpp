/*
 * Wraps one libcurl easy handle for SMTP. configure refuses settings that would send a password in
 * clear, checks the host and port, and sets TLS, verification, timeouts and credentials. Connect
 * sends NOOP so that the greeting, STARTTLS and login happen at once, and libcurl keeps the
 * connection. Send sets the envelope and streams the message from m_upload through a read
 * callback, then resets the per-mail options. perform turns a libcurl failure into MailError with
 * libcurl's own text. Disconnect frees the handle.
 */
#include "session/mail/SmtpClient.h"

#include "session/CurlSetup.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <cstring>
#include <curl/curl.h>

Q_LOGGING_CATEGORY(lcMail, "novarta.mail")

namespace {

// The connect phase may take at most 20 seconds.
constexpr long kConnectTimeoutSeconds = 20;
// A server that stops answering ends the call after a minute instead of freezing the window.
constexpr long kStallSeconds = 60;

size_t discardReply(char* data, size_t size, size_t count, void* reply)
{
    // Collects the server's reply into m_reply, which perform clears before each call. Returning
    // the full size tells libcurl that every byte was taken.
    static_cast<QByteArray*>(reply)->append(data, qsizetype(size * count));
    return size * count;
}

long curlVersion(TlsVersion version)
{
    switch (version) {
    // Setting both the minimum and the maximum pins exactly one TLS version. Negotiate leaves the
    // choice to libcurl.
    case TlsVersion::TLSv1_0: return long(CURL_SSLVERSION_TLSv1_0) | long(CURL_SSLVERSION_MAX_TLSv1_0);
    case TlsVersion::TLSv1_1: return long(CURL_SSLVERSION_TLSv1_1) | long(CURL_SSLVERSION_MAX_TLSv1_1);
    case TlsVersion::TLSv1_2: return long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2);
    default: return CURL_SSLVERSION_DEFAULT;
    }
}

}  // namespace

SmtpClient::~SmtpClient()
{
    Disconnect();
}

QString SmtpClient::PlainLoginRefusal(const SmtpSettings& settings)
{
    // An empty result means the settings may be used. A login is refused only when a user is set
    // and the TLS use is None.
    if (settings.user.isEmpty() || settings.tlsUse() != TlsUse::None)
        return {};
    return QStringLiteral(
        "Mail ayarları şifreyi şifrelenmemiş bağlantıdan gönderecekti; gönderilmedi. "
        "\"Mail Server SSL Aktif\" ve \"TLS Kullan\" ayarlarını \"1\" yapınız.");
}

QByteArray SmtpClient::ServerUrl(const SmtpSettings& settings)
{
    // The host is accepted as dotted labels of letters, digits and hyphens, or as a bracketed
    // address such as "[::1]".
    static const QRegularExpression hostName(
        QStringLiteral(R"(^([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?\.?)+$|^\[[0-9A-Fa-f:.]+\]$)"));
    if (!hostName.match(settings.host).hasMatch())
        throw MailError(QStringLiteral("Geçersiz mail sunucusu: %1").arg(settings.host));
    if (settings.port <= 0 || settings.port > 65535)
        throw MailError(QStringLiteral("Geçersiz mail sunucusu portu: %1").arg(settings.port));
    const char* scheme = settings.tlsUse() == TlsUse::Implicit ? "smtps://" : "smtp://";
    return scheme + settings.host.toLatin1() + ':' + QByteArray::number(settings.port);
}

void SmtpClient::configure(const SmtpSettings& settings)
{
    // Both checks run before any handle is created, so unusable settings throw while m_curl is
    // still null.
    if (const QString refusal = PlainLoginRefusal(settings); !refusal.isEmpty())
        throw MailError(refusal);
    const QByteArray url = ServerUrl(settings);
    initCurlOnce();
    m_curl = curl_easy_init();
    if (!m_curl)
        throw MailError(QStringLiteral("SMTP istemcisi başlatılamadı"));
    // libcurl copies string options, so the buffers of local and temporary byte arrays may be
    // freed after the call.
    curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
    // m_error is a member, so the buffer lives as long as the handle.
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_error);
    // Makes libcurl's timeouts work without signals.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, discardReply);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_reply);

    switch (settings.tlsUse()) {
    case TlsUse::None: curl_easy_setopt(m_curl, CURLOPT_USE_SSL, long(CURLUSESSL_NONE)); break;
    case TlsUse::Implicit: curl_easy_setopt(m_curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)); break;
    // Implicit and Required both demand TLS. The URL scheme makes the difference: smtps starts
    // with TLS, while smtp requires STARTTLS.
    case TlsUse::Required: curl_easy_setopt(m_curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)); break;
    case TlsUse::Explicit:
        // STARTTLS when the server offers it; a login never falls back to plain text.
        curl_easy_setopt(m_curl, CURLOPT_USE_SSL, long(settings.user.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        break;
    }
    curl_easy_setopt(m_curl, CURLOPT_SSLVERSION, curlVersion(settings.version));
    // The server's certificate and its host name must both verify.
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_extraTrust.isEmpty())
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, QFile::encodeName(m_extraTrust).constData());
    if (!settings.user.isEmpty()) {
        curl_easy_setopt(m_curl, CURLOPT_USERNAME, settings.user.toUtf8().constData());
        curl_easy_setopt(m_curl, CURLOPT_PASSWORD, settings.password.toUtf8().constData());
    }
}

void SmtpClient::perform(const char* step)
{
    // Clearing the buffer keeps an earlier call's text from being reported. libcurl's generic text
    // for the code is used when the buffer stays empty.
    m_error[0] = 0;
    m_reply.clear();
    const CURLcode result = curl_easy_perform(m_curl);
    if (result == CURLE_OK)
        return;
    const QString cause = QString::fromUtf8(m_error[0] ? m_error : curl_easy_strerror(result));
    qCInfo(lcMail) << step << "failed:" << cause;
    throw MailError(cause);
}

void SmtpClient::Connect(const SmtpSettings& settings)
{
    // When configure or the NOOP throws, m_connected stays false.
    Disconnect();
    configure(settings);
    // NOOP without recipients: greeting, STARTTLS and login happen now, and libcurl keeps the
    // connection for the mails that follow.
    curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    perform("connect");
    // Resetting the custom request and NOBODY lets the next perform send a mail instead of another
    // NOOP.
    curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 0L);
    m_connected = true;
}

void SmtpClient::Disconnect()
{
    // Can be called any number of times; on a null handle it only clears the flags.
    if (m_curl)
        curl_easy_cleanup(m_curl);
    m_curl = nullptr;
    m_connected = false;
}

void SmtpClient::Send(const QString& from, const QStringList& recipients, const QByteArray& message)
{
    if (!m_curl)
        throw MailError(QStringLiteral("Mail sunucusuna bağlı değil"));
    // The message is kept in the member so that the read callback can copy from it during perform.
    // m_uploaded marks how far it has got.
    m_upload = message;
    m_uploaded = 0;
    curl_slist* rcpt = nullptr;
    for (const QString& r : recipients)
        rcpt = curl_slist_append(rcpt, ('<' + r.toUtf8() + '>').constData());
    const QByteArray mailFrom = '<' + from.toUtf8() + '>';
    curl_easy_setopt(m_curl, CURLOPT_MAIL_FROM, mailFrom.constData());
    // libcurl keeps a pointer to the recipient list instead of a copy, which is why Cleanup frees
    // the list only after perform.
    curl_easy_setopt(m_curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(m_curl, CURLOPT_READDATA, this);
    curl_easy_setopt(
        m_curl, CURLOPT_READFUNCTION, +[](char* buffer, size_t size, size_t count, void* self) -> size_t {
            auto* client = static_cast<SmtpClient*>(self);
            // Copies what fits in libcurl's buffer. Once the whole message has been copied, 0 is
            // returned, which ends the upload.
            const size_t n = std::min(size * count, size_t(client->m_upload.size() - client->m_uploaded));
            std::memcpy(buffer, client->m_upload.constData() + client->m_uploaded, n);
            client->m_uploaded += qsizetype(n);
            return n;
        });
    // The destructor also runs when perform throws. It clears the recipients and the upload flag
    // on the handle before freeing the list, so that the handle never points to a freed list.
    struct Cleanup {
        CURL* curl;
        curl_slist* list;
        ~Cleanup()
        {
            curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
            curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
            curl_slist_free_all(list);
        }
    } cleanup{m_curl, rcpt};
    perform("send");
}
