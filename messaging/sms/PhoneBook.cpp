/*
 * Keeps the phone book's logic apart from its window: the SQL that copies account cards into
 * REHBER, the mailto and web links built from contact fields, and the OPT list files that seed the
 * group and gender choices.
 */
#include "messaging/sms/PhoneBook.h"

#include "data/SqlHelpers.h"
#include "platform/Environment.h"

#include <QDir>
#include <QFile>
#include <QUrl>

QString importAccountCardsSql()
{
    // Each card's title becomes the contact name, its GSM the mobile number and its STATUSU goes
    // into ISADRES3; the NOT EXISTS test against REHBER keeps a second import from adding the same
    // title again.
    return QStringLiteral(
        "INSERT INTO REHBER ( ADISOYADI, ISADRES, ISADRES2, EMAIL, CEPTEL, ISFAXNO, ISTEL, ISTEL2,GRUBU,ISADRES3 )  "
        "SELECT CARI.UNVANI, CARI.ADRES1, CARI.ADRES2, CARI.EMAIL, CARI.GSM, CARI.FAX, CARI.TEL1, CARI.TEL2,CARI.GRUBU,"
        "CARI.STATUSU FROM QMUH_HESAP CARI WHERE CARI.UNVANI IS NOT NULL AND NOT EXISTS "
        "(SELECT 1 FROM REHBER R WHERE R.ADISOYADI = CARI.UNVANI)");
}

void ImportAccountCards()
{
    RunSQL(importAccountCardsSql());
}

QString bulkMailto(const QStringList& addresses)
{
    QString to;
    // E.g. {"a@x", " ", "b@y "} gives "mailto:a@x;b@y;", with a trailing separator.
    for (const QString& a : addresses)
        if (!a.trimmed().isEmpty())
            to += a.trimmed() + QLatin1Char(';');
    return to.isEmpty() ? QString() : QStringLiteral("mailto:") + to;
}

QString contactMailto(const QString& address, const QString& userName)
{
    // Only the body is percent-encoded; the address is used as typed, trimmed.
    return QStringLiteral("mailto:") + address.trimmed() + QStringLiteral("?body=")
        + QString::fromLatin1(QUrl::toPercentEncoding(userName));
}

std::optional<QString> webAddressOf(const QString& web)
{
    const QString text = web.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url = QUrl::fromUserInput(text);
    const QString scheme = url.scheme().toLower();
    // A bare host reads as http; "file:", "javascript:" and the like are not opened from a field
    // anybody can type into.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url.toString();
}

QString optListPath(const QString& fileName)
{
    return QDir(Environment::current().programFolder).filePath(QStringLiteral("OPT/") + fileName);
}

QStringList LoadOptList(const QString& fileName, const QStringList& builtIn)
{
    const QDir program(Environment::current().programFolder);
    const QString path = optListPath(fileName);
    // The OPT folder is made first, and a list kept only in the program folder is copied in once,
    // so later reads use the OPT copy.
    program.mkpath(QStringLiteral("OPT"));
    if (!QFile::exists(path) && QFile::exists(program.filePath(fileName)))
        QFile::copy(program.filePath(fileName), path);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QStringList lines;
        // Text mode drops carriage returns; lines are trimmed and blank ones skipped. A file that
        // opens but holds nothing gives an empty list, not the built-in one.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        return lines;
    }
    QFile out(path);
    // Only a file that cannot be opened is rewritten with the built-in list, one entry per line;
    // the built-in list is returned even if that write fails.
    if (out.open(QIODevice::WriteOnly | QIODevice::Text))
        out.write((builtIn.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return builtIn;
}

const QStringList& builtInGroups()
{
    static const QStringList groups = {
        QStringLiteral("VIP"),      QStringLiteral("TOP VIP"),  QStringLiteral("BASIN"),    QStringLiteral("PROTOKOL"),
        QStringLiteral("YURTDISI"), QStringLiteral("YONETICI"), QStringLiteral("BLACK"),    QStringLiteral("SAHIBI"),
        QStringLiteral("ÖĞRENCİ"),  QStringLiteral("ÖĞRETMEN"), QStringLiteral("İŞADAMI"),  QStringLiteral("MÜHENDİS"),
        QStringLiteral("AKADEMISYEN")};
    return groups;
}

const QStringList& builtInGenders()
{
    static const QStringList genders = {QStringLiteral("Bay"), QStringLiteral("Bayan")};
    return genders;
}
