// Parsing and rewriting of local parameter files, line by line so that a rewrite changes nothing
// but the one key it was asked to write.

#include "platform/IniFile.h"

#include <QFile>
#include <QSet>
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

// Section and key names compare trimmed and without regard to case.
QString foldedName(const QString& name)
{
    return name.trimmed().toCaseFolded();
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

// Where a section's keys are, and where a new key would go (-1 when the section is missing), in
// one pass over the lines. A section may have several blocks: keys are found in any of them, new
// keys go after the last key of the first block, before its blank lines and comments.
struct SectionScan {
    QHash<QString, qsizetype> keyLines;  // first occurrence by folded key
    qsizetype insertAt = -1;
};

SectionScan scanSection(const QStringList& lines, const QString& section)
{
    SectionScan scan;
    const QString wanted = foldedName(section);
    bool inSection = false;
    int blocksSeen = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i])) {
            inSection = foldedName(*name) == wanted;
            if (inSection && ++blocksSeen == 1)
                scan.insertAt = i + 1;
            continue;
        }
        const auto lineKey = inSection ? keyName(lines[i]) : std::nullopt;
        if (!lineKey)
            continue;
        const QString folded = foldedName(*lineKey);
        if (!scan.keyLines.contains(folded))  // the first occurrence answers
            scan.keyLines.insert(folded, i);
        if (blocksSeen == 1)
            scan.insertAt = i + 1;
    }
    return scan;
}

QString singleLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The section's changes in one pass: values of existing keys replaced in place (keeping the key as
// spelled in the file), new keys in the order given at the section's insertion point, removed keys
// dropped, a missing section appended at the end. False when there was nothing to do.
bool apply(Document& doc, const QString& section, const IniFile::KeyValues& values, const QStringList& removedKeys)
{
    const SectionScan scan = scanSection(doc.lines, section);
    QStringList added;
    QHash<QString, qsizetype> addedAt;
    for (const auto& [key, value] : values) {
        const QString folded = foldedName(key);
        if (const qsizetype line = scan.keyLines.value(folded, -1); line >= 0) {
            QString& text = doc.lines[line];
            text = text.left(text.indexOf(QLatin1Char('=')) + 1) + value;
        } else if (const qsizetype at = addedAt.value(folded, -1); at >= 0) {
            added[at] = key + QLatin1Char('=') + value;
        } else {
            addedAt.insert(folded, added.size());
            added << key + QLatin1Char('=') + value;
        }
    }
    QSet<qsizetype> dropped;
    for (const QString& key : removedKeys)
        if (const qsizetype line = scan.keyLines.value(foldedName(key), -1); line >= 0)
            dropped.insert(line);
    if (values.isEmpty() && dropped.isEmpty())
        return false;
    if (scan.insertAt < 0) {
        doc.lines << QLatin1Char('[') + section + QLatin1Char(']') << added;
        return true;
    }
    QStringList lines;
    lines.reserve(doc.lines.size() + added.size());
    for (qsizetype i = 0; i <= doc.lines.size(); ++i) {
        if (i == scan.insertAt)
            lines << added;
        if (i < doc.lines.size() && !dropped.contains(i))
            lines << doc.lines[i];
    }
    doc.lines = std::move(lines);
    return true;
}

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

std::optional<QString> IniSection::value(const QString& key) const
{
    const auto found = m_values.constFind(foldedName(key));
    return found == m_values.cend() ? std::nullopt : std::optional<QString>(*found);
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const std::optional<IniSection> read = this->section(section);
    return read ? read->value(key) : std::nullopt;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) const
{
    return updateSection(section, {{key, value}});
}

bool IniFile::removeKey(const QString& section, const QString& key) const
{
    return updateSection(section, {}, {key});
}

std::optional<IniSection> IniFile::section(const QString& section) const
{
    const std::optional<Document> doc = load(m_path);
    if (!doc)
        return std::nullopt;
    IniSection read;
    const SectionScan scan = scanSection(doc->lines, section);
    for (auto it = scan.keyLines.cbegin(); it != scan.keyLines.cend(); ++it)
        read.m_values.insert(it.key(), valueOf(doc->lines[it.value()]));
    return read;
}

bool IniFile::updateSection(const QString& section, const KeyValues& values, const QStringList& removedKeys) const
{
    std::optional<Document> doc = load(m_path);
    if (!doc)
        return false;
    KeyValues oneLine;
    oneLine.reserve(values.size());
    for (const auto& [key, value] : values)
        oneLine.append({singleLine(key), singleLine(value)});
    if (!apply(*doc, singleLine(section), oneLine, removedKeys))
        return true;  // nothing to remove: the file is left as it is, or not made
    return save(*doc, m_path);
}

std::optional<QString> IniTextSection::value(const QString& key) const
{
    const QString folded = foldedName(key);
    for (const auto& [name, value] : values)
        if (foldedName(name) == folded)
            return value;
    return std::nullopt;
}

QList<IniTextSection> readIniText(const QByteArray& bytes)
{
    QList<IniTextSection> sections;
    for (const QString& line : parse(bytes).lines) {
        if (const std::optional<QString> name = sectionName(line)) {
            sections.append({*name, {}});
            continue;
        }
        const std::optional<QString> key = keyName(line);
        if (key && !sections.isEmpty())
            sections.last().values.append({*key, valueOf(line)});
    }
    return sections;
}

QByteArray writeIniText(const QList<IniTextSection>& sections, bool byteOrderMark)
{
    Document doc;
    doc.bom = byteOrderMark;
    doc.eol = "\r\n";
    for (const IniTextSection& section : sections) {
        doc.lines << QLatin1Char('[') + singleLine(section.name) + QLatin1Char(']');
        for (const auto& [key, value] : section.values)
            doc.lines << singleLine(key) + QLatin1Char('=') + singleLine(value);
    }
    return serialise(doc);
}
