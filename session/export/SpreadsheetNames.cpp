/*
 * Derives the names the spreadsheet and text exports use: column letters, worksheet names, the
 * export folder and the CSV file name. It also holds the password-name test the exports use to
 * drop fields.
 */
#include "session/export/SpreadsheetNames.h"

#include "platform/Environment.h"

#include <QDir>
#include <QFileInfo>

QString SpreadsheetColumnName(int n)
{
    if (n <= 0)
        return QStringLiteral("A");
    if (n >= 703)
        return QStringLiteral("ZZ");
    const auto letter = [](int code) { return QChar(char16_t(code)); };
    if (n <= 26)
        return QString(letter(64 + n));
    // Worked example: n = 28 gives 64+1 'A' and 64+2 'B', so "AB". A multiple of 26 such as 52
    // takes the line below: 63+2 'A' plus 'Z', so "AZ"; 702 gives "ZZ".
    if (n % 26 != 0)
        return QString(letter(64 + n / 26)) + letter(64 + n % 26);
    return QString(letter(63 + n / 26)) + QLatin1Char('Z');
}

QString WorksheetName(const QString& title)
{
    static const QString refused = QStringLiteral(",\\/*[]?():\"'");
    QString name;
    name.reserve(title.size());
    for (QChar c : title)
        if (!refused.contains(c))
            name += c;
    // The cut to 30 happens after the refused characters are removed, so only kept characters
    // count towards it.
    return name.left(30);
}

QString ExportFolder()
{
    const QString folder = QDir(Environment::current().programFolder).filePath(QStringLiteral("EXPORT"));
    QDir().mkpath(folder);
    return folder + QLatin1Char('/');
}

QString CsvFileName(const QString& fileName)
{
    const QFileInfo info(fileName);
    QString base = info.fileName().toUpper();
    // The removal is case-sensitive, but base is already upper-case, so "list.xls" becomes
    // "LIST.csv"; every occurrence is removed, not only a trailing one.
    base.remove(QStringLiteral(".XLS")).remove(QStringLiteral(".RPR"));
    const QString folder = fileName.contains(QLatin1Char('/')) ? info.path() + QLatin1Char('/') : QString();
    return folder + base + QStringLiteral(".csv");
}

bool IsSecretFieldName(const QString& name)
{
    QString folded = name.toUpper();
    // Folding Ş and İ to plain letters lets Turkish spellings such as "Şifre" match SIFRE after
    // upper-casing.
    folded.replace(QChar(u'Ş'), QLatin1Char('S')).replace(QChar(u'İ'), QLatin1Char('I'));
    return folded.contains(QLatin1String("SIFRE")) || folded.contains(QLatin1String("PASSWORD"));
}
