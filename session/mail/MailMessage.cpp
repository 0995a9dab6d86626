/*
 * Builds the bytes of one mail from a MailMessage. Headers are folded near 78 characters, and any
 * non-ASCII subject or display name is written as UTF-8 encoded words. Each address goes through
 * ParseAddress, which throws MailError before any byte is sent. The body and the attachment are
 * written in base64 lines. HTML without an attachment is a single part; every other mail is
 * multipart/mixed. SplitAddresses and envelopeRecipients give MailService the lists it passes to
 * the SMTP envelope.
 */
#include "session/mail/MailMessage.h"

#include "session/mail/MailSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace {

// Each encoded word is the 10 bytes of "=?UTF-8?B?", 60 base64 characters and "?=", so 72
// characters in all.
constexpr int kEncodedChunkBytes = 45;  // 60 base64 characters: encoded words stay below 76
// Each line of a base64 body holds at most this many characters, followed by CRLF.
constexpr int kBase64LineLength = 76;
constexpr int kFoldAt = 78;  // the line length RFC 5322 asks headers to keep to

// Only printable ASCII from space to tilde counts. A tab or any control character sends the text
// through encoded words. Empty text counts as plain.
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
    // Reserves one CRLF for each full line plus one for the last partial line. For 100 bytes, the
    // 136 base64 characters become lines of 76 and 60, which is 140 bytes, and that is exactly the
    // amount reserved. Empty data gives empty output with no CRLF.
    out.reserve(encoded.size() + encoded.size() / kBase64LineLength * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += kBase64LineLength)
        out += encoded.mid(i, kBase64LineLength) + "\r\n";
    return out;
}

// Removes line breaks so that text from a caller cannot end a header line and start another one.
QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// The text in UTF-8 encoded words of whole characters, one per folded line.
QByteArray encodedWords(const QString& text)
{
    QByteArrayList words;
    QByteArray chunk;
    for (int i = 0; i < text.size(); ++i) {
        // Takes a surrogate pair as one unit, so that a chunk never splits a character. A high
        // surrogate at the very end of the text is taken alone.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        i += length - 1;
        // Closes the chunk before it would pass 45 bytes. For example, with 44 bytes in the chunk,
        // a two-byte "ş" would make 46, so the word closes at 44 and "ş" starts the next one.
        if (chunk.size() + bytes.size() > kEncodedChunkBytes) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    // Joining with CRLF and a space folds the header, so that each encoded word stands on its own
    // line.
    return words.join("\r\n ");
}

// Length of the last line of a header text that may already be folded.
qsizetype lastLineLength(const QByteArray& text)
{
    const qsizetype fold = text.lastIndexOf("\r\n");
    // Subtracts the two bytes of CRLF. For "ab\r\n cd" (7 bytes, fold at index 2), the result is 7
    // − 2 − 2 = 3, the length of " cd".
    return fold < 0 ? text.size() : text.size() - fold - 2;
}

// "Name: " and the items, a fold before an item that would pass the line length.
QByteArray foldedHeader(const QByteArray& name, const QByteArrayList& items, const QByteArray& separator)
{
    QByteArray out = name + ':';
    qsizetype line = out.size();
    // The variable line counts the characters on the current output line. The first item always
    // shares the line with the header name. An empty item list gives "Name:" followed by CRLF.
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QByteArray item = items[i] + (i + 1 < items.size() ? separator : QByteArray());
        // Encoded words already contain folds, so only the part up to their first fold decides
        // whether a fold is needed first.
        const qsizetype firstLine = item.contains("\r\n") ? item.indexOf("\r\n") : item.size();
        if (i > 0 && line + 1 + firstLine > kFoldAt) {
            out += "\r\n";
            line = 0;
        }
        // The space put before each item makes a continuation line start with white space, which
        // is what marks it as folded.
        out += ' ' + item;
        line = item.contains("\r\n") ? lastLineLength(item) : line + 1 + item.size();
    }
    return out + "\r\n";
}

QByteArray subjectHeader(const QString& subject)
{
    // A subject with any non-ASCII character is written entirely as encoded words.
    const QString text = withoutLineBreaks(subject);
    if (!isPlainAscii(text))
        return foldedHeader("Subject", {encodedWords(text)}, {});
    // Plain text folds at its blanks; a word too long for any line goes as encoded words instead.
    const QStringList words = text.split(QLatin1Char(' '));
    QByteArrayList items;
    for (const QString& word : words) {
        // A word longer than 76 characters cannot fit on one folded line, so the whole subject is
        // encoded instead.
        if (word.size() > kFoldAt - 2)
            return foldedHeader("Subject", {encodedWords(text)}, {});
        // Each word is one item, and foldedHeader puts the single blanks back between the items.
        // For an empty subject, split gives one empty item, so the header is "Subject: ".
        items << word.toLatin1();
    }
    return foldedHeader("Subject", items, {});
}

QByteArray quotedDisplayName(const QString& name)
{
    // Encoded words stay unquoted, since inside quotes they would be read as literal text.
    if (!isPlainAscii(name))
        return encodedWords(name);
    QByteArray quoted = name.toLatin1();
    // The backslash is escaped first. For a"b the result is a\"b; in the reverse order, the
    // backslash just added for the quote would be doubled again.
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + quoted + '"';
}

QByteArray headerAddress(const MailAddress& address)
{
    // International addresses go as UTF-8 (RFC 6532): an address has no encoded form.
    if (address.displayName.isEmpty())
        return address.address.toUtf8();
    return quotedDisplayName(address.displayName) + " <" + address.address.toUtf8() + '>';
}

// Parses every entry again, so a bad entry throws MailError while the message is being built.
// Entries are separated by commas, and the last one has no comma.
QByteArray addressHeader(const QByteArray& name, const QStringList& entries)
{
    QByteArrayList items;
    for (const QString& entry : entries)
        items << headerAddress(ParseAddress(entry));
    return foldedHeader(name, items, ",");
}

MailError invalidAddress(const QString& entry)
{
    return MailError(QStringLiteral("Geçersiz e-posta adresi: %1").arg(entry));
}

QByteArray bodyPart(const MailMessage& mail)
{
    QByteArray part = mail.html ? "Content-Type: text/html; charset=UTF-8\r\n" : "Content-Type: text/plain; charset=UTF-8\r\n";
    part += "Content-Transfer-Encoding: base64\r\n\r\n";
    part += base64Lines(mail.body.toUtf8());
    return part;
}

// Reads the whole file into memory. If the file cannot be opened, a MailError names the path and
// gives the reason.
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
    // section returns only the text between the first and the second '@'. A sender without '@'
    // gets "localhost" in its Message-ID.
    const QString domain = fromAddress.section(QLatin1Char('@'), 1);
    return domain.isEmpty() ? QByteArray("localhost") : domain.toLatin1();
}

}  // namespace

QStringList SplitAddresses(const QString& list)
{
    QStringList out;
    // Splits at each comma or semicolon. Entries made only of blanks are dropped.
    for (const QString& part : list.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (const QString address = part.trimmed(); !address.isEmpty())
            out << address;
    return out;
}

QStringList MailMessage::envelopeRecipients() const
{
    QStringList addresses;
    // Lists the To entries first, then the Cc entries, each reduced to its bare address.
    // Duplicates are kept, and a bad entry throws.
    for (const QString& entry : to + cc)
        addresses << ParseAddress(entry).address;
    return addresses;
}

MailAddress ParseAddress(const QString& entry)
{
    // Letters of any script may stand in an address; blanks, control characters and the
    // characters that delimit addresses may not.
    static const QRegularExpression plain(
        QStringLiteral(R"(^[^\s\x00-\x1f\x7f<>()\[\]\\,;:"@]+@[^\s\x00-\x1f\x7f<>()\[\]\\,;:"@]+$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression unsafeName(QStringLiteral(R"([\x00-\x1f\x7f<>])"));
    // Without a closing '>', the whole trimmed text is the address and the display name stays
    // empty.
    const QString text = entry.trimmed();
    MailAddress result{QString(), text};
    if (text.endsWith(QLatin1Char('>'))) {
        const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
        if (open < 0)
            throw invalidAddress(entry);
        // Takes the characters between '<' and the final '>'. For "A <a@b>" (size 7, '<' at 2),
        // mid(3, 3) gives "a@b".
        result.address = text.mid(open + 1, text.size() - open - 2).trimmed();
        result.displayName = text.left(open).trimmed();
        if (result.displayName.size() >= 2 && result.displayName.startsWith(QLatin1Char('"'))
            && result.displayName.endsWith(QLatin1Char('"')))
            result.displayName = result.displayName.mid(1, result.displayName.size() - 2);
        if (result.displayName.contains(unsafeName))
            throw invalidAddress(entry);
    }
    // The address must contain exactly one '@', with text on both sides, and no blanks, control
    // characters or delimiter characters anywhere.
    if (!plain.match(result.address).hasMatch())
        throw invalidAddress(entry);
    return result;
}

void CheckAddress(const QString& entry)
{
    ParseAddress(entry);
}

QByteArray BuildMimeMessage(const MailMessage& mail, const QDateTime& date)
{
    QByteArray out;
    out += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    const QString fromName = withoutLineBreaks(mail.fromName);
    // The sender is not passed through ParseAddress here. MailService checks it before building
    // the message.
    out += foldedHeader(
        "From", {(fromName.isEmpty() ? QByteArray() : quotedDisplayName(fromName) + ' ') + '<' + mail.fromAddress.toUtf8() + '>'},
        {});
    out += addressHeader("To", mail.to);
    if (!mail.cc.isEmpty())
        out += addressHeader("Cc", mail.cc);
    out += subjectHeader(mail.subject);
    // A random UUID before the sender's domain makes each Message-ID different.
    out += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@'
        + messageIdDomain(mail.fromAddress) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    if (mail.html && mail.attachmentPath.isEmpty())
        return out + bodyPart(mail);

    // The boundary starts with "=_". The underscore is not a base64 character, so no line of an
    // encoded part can match the boundary.
    const QByteArray boundary = "=_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "This is a multi-part message in MIME format.\r\n";
    out += "--" + boundary + "\r\n" + bodyPart(mail);
    if (!mail.attachmentPath.isEmpty())
        out += "--" + boundary + "\r\n" + attachmentPart(mail.attachmentPath);
    // The final boundary ends with "--", which closes the multipart body.
    out += "--" + boundary + "--\r\n";
    return out;
}
