/*
 * Runs FTP steps for one site through a single libcurl easy handle. connectTo creates the handle
 * and performs a request with no body on the root, which logs in and records the folder the login
 * lands in. Every later step calls prepare, which resets the handle's options but keeps its
 * connection, then adds its own options and calls perform. perform installs a throttled progress
 * hook and turns any libcurl failure into an FtpError, of kind Missing when the server reported no
 * such file. disconnect frees the handle and clears the stored password, and the destructor calls
 * it.
 */
#include "messaging/ftp/FtpClient.h"

#include "session/CurlSetup.h"

#include <QDeadlineTimer>
#include <QFile>
#include "platform/LogCategories.h"
#include <QRegularExpression>
#include <QUrl>
#include <curl/curl.h>



namespace {

// How often a running step lets the window repaint.
constexpr int kFtpRepaintMs = 50;

// Owns a curl_slist and frees it on destruction; it must outlive the perform that uses it, since
// CURLOPT_QUOTE keeps only the pointer.
struct FtpCurlList {
    curl_slist* items = nullptr;
    ~FtpCurlList() { curl_slist_free_all(items); }
    void add(const QByteArray& line) { items = curl_slist_append(items, line.constData()); }
};

// Returning less than size*count makes libcurl abort with a write error, so a short disk write
// fails the step.
size_t ftpWriteToFile(char* data, size_t size, size_t count, void* file)
{
    const qint64 n = qint64(size * count);
    return static_cast<QFile*>(file)->write(data, n) == n ? size * count : 0;
}

size_t ftpDiscard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

size_t ftpWriteToBuffer(char* data, size_t size, size_t count, void* buffer)
{
    static_cast<QByteArray*>(buffer)->append(data, qsizetype(size * count));
    return size * count;
}

// A read of 0 at end of file ends the upload; a read error aborts it.
size_t ftpReadFromFile(char* buffer, size_t size, size_t count, void* file)
{
    const qint64 n = static_cast<QFile*>(file)->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

struct FtpProgressHook {
    const std::function<void()>* onProgress;
    QDeadlineTimer next;
};

// libcurl calls this often during a step; onProgress runs at most once per kFtpRepaintMs, and
// returning 0 lets the transfer go on.
int ftpProgress(void* hook, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* h = static_cast<FtpProgressHook*>(hook);
    if (*h->onProgress && h->next.hasExpired()) {
        (*h->onProgress)();
        h->next.setRemainingTime(kFtpRepaintMs);
    }
    return 0;
}

// Rename paths are sent raw in quoted commands, where a control character such as a line break
// would end the command early.
bool ftpCommandSafe(const QString& path)
{
    for (const QChar c : path)
        if (c.unicode() < 0x20)
            return false;
    return true;
}

}  // namespace

FtpClient::~FtpClient()
{
    disconnect();
}

bool FtpClient::splitHost(const QString& text, QString* host, int* port)
{
    // The host is either a bracketed address or text without colons or brackets, optionally
    // followed by up to five port digits. "host:2121" gives host and 2121; "[::1]" gives "::1" and
    // 21; "a:b:c" does not match; "host:99999" matches but fails the range check.
    static const QRegularExpression form(QStringLiteral(R"(^(\[[0-9A-Fa-f:.]+\]|[^:\[\]]+)(?::(\d{1,5}))?$)"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    *host = m.captured(1);
    if (host->startsWith(QLatin1Char('[')))
        *host = host->mid(1, host->size() - 2);
    *port = m.captured(2).isEmpty() ? 21 : m.captured(2).toInt();
    return *port > 0 && *port <= 65535;
}

QByteArray FtpClient::urlOf(const FtpSite& site, const QString& remotePath)
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(site.host, QUrl::StrictMode);
    if (site.host.isEmpty() || !url.isValid() || url.host().isEmpty() || site.port <= 0 || site.port > 65535)
        return {};
    QByteArray text = "ftp://" + url.host(QUrl::FullyEncoded).toLatin1();
    if (text.count(':') > 1)
        text = "ftp://[" + url.host(QUrl::FullyEncoded).toLatin1() + ']';
    text += ':' + QByteArray::number(site.port) + '/';
    QByteArrayList parts;
    for (const QString& part : remotePath.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << QUrl::toPercentEncoding(part);
    text += parts.join('/');
    if (!parts.isEmpty() && remotePath.endsWith(QLatin1Char('/')))
        text += '/';
    return text;
}

QList<FtpEntry> FtpClient::parseListing(const QByteArray& answer, bool machineListing)
{
    QList<FtpEntry> entries;
    for (QByteArray line : answer.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        FtpEntry entry;
        if (machineListing) {
            // "type=file;size=6;modify=...; name": the facts end at the first "; ".
            const qsizetype cut = line.indexOf("; ");
            if (cut < 0)
                continue;
            // The cut keeps the ";" before the space, so "type=dir;" also matches when it is the
            // last fact. Types such as cdir and pdir fall to the skip below.
            const QByteArray facts = line.left(cut + 1).toLower();
            entry.name = QString::fromUtf8(line.mid(cut + 2));
            if (facts.contains("type=dir;"))
                entry.folder = true;
            else if (!facts.contains("type=file;"))
                continue;  // the folder itself, its parent, links
        } else {
            // "drwxr-xr-x 2 owner group 4096 Dec 17 22:42 name": the name follows eight fields.
            const QString text = QString::fromUtf8(line);
            // Only lines starting with "d" or "-" match, so links and other kinds are skipped. The
            // name is the rest of the line after seven more fields, so names with spaces survive;
            // trimming removes a CR and any trailing spaces.
            static const QRegularExpression unixLine(QStringLiteral(R"(^([-d])\S*(?:\s+\S+){7}\s(.+)$)"));
            const QRegularExpressionMatch m = unixLine.match(text);
            if (!m.hasMatch())
                continue;
            entry.folder = m.captured(1) == QLatin1String("d");
            entry.name = m.captured(2);
        }
        if (entry.name != QLatin1String(".") && entry.name != QLatin1String(".."))
            entries << entry;
    }
    return entries;
}

void FtpClient::prepare(const QString& remotePath)
{
    curl_easy_reset(m_curl);  // keeps the open connection and the TLS session
    const QByteArray url = urlOf(m_site, remotePath);
    curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    // What a step does not read (the facts a check for a file gets) goes nowhere, not to stdout.
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, ftpDiscard);
    // The whole-second timeouts are the millisecond setting rounded up, at least 1: 15000 gives
    // 15, 1500 gives 2, 0 gives 1. The connect timeout takes the milliseconds directly.
    const long seconds = std::max(1L, long(m_site.readTimeoutMs + 999) / 1000);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_site.readTimeoutMs));
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    // Less than 1 byte per second for that many seconds aborts the step.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, seconds);
    // Passive mode (EPSV, else PASV) is libcurl's default; binary (TYPE I) too.
    curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(m_curl, CURLOPT_USE_SSL, long(m_site.plainAllowed ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(m_curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_site.extraTrust.isEmpty())
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, QFile::encodeName(m_site.extraTrust).constData());
    // libcurl copies string options, so these temporary UTF-8 buffers may end with the statement.
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_site.user.toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_site.password.toUtf8().constData());
}

void FtpClient::perform(FtpFailure kindOnFailure)
{
    // The hook lives on this stack frame only for curl_easy_perform; the next prepare resets the
    // options that point to it.
    FtpProgressHook hook{&onProgress, QDeadlineTimer(kFtpRepaintMs)};
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, ftpProgress);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, &hook);
    // The buffer is cleared so a message left by an earlier step is not reported; when libcurl
    // leaves it empty, curl_easy_strerror supplies the text.
    m_error[0] = 0;
    const CURLcode result = curl_easy_perform(m_curl);
    if (result == CURLE_OK)
        return;
    const QString cause = QString::fromUtf8(m_error[0] ? m_error : curl_easy_strerror(result));
    qCInfo(lcMessaging) << "step failed:" << cause;
    // A server that answers a missing path only with its message text is still read as Missing;
    // every other failure takes the kind the caller gave.
    const bool missing = result == CURLE_REMOTE_FILE_NOT_FOUND || cause.contains(QLatin1String("No such file or directory"));
    throw FtpError(missing ? FtpFailure::Missing : kindOnFailure, cause);
}

QString FtpClient::absolutePath(const QString& remotePath) const
{
    // With an entry path of "/home/u", "a/b" becomes "/home/u/a/b". Quoted commands do not go
    // through the URL's folders, so they need the full path.
    QString base = m_entryPath;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + remotePath;
}

void FtpClient::connectTo(const FtpSite& site)
{
    disconnect();
    // The address is checked before a handle exists, so a bad host never creates one.
    if (urlOf(site, QString()).isEmpty())
        throw FtpError(FtpFailure::Connect, QStringLiteral("Geçersiz FTP sunucusu: ") + site.host);
    initCurlOnce();
    m_curl = curl_easy_init();
    if (!m_curl)
        throw FtpError(FtpFailure::Connect, QStringLiteral("FTP istemcisi başlatılamadı"));
    m_site = site;
    try {
        prepare(QString());
        // A request with no body on the root logs in, with TLS where required, without
        // transferring anything. On failure the handle is freed before rethrowing, so connected()
        // is false.
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
        perform(FtpFailure::Connect);
    } catch (...) {
        disconnect();
        throw;
    }
    const char* entry = nullptr;
    curl_easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &entry);
    // libcurl learns the login folder from PWD; "/" stands in when it is unknown.
    m_entryPath = entry ? QString::fromUtf8(entry) : QStringLiteral("/");
}

void FtpClient::disconnect()
{
    // Can be called repeatedly. Clearing the password means a later login needs the site passed to
    // connectTo again.
    if (m_curl)
        curl_easy_cleanup(m_curl);
    m_curl = nullptr;
    m_site.password.clear();
}

void FtpClient::download(const QString& remotePath, const QString& localFile)
{
    // The local file is truncated before the request, and removed on any failed step or flush, so
    // no partial file is left under that name.
    QFile out(localFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FtpError(FtpFailure::Other, localFile + QStringLiteral(" yazılamadı: ") + out.errorString());
    prepare(remotePath);
    // The whole path in RETR: a file whose folder is missing too is a missing file, not a folder
    // that cannot be entered.
    curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, ftpWriteToFile);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &out);
    try {
        perform(FtpFailure::Other);
    } catch (...) {
        out.remove();
        throw;
    }
    if (!out.flush()) {
        out.remove();
        throw FtpError(FtpFailure::Other, localFile + QStringLiteral(" yazılamadı: ") + out.errorString());
    }
}

void FtpClient::upload(const QString& localFile, const QString& remotePath)
{
    QFile in(localFile);
    if (!in.open(QIODevice::ReadOnly))
        throw FtpError(FtpFailure::Other, localFile + QStringLiteral(" okunamadı: ") + in.errorString());
    prepare(remotePath);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    // Passing the size lets libcurl know the length of the upload before it sends.
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(in.size()));
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, ftpReadFromFile);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, &in);
    // Missing remote folders are created, and entering a folder is retried once after creating it.
    curl_easy_setopt(m_curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    perform(FtpFailure::Other);
}

bool FtpClient::fileExists(const QString& remotePath)
{
    // With NOCWD and no body, libcurl asks about the file by its whole path without fetching it.
    prepare(remotePath);
    curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    try {
        perform(FtpFailure::Other);
        return true;
    } catch (const FtpError& e) {
        if (e.kind() == FtpFailure::Missing)
            return false;
        // A folder that cannot be entered holds no file of this path either.
        long response = 0;
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &response);
        if (response == 550)
            return false;
        // Failures other than a missing file or a 550 answer, such as a lost connection, still
        // propagate.
        throw;
    }
}

void FtpClient::rename(const QString& fromPath, const QString& toPath)
{
    // The paths are checked before any command is built; the error names only the source path.
    if (!ftpCommandSafe(fromPath) || !ftpCommandSafe(toPath))
        throw FtpError(FtpFailure::Other, QStringLiteral("Geçersiz dosya yolu: ") + fromPath);
    FtpCurlList commands;
    commands.add("RNFR " + absolutePath(fromPath).toUtf8());
    commands.add("RNTO " + absolutePath(toPath).toUtf8());
    prepare(QString());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    // The quoted RNFR and RNTO run after login, before the empty request itself.
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, commands.items);
    perform(FtpFailure::Other);
}

QList<FtpEntry> FtpClient::list(const QString& remoteFolder)
{
    QString folder = remoteFolder;
    // The trailing slash makes libcurl treat the URL as a folder to list.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QByteArray answer;
    prepare(folder);
    curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, ftpWriteToBuffer);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &answer);
    try {
        perform(FtpFailure::Other);
        return parseListing(answer, true);
    } catch (const FtpError&) {
        long response = 0;
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &response);
        // Only 500 to 502 (command unknown or not implemented) lead to the fallback; other
        // failures propagate.
        if (response < 500 || response > 502)
            throw;
    }
    // A site without the machine listing: the classic one.
    answer.clear();
    curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, nullptr);
    perform(FtpFailure::Other);
    return parseListing(answer, false);
}
