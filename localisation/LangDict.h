#pragma once
// The language dictionary: texts of the interface and messages keyed by their normalised Turkish
// form, cached in memory and kept in LANGDICT of the setup database. In a Turkish session every
// operation returns its input and writes nothing.

#include <QHash>
#include <QString>
#include <QVector>

namespace db {
class Connection;
}

// Trim, the twelve Turkish letters to ASCII, "&" removed, ASCII letters upper-cased.
QString NormaliseKey(const QString& text);

// Key -> translation, compared ignoring case, keeping the order in which keys arrived (the reverse
// lookup answers with the first match).
class WordDict {
public:
    bool contains(const QString& key) const { return m_index.contains(key.toUpper()); }
    QString value(const QString& key) const;
    void addIfMissing(const QString& key, const QString& translation);
    void set(const QString& key, const QString& translation);
    QString firstKeyOf(const QString& translation) const;
    int size() const { return m_entries.size(); }
    void clear();

private:
    QVector<QPair<QString, QString>> m_entries;
    QHash<QString, int> m_index;
};

WordDict& CaptionDict();
WordDict& MessageDict();

enum WordType { InterfaceText = 0, MessageText = 1 };

// The setup connection the dictionary lives on.
db::Connection* dictionaryConnection();

void LoadDictionary();
// The dictionary's translation; installDictionary() makes it the program's Translate.
QString DictionaryTranslate(const QString& text, bool isMessage);
void installDictionary();
void AddWord(const QString& text, int type, const QString& translation);
void SetWord(const QString& text, int type, const QString& translation);
QString ReverseLookup(const QString& translated);
QString SentenceTranslate(const QString& text, const QString& langCode);

// The session language as a column name; throws when it is not two or three letters.
QString checkedLangColumn();
