#pragma once
// The suite's central dictionary, a peer reached through a connection of its own: the dictionary
// editor copies translations from it ("Sunucudan Çevir") and uploads the selected words to it. It is
// the LANGDICT table of the suite's central server, reached through the session's connection to it
// (its address and credentials are installation settings); a test may install another link.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
struct ResultSet;
class DataSet;
}

using Translations = QHash<QString, QString>;  // language column -> text

class CentralDictionary {
public:
    virtual ~CentralDictionary() = default;
    // The translations of the central row whose TR is the given key; nothing when there is none.
    virtual std::optional<Translations> find(const QString& tr) = 0;
    // Inserts the row when missing, then sets the given columns.
    virtual void store(const QString& tr, const Translations& values) = 0;
    // Before a run over several rows: fails with a text for the user when the peer cannot be
    // reached, so that nothing is changed.
    virtual void checkReachable() {}
};

// LANGDICT of a database on a connection of its own.
class ConnectedCentralDictionary : public CentralDictionary {
public:
    explicit ConnectedCentralDictionary(db::Connection* connection) : m_connection(connection) {}
    std::optional<Translations> find(const QString& tr) override;
    void store(const QString& tr, const Translations& values) override;
    void checkReachable() override;

private:
    db::Connection& connection();
    db::ResultSet rowOf(const QString& tr);
    db::Connection* m_connection;
};

// Empty: the session's central server.
void installCentralDictionary(CentralDictionary* central);
CentralDictionary* centralDictionary();
// The installed link or the session's; an AppError for the user when there is neither or it
// cannot be reached.
CentralDictionary& reachableCentralDictionary();

// The language columns exchanged with the central dictionary.
const QStringList& exchangedLanguages();
// The languages filled in source and empty (or missing) in target.
Translations missingIn(const Translations& source, const Translations& target);
// The exchanged language columns of the current row.
Translations rowTranslations(const db::DataSet& row);

// "Sunucudan Çevir" for the current row: copies what the central row has and this one lacks, and
// posts. Returns whether anything was copied.
bool TranslateRowFromCentral(db::DataSet& row);
// The upload of the current row: the central row gets what it lacks.
void UploadRowToCentral(const db::DataSet& row);
