#pragma once
// Key/value pairs of an ADO- or ODBC-style connection string ("Provider=...;User ID=...;...").
// Keys compare case-insensitively and keep their order; a value may be quoted with "..." or {...}
// (ODBC style) so that it can contain ";".

#include <QString>
#include <QVector>
#include <QPair>

namespace db {

class ConnectionString {
public:
    static ConnectionString parse(const QString& text);

    bool contains(const QString& key) const;
    QString value(const QString& key, const QString& fallback = {}) const;
    void set(const QString& key, const QString& value);
    void remove(const QString& key);
    const QVector<QPair<QString, QString>>& pairs() const { return m_pairs; }

    // The text form again, quoting values that need it.
    QString toString() const;
    QString toDisplayString() const;  // with any password replaced by "***"

    static bool isPasswordKey(const QString& key);  // "Password", "Pwd"

private:
    QVector<QPair<QString, QString>> m_pairs;
};

// The text with every password value replaced by "***", the value read as the connection string's
// parser reads it (quoted or up to ';'). Within other text a value also ends at a line break, and
// inside an SQL string literal at the apostrophe that closes the literal.
QString maskPasswords(const QString& text);

}  // namespace db
