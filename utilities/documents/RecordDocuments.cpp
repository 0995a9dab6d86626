/*
 * Manages the files of one record's document folder and turns the configured filter text into file
 * dialog filters and masks. A RecordDocuments holds the folder, normalised to "/" separators and a
 * trailing "/", plus the table name and record id for the activity log. add copies a file in
 * through copyWhole, saveScan writes a QImage as JPG once scanNameProblem accepts the name, and
 * remove deletes a file. Each successful change calls log, which goes to WriteLog. Every operation
 * returns an empty string on success or the message to show.
 */
#include "utilities/documents/RecordDocuments.h"

#include "data/schema/SchemaAssurance.h"
#include "session/ActivityLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace {

const QString kLogPrefix = QStringLiteral("BELGE -> ");
// Reads 1 MiB at a time, so a large file is never held whole in memory.
constexpr qint64 kCopyChunk = 1 << 20;

QString withTrailingSlash(QString folder)
{
    // "C:\Docs\12" becomes "C:/Docs/12/". An empty folder stays empty, so pathOf then gives a bare
    // file name relative to the working directory.
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Written beside the target and put in its place only when complete: a failed copy leaves the
// folder's file of that name as it was.
QString copyWhole(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("Dosya okunamadı: %1 (%2)").arg(QDir::toNativeSeparators(source), in.errorString());
    // QSaveFile writes to a temporary file. Returning before commit discards it when out is
    // destroyed.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(QDir::toNativeSeparators(target), out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        // An empty read without an error is only the end of the file; only a device error aborts
        // the copy.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return QStringLiteral("Dosya okunamadı: %1 (%2)").arg(QDir::toNativeSeparators(source), in.errorString());
        if (out.write(chunk) != chunk.size())
            return QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(QDir::toNativeSeparators(target), out.errorString());
    }
    // Only a successful commit moves the new file over the target.
    if (!out.commit())
        return QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(QDir::toNativeSeparators(target), out.errorString());
    return {};
}

QString existsAlready(const QString& path)
{
    return QStringLiteral("Bu adla bir belge zaten var: %1").arg(QDir::toNativeSeparators(path));
}

}  // namespace

QStringList documentNameFilters(const QString& filterText)
{
    const QStringList parts = filterText.split(QLatin1Char('|'));
    QStringList filters;
    // Entries are taken in steps of two, so a last description without a mask is dropped.
    // "Resim|*.jpg;*.png" becomes "Resim (*.jpg *.png)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString mask = parts[i + 1].trimmed();
        if (mask.isEmpty())
            continue;
        // Windows separates several masks of one entry with ";", Qt with spaces.
        const QString masks = mask.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), masks);
    }
    return filters;
}

QStringList documentMasks(const QString& filterText)
{
    const QStringList parts = filterText.split(QLatin1Char('|'));
    QStringList masks;
    // Masks sit at odd indexes. They are trimmed and deduplicated, so "A|*.jpg|B|*.jpg;*.png"
    // gives "*.jpg" and "*.png".
    for (int i = 1; i < parts.size(); i += 2)
        for (const QString& mask : parts[i].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!masks.contains(mask.trimmed()))
                masks << mask.trimmed();
    return masks;
}

QString scanNameProblem(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Önce Form Adını Giriniz !");
    // scanPath appends the name to the folder path, so separators, ".." and NUL characters are
    // refused here.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."))
        || name.contains(QChar(0)))
        return QStringLiteral("Dosya adında klasör ayırıcı ya da \"..\" olamaz: %1").arg(name);
    return {};
}

QString proposedScanName()
{
    // Example: a counter value of 7 gives "Form100007".
    return QStringLiteral("Form") + QString::number(NextCounter(QStringLiteral("TarananForm")) + 100000);
}

RecordDocuments::RecordDocuments(QString folder, QString tableName, QString recordId)
    : m_folder(withTrailingSlash(std::move(folder))), m_tableName(std::move(tableName)), m_recordId(std::move(recordId))
{
}

QString RecordDocuments::pathOf(const QString& fileName) const
{
    return m_folder + fileName;
}

bool RecordDocuments::ensureFolder() const
{
    return QDir().mkpath(m_folder);
}

QString RecordDocuments::add(const QString& source, bool replace) const
{
    const QString target = pathOf(QFileInfo(source).fileName());
    // This refuses to copy a file onto itself, even when replace is true. The exists check is
    // needed because canonicalFilePath is empty for missing files. Without it, a missing source
    // would match a missing target.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath() && QFileInfo::exists(target))
        return existsAlready(target);
    // With replace true, an existing target is overwritten only when copyWhole commits.
    if (!replace && QFileInfo::exists(target))
        return existsAlready(target);
    if (!ensureFolder())
        return QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(m_folder));
    const QString error = copyWhole(source, target);
    // Logged only once the copy is committed; a failed copy leaves no log line.
    if (error.isEmpty())
        log(QStringLiteral("EKLE"), target);
    return error;
}

QString RecordDocuments::remove(const QString& path) const
{
    QFile file(path);
    // On failure errorString gives the reason, and nothing is logged.
    if (!file.remove())
        return QStringLiteral("Dosya silinemedi: %1 (%2)").arg(QDir::toNativeSeparators(path), file.errorString());
    log(QStringLiteral("SIL"), path);
    return {};
}

QString RecordDocuments::scanPath(const QString& name) const
{
    // The name is trimmed, so " Form1 " is saved as "Form1.jpg" in the folder. No name check
    // happens here; saveScan makes it.
    return pathOf(name.trimmed() + QStringLiteral(".jpg"));
}

QString RecordDocuments::saveScan(const QImage& page, const QString& name, bool replace) const
{
    // Checks run in order: the name, an existing file, an empty page, then the folder. A bad name
    // is reported even when there is no page.
    if (const QString problem = scanNameProblem(name); !problem.isEmpty())
        return problem;
    const QString target = scanPath(name);
    if (!replace && QFileInfo::exists(target))
        return existsAlready(target);
    if (page.isNull())
        return QStringLiteral("Kaydedilecek taranmış bir sayfa yok.");
    if (!ensureFolder())
        return QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(m_folder));
    QSaveFile out(target);
    // Short-circuits: a failure to open, encode or commit all report out's error. Without a
    // commit, an existing file of that name stays as it was.
    if (!out.open(QIODevice::WriteOnly) || !page.save(&out, "JPG") || !out.commit())
        return QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(QDir::toNativeSeparators(target), out.errorString());
    log(QStringLiteral("EKLE"), target);
    return {};
}

void RecordDocuments::log(const QString& operation, const QString& path) const
{
    // operation is "EKLE" or "SIL"; the detail is "BELGE -> " followed by the path.
    WriteLog(m_tableName, m_recordId, operation, kLogPrefix + path);
}
