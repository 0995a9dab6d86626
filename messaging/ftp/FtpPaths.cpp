/*
 * Maps the running program to its folder on the site, and turns a semicolon-separated transfer
 * list into checked items. Each entry is split into a file name and a relative folder, and it is
 * refused when the list is full, the path is too long, absolute, or holds an unsafe part. Folders
 * are kept with backslashes and a trailing backslash; remotePathOf and localPathOf turn them into
 * slash paths under a base.
 */
#include "messaging/ftp/FtpPaths.h"

#include "platform/ProgramIdentity.h"
#include "platform/Translate.h"

#include <QDir>

QString ftpRemoteBase(int moduleNo, const QString& programCode)
{
    // The "TEKNIK" code takes precedence over the module number, and modules 4 and 8 share one
    // folder.
    if (programCode == QLatin1String("TEKNIK"))
        return QStringLiteral("TeknikServis/TeknikServis/");
    switch (moduleNo) {
    case 1: return QStringLiteral("NovartaV4/");
    case 4:
    case 8: return QStringLiteral("Lurvan/Lurvan/");
    case 16: return QStringLiteral("VORSAv4/VORSAv4/");
    case 128: return QStringLiteral("Personel/Personel/");
    default:
        // The item's folder is put right after the base, so the code is a folder of its own.
        return programCode.isEmpty() || programCode.endsWith(QLatin1Char('/')) ? programCode
                                                                                 : programCode + QLatin1Char('/');
    }
}

QString ftpRemoteBase()
{
    return ftpRemoteBase(programIdentity().ModuleNo, programIdentity().ProgramCode);
}

// Empty input is accepted and returns "". Input starting with a separator or holding a drive colon
// is refused. Repeated separators collapse: "a/b//c" gives "a\b\c\".
QString relativeFolder(const QString& folder, bool* ok)
{
    *ok = true;
    QString text = folder;
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (text.isEmpty())
        return text;
    if (text.startsWith(QLatin1Char('\\')) || text.contains(QLatin1Char(':'))) {
        *ok = false;
        return {};
    }
    const QStringList parts = text.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (!isPlainFileName(part)) {
            *ok = false;
            return {};
        }
    }
    return parts.isEmpty() ? QString() : parts.join(QLatin1Char('\\')) + QLatin1Char('\\');
}

bool isPlainFileName(const QString& name)
{
    // A line break would end the command the name is sent in.
    for (const QChar c : name)
        if (c.unicode() < 0x20)
            return false;
    // Empty names, ".", "..", separators and colons are refused, so a name cannot leave its
    // folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':')) &&
           true;
}

TransferList parseTransferList(const QString& list, const QString& defaultFolder)
{
    TransferList result;
    for (const QString& raw : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        // The count is checked before anything else, so once the cap of accepted items is reached
        // every later entry is refused. Refused entries do not count toward the cap.
        if (result.items.size() == kMaxTransferEntries) {
            result.refused << entry + Translate(QStringLiteral(" aktarılmadı: bir seferde en fazla 20 dosya aktarılır."));
            continue;
        }
        if (entry.size() > kMaxTransferEntryLength) {
            result.refused << entry + Translate(QStringLiteral(" aktarılmadı: dosya yolu 100 karakterden uzun."));
            continue;
        }
        QString normalised = entry;
        normalised.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const qsizetype cut = normalised.lastIndexOf(QLatin1Char('\\'));
        TransferItem item;
        // "docs/a.txt" gives name "a.txt" and folder "docs\". "a.txt" has no separator, so it
        // takes defaultFolder. "docs/" leaves an empty name and is refused.
        item.name = normalised.mid(cut + 1);
        bool folderOk = true;
        item.folder = relativeFolder(cut < 0 ? defaultFolder : normalised.left(cut + 1), &folderOk);
        if (!folderOk || !isPlainFileName(item.name)) {
            result.refused << entry + Translate(QStringLiteral(" aktarılmadı: geçersiz dosya yolu."));
            continue;
        }
        result.items << item;
    }
    return result;
}

QString remotePathOf(const QString& remoteBase, const TransferItem& item)
{
    // "NovartaV4/", "docs\" and "a.txt" give "NovartaV4/docs/a.txt".
    return QString(remoteBase + item.folder + item.name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString localPathOf(const QString& localBase, const TransferItem& item)
{
    // cleanPath collapses a doubled slash when the base already ends with one.
    return QDir::cleanPath(localBase + QLatin1Char('/') + QString(item.folder).replace(QLatin1Char('\\'), QLatin1Char('/')) +
                           item.name);
}

QString ftpTimeStamp(const QDateTime& when)
{
    // Day, month, year, then hour, minute and second, using only digits and underscores, so the
    // stamp fits in a file name.
    return when.toString(QStringLiteral("dd_MM_yyyy__HH_mm_ss"));
}
