// The dictionary service: key normalisation, the two in-memory dictionaries, loading, translating
// and recording words. SQL Server receives the suite's statement texts; the embedded engine, which
// has no T-SQL control flow, gets the same effect through its own statements.
#include "localisation/LangDict.h"

#include "session/SessionState.h"
#include "data/SqlLiterals.h"
#include "data/db/Connection.h"
#include "localisation/Language.h"
#include "platform/Translate.h"
#include "session/TFSDM.h"
#include "data/TNovartaDB.h"

using db::Connection;
using db::DbError;

namespace {

// The two strings pair by position: NormaliseKey replaces a letter found at index i of the first
// with the letter at index i of the second, so both must keep the same length and the same order.
const QString kTurkishLetters = QStringLiteral("çÇşŞıİğĞüÜöÖ");
const QString kAsciiLetters = QStringLiteral("cCsSiIgGuUoO");

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// The Turkish "language column" would be the key column TR itself, so nothing is written for it.
bool writesForLanguage()
{
    const QString upper = sessionSettings().CurrentLang.trimmed().toUpper();
    // A blank code also counts as Turkish, and the code is trimmed first, so " tr " gives false
    // just as "TR" does.
    return !upper.isEmpty() && upper != QLatin1String("TR");
}

QString quotedApp()
{
    return QuotedSQL(dictionaryAppName());
}

// Adds the session language as a nullable NVARCHAR(500) column of LANGDICT when it is missing. SQL
// Server checks sys.columns and alters inside one batch; the other engine asks its dialect first
// and then alters. The name goes into the SQL unquoted inside brackets, and LoadDictionary passes
// the value checkedLangColumn has already accepted.
void ensureLanguageColumn(Connection& c, const QString& lang)
{
    if (c.dialect().runsConditionalBatches()) {
        c.execute(QStringLiteral("IF NOT EXISTS(SELECT * FROM sys.columns c\r              where c.object_id = "
                                 "OBJECT_ID('LANGDICT')\r\t\t\t\tand name = ")
                  + QuotedSQL(lang) + QStringLiteral(")\r") + QStringLiteral("  ALTER TABLE LANGDICT\r")
                  + QStringLiteral("    ADD [") + lang + QStringLiteral("] NVARCHAR(500) NULL"));
        return;
    }
    if (!c.dialect().hasColumn(c, QStringLiteral("LANGDICT"), lang))
        c.execute(QStringLiteral("ALTER TABLE LANGDICT ADD COLUMN [") + lang
                  + QStringLiteral("] NVARCHAR(500) COLLATE NOCASE NULL"));
}

// Any returned row counts as a match. The embedded engine's path uses this query to choose between
// insert and update before it writes.
bool rowExists(Connection& c, const QString& condition)
{
    return !c.query(QStringLiteral("SELECT 1 FROM [LANGDICT] WHERE ") + condition).rows.isEmpty();
}

// The existence conditions of the statements, shared by both engines.
QString captionCondition(int type, const QString& key)
{
    // Interface texts are matched per program: APPNAME, TYPE and TR must all agree. For example,
    // type 0 and key "KAYDET" give [APPNAME] = <program> AND [TYPE]=0 AND [TR] = 'KAYDET'.
    return QStringLiteral("[APPNAME] = ") + quotedApp() + QStringLiteral(" AND [TYPE]=") + QString::number(type)
        + QStringLiteral(" AND [TR] = ") + QuotedSQL(key);
}

QString keyOrTranslationCondition(const QString& lang, const QString& key)
{
    // A row also counts as present when the key already sits in the language column as a
    // translation, so a text that is itself a translation is not stored again as a new key.
    return QStringLiteral("([TR] = ") + QuotedSQL(key) + QStringLiteral(" OR ") + lang + QStringLiteral("=") + QuotedSQL(key)
        + QStringLiteral(")");
}

QString insertValues(int type, const QString& lang, const QString& key, const QString& translation, bool withApp)
{
    // withApp decides whether APPNAME is written; callers pass it only for interface texts. The
    // column list and the value list must keep the same order: APPNAME, TYPE, TR, then the
    // language column.
    const QString columns = withApp ? QStringLiteral("APPNAME,[TYPE],TR,") : QStringLiteral("[TYPE],TR,");
    const QString app = withApp ? quotedApp() + QLatin1Char(',') : QString();
    return QStringLiteral("INSERT INTO [LANGDICT] (") + columns + lang + QStringLiteral(") VALUES (") + app
        + QString::number(type) + QLatin1Char(',') + QuotedSQL(key) + QLatin1Char(',') + QuotedSQL(translation)
        + QLatin1Char(')');
}

QString addWordSqlServer(int type, const QString& lang, const QString& key, const QString& translation)
{
    // The check and the insert travel as one T-SQL batch. Captions are checked per program; every
    // other type is checked by type and by key-or-translation, with no APPNAME.
    if (type == InterfaceText)
        return QStringLiteral(" IF NOT (EXISTS(SELECT TOP 1 TR FROM [LANGDICT] WHERE ") + captionCondition(type, key)
            + QStringLiteral(")) ") + insertValues(type, lang, key, translation, true);
    return QStringLiteral(" IF NOT (EXISTS(SELECT TOP 1 TR FROM [LANGDICT] WHERE [TYPE]=") + QString::number(type)
        + QStringLiteral(" AND ") + keyOrTranslationCondition(lang, key) + QStringLiteral("))") + QLatin1Char(' ')
        + insertValues(type, lang, key, translation, false);
}

// Gives the embedded engine the same existence test that addWordSqlServer embeds, so the two must
// be changed together.
QString addWordCondition(int type, const QString& lang, const QString& key)
{
    if (type == InterfaceText)
        return captionCondition(type, key);
    return QStringLiteral("[TYPE]=") + QString::number(type) + QStringLiteral(" AND ") + keyOrTranslationCondition(lang, key);
}

QString setWordExistsCondition(int type, const QString& lang, const QString& key)
{
    const QString typeCondition = QStringLiteral("[TYPE]=") + QString::number(type);
    // Only interface texts are restricted to the program. Unlike addWordCondition, captions here
    // also match on the translation column.
    const QString app = type == InterfaceText ? QStringLiteral("[APPNAME] = ") + quotedApp() + QStringLiteral(" AND ")
                                              : QString();
    return app + typeCondition + QStringLiteral(" AND ") + keyOrTranslationCondition(lang, key);
}

// The WHERE clause filters on TR alone, not on the translation column that setWordExistsCondition
// also accepts.
QString setWordUpdate(int type, const QString& lang, const QString& key, const QString& translation)
{
    const QString app = type == InterfaceText ? QStringLiteral("APPNAME = ") + quotedApp() + QStringLiteral(" AND ") : QString();
    return QStringLiteral("UPDATE LANGDICT SET ") + lang + QStringLiteral(" = ") + QuotedSQL(translation) + QStringLiteral("\r")
        + QStringLiteral(" WHERE ") + app + QStringLiteral("[TYPE]=") + QString::number(type) + QStringLiteral(" AND TR = ")
        + QuotedSQL(key);
}

// A single batch inserts when nothing matches and updates otherwise. The "\r" pieces only break
// the batch into lines.
QString setWordSqlServer(int type, const QString& lang, const QString& key, const QString& translation)
{
    return QStringLiteral(" IF NOT (EXISTS(SELECT TOP 1 TR FROM [LANGDICT] WHERE ") + setWordExistsCondition(type, lang, key)
        + QStringLiteral("))\r") + QLatin1Char(' ') + insertValues(type, lang, key, translation, type == InterfaceText)
        + QStringLiteral("\r") + QStringLiteral(" ELSE ") + setWordUpdate(type, lang, key, translation);
}

// Type 0 selects the caption cache; every other value, including MessageText, selects the message
// cache.
WordDict& dictFor(int type)
{
    return type == InterfaceText ? CaptionDict() : MessageDict();
}

// Reads only TYPE = 1 rows with a non-empty translation for this key, with no APPNAME filter. Each
// row found is cached under its normalised TR, and the last row's translation is returned; the
// result is empty when there are no rows.
QString lookupMessage(const QString& key, const QString& lang)
{
    const auto rows = dictionaryConnection()->query(
        QStringLiteral("SELECT TR, ") + lang + QStringLiteral(" FROM LANGDICT WHERE TR = ") + QuotedSQL(key)
        + QStringLiteral(" AND TYPE = 1 AND ISNULL(") + lang + QStringLiteral(",'') <> '' ORDER BY TR"));
    QString result;
    for (const auto& row : rows.rows) {
        MessageDict().addIfMissing(NormaliseKey(row.value(0).toString()), row.value(1).toString());
        result = row.value(1).toString();
    }
    return result;
}

// A caption missing from the cache is recorded through AddWord with an empty translation. This
// gathers untranslated interface texts in LANGDICT. The empty return makes the caller show the
// original text.
QString translateCaption(const QString& key)
{
    if (CaptionDict().contains(key))
        return CaptionDict().value(key);
    AddWord(key, InterfaceText, QString());
    return QString();
}

}  // namespace

// For example, " Kaydet&Çık " trims to "Kaydet&Çık", maps Ç to C and ı to i, upper-cases to
// "KAYDET&CIK" and drops "&" to give "KAYDETCIK". A mapped lower-case letter is upper-cased in the
// same pass, because the range check runs after the mapping. Non-ASCII letters outside the table
// stay as they are.
QString NormaliseKey(const QString& text)
{
    QString key = text.trimmed();
    for (int i = 0; i < key.size(); ++i) {
        const int at = kTurkishLetters.indexOf(key[i]);
        if (at >= 0)
            key[i] = kAsciiLetters[at];
        if (key[i] >= QLatin1Char('a') && key[i] <= QLatin1Char('z'))
            key[i] = QChar(key[i].unicode() - 32);
    }
    key.remove(QLatin1Char('&'));
    return key;
}

QString WordDict::value(const QString& key) const
{
    // The key is upper-cased before the lookup, so "Kaydet" and "KAYDET" reach the same entry. A
    // missing key returns an empty string, the same as a blank translation.
    const int at = m_index.value(key.toUpper(), -1);
    return at < 0 ? QString() : m_entries[at].second;
}

void WordDict::addIfMissing(const QString& key, const QString& translation)
{
    if (contains(key))
        return;
    // The first insertion of a key wins. The index maps the upper-cased key to the entry's
    // position, while the entry keeps the key exactly as given.
    m_index.insert(key.toUpper(), m_entries.size());
    m_entries.append({key, translation});
}

void WordDict::set(const QString& key, const QString& translation)
{
    const int at = m_index.value(key.toUpper(), -1);
    if (at < 0)
        addIfMissing(key, translation);
    else
        m_entries[at].second = translation;
}

// Scans linearly in insertion order with an exact, case-sensitive comparison of the translation.
// Returns empty when nothing matches.
QString WordDict::firstKeyOf(const QString& translation) const
{
    for (const auto& entry : m_entries)
        if (entry.second == translation)
            return entry.first;
    return QString();
}

void WordDict::clear()
{
    // Both containers are cleared together; otherwise index positions would point past the end of
    // the entries.
    m_entries.clear();
    m_index.clear();
}

namespace {

// Both caches live in the one Dictionaries object that sessionPart returns.
struct Dictionaries {
    WordDict captions;
    WordDict messages;
};

}  // namespace

WordDict& CaptionDict()
{
    return sessionPart<Dictionaries>().captions;
}

WordDict& MessageDict()
{
    return sessionPart<Dictionaries>().messages;
}

db::Connection* dictionaryConnection()
{
    // Throws a DbError instead of returning null when FSDM is absent.
    if (!FSDM)
        throw DbError(db::ErrorKind::Other, QStringLiteral("Oturum modülü yok"));
    return FSDM->DBSetup;
}

QString checkedLangColumn()
{
    // The session language is spliced into SQL as a column name, so it is checked on every call.
    // The DbError message includes the rejected code.
    if (!isValidLangCode(sessionSettings().CurrentLang))
        throw DbError(db::ErrorKind::Other, QStringLiteral("Geçersiz dil kodu: ") + sessionSettings().CurrentLang);
    return sessionSettings().CurrentLang;
}

// Turkish sessions return before any database access. Otherwise the column is ensured and the
// caption cache is rebuilt from TYPE 0 rows of this program or with no APPNAME that have a
// non-empty translation, in TR order. When two rows normalise to the same key, the first in that
// order wins. The message cache is only emptied here; lookupMessage fills it on demand.
void LoadDictionary()
{
    if (!writesForLanguage())
        return;
    const QString lang = checkedLangColumn();
    Connection* c = dictionaryConnection();
    // Keeps the key of the last row read, so a failing load rethrows the error with that key
    // appended after "\r", keeping the error's kind and SQL. A failure also skips the clearing of
    // MessageDict.
    QString lastKey;
    try {
        ensureLanguageColumn(*c, lang);
        CaptionDict().clear();
        const auto rows = c->query(QStringLiteral("SELECT TR, ") + lang + QStringLiteral(" FROM LANGDICT WHERE (APPNAME = ")
                                   + quotedApp() + QStringLiteral(" OR APPNAME IS NULL) AND  TYPE = 0 AND ISNULL(") + lang
                                   + QStringLiteral(",'') <> '' ORDER BY TR"));
        for (const auto& row : rows.rows) {
            lastKey = NormaliseKey(row.value(0).toString());
            CaptionDict().addIfMissing(lastKey, row.value(1).toString());
        }
    } catch (const DbError& e) {
        throw DbError(e.kind(), e.message() + QStringLiteral("\r") + lastKey, e.sql());
    }
    MessageDict().clear();
}

QString DictionaryTranslate(const QString& text, bool isMessage)
{
    // Returns the text unchanged in Turkish sessions or when the code is not a valid column name.
    // Messages look in the cache first, then in the database.
    if (!sessionSettings().LangForeign || !isValidLangCode(sessionSettings().CurrentLang))
        return text;
    const QString key = NormaliseKey(text);
    QString result;
    try {
        if (isMessage)
            result = MessageDict().contains(key) ? MessageDict().value(key) : lookupMessage(key, sessionSettings().CurrentLang);
        else
            result = translateCaption(key);
    } catch (const DbError&) {
        // A text must reach the user even when the dictionary cannot be read or written.
        result.clear();
    }
    // A blank result falls back to the original, so a translation of "  " or a failed read both
    // show the input text.
    return isBlank(result) ? text : result;
}

void installDictionary()
{
    installTranslator(&DictionaryTranslate);
}

namespace {

// The key a word is stored under, empty when the text gives none or this language keeps no
// words of its own.
QString keyToWrite(const QString& text)
{
    if (text.isEmpty() || !writesForLanguage())
        return QString();
    const QString key = NormaliseKey(text);
    // A text of only "&" and spaces normalises to empty, so nothing is written for it.
    return isBlank(key) ? QString() : key;
}

}  // namespace

// Never overwrites an existing row. SQL Server receives one batch; the embedded engine checks and
// then inserts. The cache is updated only after the statement returns, so a DbError leaves it
// unchanged.
void AddWord(const QString& text, int type, const QString& translation)
{
    const QString key = keyToWrite(text);
    if (key.isEmpty())
        return;
    const QString lang = checkedLangColumn();
    Connection* c = dictionaryConnection();
    if (c->dialect().runsConditionalBatches())
        c->execute(addWordSqlServer(type, lang, key, translation));
    else if (!rowExists(*c, addWordCondition(type, lang, key)))
        c->execute(insertValues(type, lang, key, translation, type == InterfaceText));
    dictFor(type).addIfMissing(key, translation);
}

void SetWord(const QString& text, int type, const QString& translation)
{
    // A blank translation writes nothing, which is unlike AddWord's empty placeholder.
    const QString key = isBlank(translation) ? QString() : keyToWrite(text);
    if (key.isEmpty())
        return;
    const QString lang = checkedLangColumn();
    Connection* c = dictionaryConnection();
    if (c->dialect().runsConditionalBatches())
        c->execute(setWordSqlServer(type, lang, key, translation));
    else if (!rowExists(*c, setWordExistsCondition(type, lang, key)))
        c->execute(insertValues(type, lang, key, translation, type == InterfaceText));
    else
        c->execute(setWordUpdate(type, lang, key, translation));
    // Replaces any cached translation, whereas AddWord keeps an existing one.
    dictFor(type).set(key, translation);
}

// Maps a displayed caption back through the caption cache only, and returns the normalised key
// rather than the original text. The first match in load order wins. The input is returned
// unchanged in Turkish sessions or when no entry matches.
QString ReverseLookup(const QString& translated)
{
    if (!sessionSettings().LangForeign)
        return translated;
    const QString key = CaptionDict().firstKeyOf(translated);
    return key.isEmpty() ? translated : key;
}

// Does not use the caches or the session language. It looks up the exact sentence in LANGSENT
// joined to LANGSENTD for the given code and returns the TRANSLATION column. An empty text or
// code, or no match, returns the text without change; empty inputs return before any query.
QString SentenceTranslate(const QString& text, const QString& langCode)
{
    if (text.isEmpty() || langCode.isEmpty())
        return text;
    const auto rows = dictionaryConnection()->query(
        QStringLiteral("SELECT TOP 1 T.LANGSENT, D.TRANSLATION FROM LANGSENT T\nINNER JOIN LANGSENTD D ON T.LANGSENTID = "
                       "D.LANGSENTID\nWHERE D.LANGCODE = ")
        + QuotedSQL(langCode) + QStringLiteral(" AND T.LANGSENT = ") + QuotedSQL(text));
    return rows.rows.isEmpty() ? text : rows.rows.first().value(1).toString();
}
