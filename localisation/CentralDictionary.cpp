/*
 * Finds the central dictionary and trades translations with it. A link set through
 * installCentralDictionary wins. Otherwise a ConnectedCentralDictionary is built on first use over
 * the session module's dbNOVARTA connection, kept in session state, and rebuilt when FSDM changes.
 * find and store read and write the LANGDICT row with the given TR, but only for the exchanged
 * language columns. missingIn picks the texts one side has and the other lacks:
 * TranslateRowFromCentral copies them into the local row, and UploadRowToCentral sends them to the
 * central row. Neither of those calls checkReachable; reachableCentralDictionary does, once,
 * before a run.
 */
#include "localisation/CentralDictionary.h"

#include "session/SessionState.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "data/db/Connection.h"
#include "data/db/ConnectionString.h"
#include "data/TNovartaDB.h"
#include "session/TFSDM.h"
#include "platform/AppError.h"

#include <QPointer>
#include <memory>

namespace {

// A central dictionary put in instead of the session's connection (a test's).
struct InstalledCentral {
    CentralDictionary* central = nullptr;
};

// Returns a reference into session state, so assigning through it replaces the installed link for
// the current session.
CentralDictionary*& installed()
{
    return sessionPart<InstalledCentral>().central;
}

struct SessionCentral {
    std::unique_ptr<ConnectedCentralDictionary> dictionary;
    // A QPointer goes null when its TFSDM is destroyed, so comparing it with FSDM catches a module
    // that was deleted as well as one that was replaced.
    QPointer<TFSDM> sessionOf;
};

// With nothing installed and no session module, it throws AppError instead of returning an
// unusable link.
CentralDictionary& requireCentral()
{
    if (installed())
        return *installed();
    if (!FSDM)
        throw AppError(QStringLiteral("Merkez sözlük bağlantısı tanımlı değil."));
    // Made again whenever the session module is another one (a new session, a test).
    SessionCentral& made = sessionPart<SessionCentral>();
    if (!made.dictionary || made.sessionOf != FSDM) {
        made.dictionary = std::make_unique<ConnectedCentralDictionary>(FSDM->dbNOVARTA);
        made.sessionOf = FSDM;
    }
    return *made.dictionary;
}

const QString kLangDict = QStringLiteral("LANGDICT");

db::Params trParam(const QString& tr)
{
    return {{QStringLiteral("TR"), tr}};
}

}  // namespace

db::Connection& ConnectedCentralDictionary::connection()
{
    // A dictionary built over a null connection fails here, on first use, with the same message as
    // a missing session.
    if (!m_connection)
        throw AppError(QStringLiteral("Merkez sözlük bağlantısı tanımlı değil."));
    return *m_connection;
}

void ConnectedCentralDictionary::checkReachable()
{
    try {
        connection().open();
    } catch (const db::DbError& e) {
        // Only DbError becomes AppError, with passwords masked out of the driver's message, so the
        // user sees no connection secrets.
        throw AppError(QStringLiteral("Merkez sözlüğe bağlanılamadı; hiçbir kelime değiştirilmedi.\n")
                       + db::maskPasswords(e.message()));
    }
}

db::ResultSet ConnectedCentralDictionary::rowOf(const QString& tr)
{
    return connection().query(QStringLiteral("SELECT * FROM ") + kLangDict + QStringLiteral(" WHERE TR=:TR"), trParam(tr));
}

// Only the first matching row is read. Languages without a column in LANGDICT are left out of the
// result rather than set empty, and missingIn treats both cases alike.
std::optional<Translations> ConnectedCentralDictionary::find(const QString& tr)
{
    const db::ResultSet rows = rowOf(tr);
    if (rows.rows.isEmpty())
        return std::nullopt;
    Translations values;
    for (const QString& language : exchangedLanguages()) {
        const int column = rows.columnIndex(language);
        if (column >= 0)
            values.insert(language, rows.rows.first().value(column).toString());
    }
    return values;
}

// Only the languages the central table has; a row missing there is added with its key first.
void ConnectedCentralDictionary::store(const QString& tr, const Translations& values)
{
    db::Connection& c = connection();
    const db::ResultSet rows = rowOf(tr);
    if (rows.rows.isEmpty())
        c.execute(QStringLiteral("INSERT INTO ") + kLangDict + QStringLiteral(" (TR) VALUES (:TR)"), trParam(tr));
    QStringList assignments;
    db::Params params = trParam(tr);
    // A language is written only when values has it and the central table has its column. When
    // none qualify, the store does no more than the insert of a missing row.
    for (const QString& language : exchangedLanguages())
        if (values.contains(language) && rows.columnIndex(language) >= 0) {
            assignments << language + QStringLiteral("=:") + language;
            params.append({language, values.value(language)});
        }
    if (!assignments.isEmpty())
        c.execute(QStringLiteral("UPDATE ") + kLangDict + QStringLiteral(" SET ") + assignments.join(QLatin1Char(','))
                      + QStringLiteral(" WHERE TR=:TR"),
                  params);
}

CentralDictionary& reachableCentralDictionary()
{
    CentralDictionary& central = requireCentral();
    central.checkReachable();
    return central;
}

void installCentralDictionary(CentralDictionary* central)
{
    installed() = central;
}

CentralDictionary* centralDictionary()
{
    return installed();
}

const QStringList& exchangedLanguages()
{
    // Built once on first call; this order is the order every loop over languages follows.
    static const QStringList languages = {QStringLiteral("EN"), QStringLiteral("FR"), QStringLiteral("DE"),
                                          QStringLiteral("RU"), QStringLiteral("AR"), QStringLiteral("IT")};
    return languages;
}

// Example: source {EN:"Save", FR:" "} and target {EN:""} give {EN:"Save"}. FR is skipped because
// whitespace-only counts as empty on either side.
Translations missingIn(const Translations& source, const Translations& target)
{
    Translations missing;
    for (const QString& language : exchangedLanguages()) {
        const QString text = source.value(language);
        if (!text.trimmed().isEmpty() && target.value(language).trimmed().isEmpty())
            missing.insert(language, text);
    }
    return missing;
}

Translations rowTranslations(const db::DataSet& row)
{
    Translations values;
    for (const QString& language : exchangedLanguages())
        if (const db::Field* field = row.findField(language))
            values.insert(language, field->asString());
    return values;
}

// Needs a TR field on the row. Returns false without editing when the central row is missing or
// has nothing this row lacks. Otherwise it edits, sets only the missing languages and posts.
bool TranslateRowFromCentral(db::DataSet& row)
{
    const std::optional<Translations> central = requireCentral().find(row.fieldByName(QStringLiteral("TR"))->asString());
    if (!central)
        return false;
    const Translations copy = missingIn(*central, rowTranslations(row));
    if (copy.isEmpty())
        return false;
    row.edit();
    for (auto it = copy.cbegin(); it != copy.cend(); ++it)
        if (db::Field* field = row.findField(it.key()))
            field->setValue(it.value());
    row.post();
    return true;
}

void UploadRowToCentral(const db::DataSet& row)
{
    CentralDictionary& central = requireCentral();
    const QString tr = row.fieldByName(QStringLiteral("TR"))->asString();
    // Existing central texts are never overwritten. When the central row is missing, find gives
    // nothing, every filled local text counts as missing, and store inserts the row first.
    central.store(tr, missingIn(rowTranslations(row), central.find(tr).value_or(Translations())));
}
