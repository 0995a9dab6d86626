#pragma once
// The suite's central dictionary, a peer reached through a connection of its own: the dictionary
// editor copies translations from it ("Sunucudan Çevir") and uploads the selected words to it. The
// program installs the link; without one both steps tell the user the peer is not configured.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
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
};

void installCentralDictionary(CentralDictionary* central);
CentralDictionary* centralDictionary();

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
