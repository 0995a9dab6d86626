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
// process is seen at once (the files are a few KB).

#include <QString>
#include <optional>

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

private:
    QString m_path;
};
