#pragma once
// Local parameter files ("[Section]" headers and "key=value" lines) read and written the way the
// suite's Windows programs see them: keys with blanks and Turkish letters and backslashes kept raw,
// section and key names compared case-insensitively, comments and unknown lines kept on rewrite.
// QSettings is not used because it escapes keys, which the other programs would not understand.
//
// Text is UTF-8 (a leading UTF-8 byte-order mark is accepted and kept). A line that is not valid
// UTF-8 was written by an older program and is read as Windows-1254 (Latin-1 if the system lacks
// that codec); it is stored back as UTF-8 on the next rewrite. A value is the text after the first
// "=" exactly as written, only the line break (and a CR before it) is removed.
//
// No copy is kept between calls: every call reads the file again, so a change made by another
// process is seen at once. Callers that read or write many keys of one section (a grid layout of
// thousands of columns) use section() and updateSection(), which read and write the file once.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The keys of one section as they were when it was read; the first occurrence of a key answers.
class IniSection {
public:
    std::optional<QString> value(const QString& key) const;

private:
    friend class IniFile;
    QHash<QString, QString> m_values;  // by the key's folded name
};

class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // The key's value; nothing when the file, the section or the key is missing or the file cannot
    // be read. Lines without "=" and lines before the first section never match. When a section or
    // key occurs twice, the first occurrence answers, as it does for the other programs.
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback) const;

    // Replaces the value of an existing key in place (keeping the key as spelled in the file),
    // otherwise appends the key to the first block of its section, otherwise appends the section
    // at the end. Line breaks inside the texts become blanks, so a value cannot forge other lines.
    //
    // Returns once the new content is on disk: it is written to a temporary file beside the old one,
    // synced and renamed over it, so a crash leaves either the old or the new file, never half of
    // one. Returns false when that failed (the old file is then untouched), and also when an
    // existing file could not be read: rewriting it would lose every other key.
    bool setValue(const QString& section, const QString& key, const QString& value) const;

    // Removes one key; true when it is gone, also when it was never there.
    bool removeKey(const QString& section, const QString& key) const;

    // One read of the file for all keys of a section; an empty section when the file or the section
    // is missing, nothing when the file cannot be read.
    std::optional<IniSection> section(const QString& section) const;

    // Writes many keys of one section and removes others in one rewrite, each placed as setValue
    // and removeKey would place it; the file is read once and replaced once, so a reader sees all
    // of the change or none of it.
    using KeyValues = QList<std::pair<QString, QString>>;
    bool updateSection(const QString& section, const KeyValues& values, const QStringList& removedKeys = {}) const;

private:
    QString m_path;
};

// An INI document held in memory rather than in a file (a layout stored in a table column): its
// sections in the order written, each with its keys in order. Decoded as the files are.
struct IniTextSection {
    QString name;
    QList<std::pair<QString, QString>> values;

    // The first occurrence of the key, compared as the files compare it.
    std::optional<QString> value(const QString& key) const;
};

QList<IniTextSection> readIniText(const QByteArray& bytes);
// Lines end with CR LF, as the suite's other programs write them.
QByteArray writeIniText(const QList<IniTextSection>& sections, bool byteOrderMark);
