#include "localisation/CentralDictionary.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "platform/AppError.h"

namespace {

CentralDictionary*& installed()
{
    static CentralDictionary* central = nullptr;
    return central;
}

CentralDictionary& requireCentral()
{
    if (!installed())
        throw AppError(QStringLiteral("Merkez sözlük bağlantısı tanımlı değil."));
    return *installed();
}

}  // namespace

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
    static const QStringList languages = {QStringLiteral("EN"), QStringLiteral("FR"), QStringLiteral("DE"),
                                          QStringLiteral("RU"), QStringLiteral("AR"), QStringLiteral("IT")};
    return languages;
}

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
    central.store(tr, missingIn(rowTranslations(row), central.find(tr).value_or(Translations())));
}
