// Parsing and rewriting of local parameter files, line by line so that a rewrite changes nothing
// but the one key it was asked to write.

#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// The file as lines, plus what a rewrite must keep of its form.
struct Document {
    QStringList lines;
    bool bom = false;
    QByteArray eol = "\n";
};

// Where a key is, or where it would go. Both -1 when its section is missing.
struct Location {
    qsizetype keyLine = -1;
    qsizetype insertAt = -1;
};

bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString legacyDecode(const QByteArray& bytes)
{
    QStringDecoder windowsTurkish("windows-1254");
    return windowsTurkish.isValid() ? windowsTurkish.decode(bytes) : QString::fromLatin1(bytes);
}

// Decided per line, so one line cut in the middle of a letter or added by an older program does
// not turn the Turkish letters of every other line into the wrong ones.
QString decodeLine(QByteArray bytes)
{
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? legacyDecode(bytes) : text;
}

Document parse(QByteArray bytes)
{
    Document doc;
    doc.bom = bytes.startsWith(kUtf8Bom);
    if (doc.bom)
        bytes.remove(0, kUtf8Bom.size());
    if (bytes.contains("\r\n"))
        doc.eol = "\r\n";
    QList<QByteArray> rawLines = bytes.split('\n');
    if (rawLines.last().isEmpty())
        rawLines.removeLast();  // what follows the final line break is not a line
    for (const QByteArray& raw : rawLines)
        doc.lines << decodeLine(raw);
    return doc;
}

QByteArray serialise(const Document& doc)
{
    QByteArray bytes = doc.bom ? kUtf8Bom : QByteArray();
    for (const QString& line : doc.lines)
        bytes += line.toUtf8() + doc.eol;
    return bytes;
}

// A missing file is an empty document; nothing when the file exists but cannot be read.
std::optional<Document> load(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return Document{};
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return parse(bytes);
}

bool save(const Document& doc, const QString& path)
{
    QSaveFile file(path);  // temporary file beside the target, fsync and rename on commit
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(serialise(doc));
    return file.commit();
}

std::optional<QString> sectionName(const QString& line)
{
    const QString text = line.trimmed();
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    if (!text.startsWith(QLatin1Char('[')) || close < 0)
        return std::nullopt;
    return text.mid(1, close - 1);
}

// The key of a "key=value" line; nothing for comments, section headers and other lines.
std::optional<QString> keyName(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return std::nullopt;
    return line.left(eq);
}

QString valueOf(const QString& line)
{
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

Location locate(const QStringList& lines, const QString& section, const QString& key)
{
    Location found;
    bool inSection = false;
    int blocksSeen = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i])) {
            inSection = sameName(*name, section);
            if (inSection && ++blocksSeen == 1)
                found.insertAt = i + 1;
            continue;
        }
        const auto lineKey = inSection ? keyName(lines[i]) : std::nullopt;
        if (!lineKey)
            continue;
        if (sameName(*lineKey, key)) {
            found.keyLine = i;
            return found;
        }
        if (blocksSeen == 1)
            found.insertAt = i + 1;  // new keys go after the last key, before blank lines and comments
    }
    return found;
}

QString singleLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void put(Document& doc, const QString& section, const QString& key, const QString& value)
{
    const Location where = locate(doc.lines, section, key);
    if (where.keyLine >= 0) {
        QString& line = doc.lines[where.keyLine];
        line = line.left(line.indexOf(QLatin1Char('=')) + 1) + value;
    } else if (where.insertAt >= 0) {
        doc.lines.insert(where.insertAt, key + QLatin1Char('=') + value);
    } else {
        doc.lines << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + value;
    }
}

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const std::optional<Document> doc = load(m_path);
    if (!doc)
        return std::nullopt;
    const Location where = locate(doc->lines, section, key);
    if (where.keyLine < 0)
        return std::nullopt;
    return valueOf(doc->lines[where.keyLine]);
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) const
{
    std::optional<Document> doc = load(m_path);
    if (!doc)
        return false;
    put(*doc, singleLine(section), singleLine(key), singleLine(value));
    return save(*doc, m_path);
}

bool IniFile::removeKey(const QString& section, const QString& key) const
{
    std::optional<Document> doc = load(m_path);
    if (!doc)
        return false;
    const Location where = locate(doc->lines, section, key);
    if (where.keyLine < 0)
        return true;
    doc->lines.removeAt(where.keyLine);
    return save(*doc, m_path);
}
