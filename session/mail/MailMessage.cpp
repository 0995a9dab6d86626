#include "session/mail/MailMessage.h"

#include "session/mail/MailSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace {

constexpr int kEncodedChunkBytes = 45;  // 60 base64 characters: encoded words stay below 76
constexpr int kBase64LineLength = 76;

bool isPlainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / kBase64LineLength * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += kBase64LineLength)
        out += encoded.mid(i, kBase64LineLength) + "\r\n";
    return out;
}

QByteArray quotedDisplayName(const QString& name)
{
    if (!isPlainAscii(name))
        return EncodeHeaderText(name);
    QByteArray quoted = name.toLatin1();
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + quoted + '"';
}

QByteArray addressList(const QStringList& addresses)
{
    return addresses.join(QStringLiteral(", ")).toLatin1();
}

QByteArray bodyPart(const MailMessage& mail)
{
    QByteArray part = mail.html ? "Content-Type: text/html; charset=UTF-8\r\n" : "Content-Type: text/plain; charset=UTF-8\r\n";
    part += "Content-Transfer-Encoding: base64\r\n\r\n";
    part += base64Lines(mail.body.toUtf8());
    return part;
}

QByteArray attachmentPart(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MailError(QStringLiteral("%1 okunamadı: %2").arg(path, file.errorString()));
    const QString name = QFileInfo(path).fileName();
    const QByteArray type = QMimeDatabase().mimeTypeForFile(path).name().toLatin1();
    QByteArray part = "Content-Type: " + type + "\r\n";
    if (isPlainAscii(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\'))) {
        part += "Content-Disposition: attachment; filename=\"" + name.toLatin1() + "\"\r\n";
    } else {
        // RFC 2231: the name percent-encoded in UTF-8.
        part += "Content-Disposition: attachment; filename*=UTF-8''" + QUrl::toPercentEncoding(name) + "\r\n";
    }
    part += "Content-Transfer-Encoding: base64\r\n\r\n";
    part += base64Lines(file.readAll());
    return part;
}

QByteArray messageIdDomain(const QString& fromAddress)
{
    const QString domain = fromAddress.section(QLatin1Char('@'), 1);
    return domain.isEmpty() ? QByteArray("localhost") : domain.toLatin1();
}

}  // namespace

QStringList SplitAddresses(const QString& list)
{
    QStringList out;
    for (const QString& part : list.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (const QString address = part.trimmed(); !address.isEmpty())
            out << address;
    return out;
}

void CheckAddress(const QString& address)
{
    static const QRegularExpression plain(QStringLiteral(R"(^[^\s<>()\[\]\\,;:"@]+@[A-Za-z0-9.-]+$)"));
    if (!plain.match(address).hasMatch() || !isPlainAscii(address))
        throw MailError(QStringLiteral("Geçersiz e-posta adresi: %1").arg(address));
}

QByteArray EncodeHeaderText(const QString& text)
{
    if (isPlainAscii(text))
        return text.toLatin1();
    // Whole characters per encoded word, never a UTF-8 sequence cut in two.
    QByteArrayList words;
    QByteArray chunk;
    for (int i = 0; i < text.size(); ++i) {
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        i += length - 1;
        if (chunk.size() + bytes.size() > kEncodedChunkBytes) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    return words.join("\r\n ");
}

QByteArray BuildMimeMessage(const MailMessage& mail, const QDateTime& date)
{
    QByteArray out;
    out += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "From: ";
    if (!mail.fromName.isEmpty())
        out += quotedDisplayName(mail.fromName) + ' ';
    out += '<' + mail.fromAddress.toLatin1() + ">\r\n";
    out += "To: " + addressList(mail.to) + "\r\n";
    if (!mail.cc.isEmpty())
        out += "Cc: " + addressList(mail.cc) + "\r\n";
    out += "Subject: " + EncodeHeaderText(mail.subject) + "\r\n";
    out += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@'
        + messageIdDomain(mail.fromAddress) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    if (mail.html && mail.attachmentPath.isEmpty())
        return out + bodyPart(mail);

    const QByteArray boundary = "=_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "This is a multi-part message in MIME format.\r\n";
    out += "--" + boundary + "\r\n" + bodyPart(mail);
    if (!mail.attachmentPath.isEmpty())
        out += "--" + boundary + "\r\n" + attachmentPart(mail.attachmentPath);
    out += "--" + boundary + "--\r\n";
    return out;
}
