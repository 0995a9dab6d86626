#pragma once
// A standard list form's settings row in FORMLAR: read on every create, written with the form's
// own defaults the first time the form opens, so administrators find a row to edit.

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Connection;
class DataSet;
}  // namespace db

// What the form knows about itself when its row is missing.
struct FormIdentity {
    QString formName;  // the component name; FORMADI is its upper-case form
    QString caption;
    bool maximised = false;
    int width = 0;
    int height = 0;
    QString stdKayitCaption;  // the record page's default caption (the caption when empty)
    QString stdDetayCaption;
    bool listEditing = false;
    bool detailEditing = false;
    QString tableName;
    QString filter;
    QString columns;
    QString order;
    QString dateBarCaption;
    int dateRangeCode = 0;
    QString listLimit = QStringLiteral("1000");  // "Listelerde Std Kayit Sayisi"
};

// The row as the form uses it.
struct FormValues {
    bool KayitSayfasiAktif = false;
    QString DETAYTABLO, DETAYKEY, MASTERKEY;
    bool TasarimAktif = true;
    bool maximised = false;
    int width = 0;  // 0: keep the design size (stored sizes of 100 or less are ignored)
    int height = 0;
    QString CTSG, CTSR, CTSD;  // page captions, translated
    QString FormMaxKayitSayisi;
    bool listEditing = false;
    bool detailEditing = false;
    QString TarihFilitrelemeAlani;
    bool TarihFiltresiAktif = false;
    int TarihAraligi = 0;
    QString FilitrelemeAlani;
    int TabGenisligi = 0;
    QString TabSql, Tabs;
    QString ZorunluAlan;
    QString ETIKETLER;
};

QString formlarSelectSql(const QString& formName);
QString formlarInsertSql(const FormIdentity& form);
FormValues formValuesOf(const db::DataSet& row);
// Reads the form's row, inserting it first when it is missing.
FormValues ReadFormValues(db::Connection& connection, const FormIdentity& form);

// "name=caption;" parts, in order; a part without "=" or a name is skipped.
QVector<QPair<QString, QString>> parseEtiketler(const QString& text);

// The mandatory field names of "ZORUNLUALAN" ("ADI,KODU,").
QStringList mandatoryFields(const QString& zorunluAlan);
// "Zorunlu Alanları Seç" stores the chosen names each followed by ",", and the statement that keeps
// them in the form's row.
QString zorunluAlanOf(const QStringList& fields);
QString zorunluAlanUpdateSql(const QString& formName, const QString& zorunluAlan);
// Marks exactly the listed fields required. A whole-name match: "ADI" does not make "SOYADI" required.
void markRequiredFields(db::DataSet& dataSet, const QStringList& fields);
// Stops the save at the first listed field that is NULL or empty, naming its display label.
void ZorunluAlanKontrol(const db::DataSet& dataSet, const QStringList& fields);
