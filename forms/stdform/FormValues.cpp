/*
 * Reads and writes a standard list form's FORMLAR row. ReadFormValues selects the row by the
 * upper-cased form name. When none exists, it inserts one built from the form's own identity and
 * selects again. formValuesOf turns the row into the form's values, translating the captions. The
 * same file reads the label and mandatory-field texts, writes the mandatory list back, marks those
 * fields required and checks them before a save.
 */
#include "forms/stdform/FormValues.h"

#include "data/SqlLiterals.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "data/db/Connection.h"
#include "forms/FormRules.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <memory>

using db::DataSet;

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString text(const DataSet& row, const char* name)
{
    const db::Field* f = row.findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

int number(const DataSet& row, const char* name)
{
    const db::Field* f = row.findField(QLatin1String(name));
    // A missing or NULL column reads as 0.
    return f && !f->isNull() ? f->asInteger() : 0;
}

// A second caption only where it differs from the list's: the suite fills all three with one text.
QString pageCaption(const QString& own, const QString& list, const QString& listCaption)
{
    // When a page caption equals the list's raw caption, the already translated list caption is
    // reused.
    return own != list ? Translate(own, false) : listCaption;
}

std::unique_ptr<DataSet> openRow(db::Connection& connection, const QString& formName)
{
    auto row = std::make_unique<DataSet>();
    row->setConnection(&connection);
    row->setCommandText(formlarSelectSql(formName));
    row->open();
    return row;
}

}  // namespace

QString formlarSelectSql(const QString& formName)
{
    return QStringLiteral("SELECT * FROM FORMLAR WITH(NOLOCK) WHERE FORMADI=") + QuotedSQL(formName.toUpper());
}

QString formlarInsertSql(const FormIdentity& form)
{
    // An empty record or detail caption is written as the form's caption.
    const auto orCaption = [&](const QString& own) { return QuotedSQL(own.isEmpty() ? form.caption : own); };
    // The reader takes only 2 as maximised, so a maximised window is written as 2.
    const QStringList values{QuotedSQL(form.formName.toUpper()),
                             QStringLiteral("1"),
                             QuotedSQL(form.caption),
                             form.maximised ? QStringLiteral("2") : QStringLiteral("0"),
                             form.listLimit,
                             QuotedSQL(form.caption),
                             orCaption(form.stdKayitCaption),
                             orCaption(form.stdDetayCaption),
                             flag(form.listEditing),
                             flag(form.detailEditing),
                             QuotedSQL(form.tableName),
                             QuotedSQL(form.filter.left(150)),
                             QuotedSQL(form.columns.left(100)),
                             QuotedSQL(form.order.left(15)),
                             QString::number(form.width),
                             QString::number(form.height),
                             QuotedSQL(form.dateBarCaption),
                             QStringLiteral("0") + QString::number(form.dateRangeCode)};
    // The values list follows the column order of this statement one for one. MAXKAYIT takes the
    // limit text unquoted. The filter, columns and order are cut to 150, 100 and 15 characters.
    // The date range code is prefixed with "0", so 3 is written as 03.
    return QStringLiteral(
               "INSERT INTO FORMLAR (FORMADI, TASARIMAKTIF,CAPTION, WSTATE, MAXKAYIT, LBASLIK, KBASLIK, "
               "DBASLIK, LGIRIS, DGIRIS, ETABLENAME, EFILTER, ECOLUMNS, EORDER,WIDTH,HEIGHT,TARIHALANI,"
               "TARIHARALIGI )VALUES (")
        + values.join(QLatin1Char(',')) + QLatin1Char(')');
}

FormValues formValuesOf(const DataSet& row)
{
    FormValues v;
    v.KayitSayfasiAktif = number(row, "KAYITSAYFASIAKTIF") == 1;
    v.DETAYTABLO = text(row, "DETAYTABLO");
    v.DETAYKEY = text(row, "DETAYKEY");
    v.MASTERKEY = text(row, "MASTERKEY");
    const db::Field* design = row.findField(QStringLiteral("TASARIMAKTIF"));
    // The design switch is on when the column is missing, NULL or 1.
    v.TasarimAktif = !design || design->isNull() || design->asInteger() == 1;
    v.maximised = number(row, "WSTATE") == 2;
    // A stored size is used only when not maximised and both sides exceed 100. WIDTH 800 with
    // HEIGHT 90 leaves both at 0.
    if (!v.maximised && number(row, "WIDTH") > 100 && number(row, "HEIGHT") > 100) {
        v.width = number(row, "WIDTH");
        v.height = number(row, "HEIGHT");
    }
    const QString list = text(row, "LBASLIK");
    v.CTSG = Translate(list, false);
    v.CTSR = pageCaption(text(row, "KBASLIK"), list, v.CTSG);
    v.CTSD = pageCaption(text(row, "DBASLIK"), list, v.CTSG);
    v.FormMaxKayitSayisi = text(row, "MAXKAYIT");
    v.listEditing = number(row, "LGIRIS") == 1;
    v.detailEditing = number(row, "DGIRIS") == 1;
    v.TarihFilitrelemeAlani = text(row, "TARIHALANI");
    // The date filter is on exactly when a date field is named.
    v.TarihFiltresiAktif = !v.TarihFilitrelemeAlani.isEmpty();
    v.TarihAraligi = number(row, "TARIHARALIGI");
    v.FilitrelemeAlani = text(row, "TABALAN");
    v.TabGenisligi = number(row, "TABGENISLIK");
    v.TabSql = text(row, "TABSQL");
    v.Tabs = text(row, "TABS");
    v.ZorunluAlan = text(row, "ZORUNLUALAN");
    v.ETIKETLER = text(row, "ETIKETLER");
    return v;
}

FormValues ReadFormValues(db::Connection& connection, const FormIdentity& form)
{
    auto row = openRow(connection, form.formName);
    // After the insert, the row is selected again rather than built in memory. If it is still
    // missing, the defaults of FormValues are returned.
    if (row->isEmpty()) {
        connection.execute(formlarInsertSql(form));
        row = openRow(connection, form.formName);
    }
    return row->isEmpty() ? FormValues{} : formValuesOf(*row);
}

QVector<QPair<QString, QString>> parseEtiketler(const QString& text)
{
    QVector<QPair<QString, QString>> parts;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // "A=x;=y;B;C= z" gives ("A","x") and ("C"," z"). "=y" has no name, "B" has no "=", and
        // the caption keeps its blanks.
        const int eq = part.indexOf(QLatin1Char('='));
        const QString name = part.left(eq).trimmed();
        if (eq > 0 && !name.isEmpty())
            parts.append({name, part.mid(eq + 1)});
    }
    return parts;
}

QStringList mandatoryFields(const QString& zorunluAlan)
{
    QStringList names;
    // "ADI, KODU,," gives ["ADI","KODU"]. Each name is trimmed and empty parts are dropped.
    for (const QString& name : zorunluAlan.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    return names;
}

QString zorunluAlanOf(const QStringList& fields)
{
    QString text;
    // ["ADI","KODU"] becomes "ADI,KODU,", which mandatoryFields reads back unchanged. An empty
    // list gives an empty text.
    for (const QString& name : fields)
        text += name + QLatin1Char(',');
    return text;
}

QString zorunluAlanUpdateSql(const QString& formName, const QString& zorunluAlan)
{
    return QStringLiteral("UPDATE FORMLAR SET ZORUNLUALAN=") + QuotedSQL(zorunluAlan) + QStringLiteral(" WHERE FORMADI=")
        + QuotedSQL(formName.toUpper());
}

void markRequiredFields(DataSet& dataSet, const QStringList& fields)
{
    // Every field is set, so a field dropped from the list loses its required mark. Names compare
    // ignoring case.
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        dataSet.field(i)->def().required = fields.contains(dataSet.field(i)->name(), Qt::CaseInsensitive);
}

void ZorunluAlanKontrol(const DataSet& dataSet, const QStringList& fields)
{
    for (const QString& name : fields) {
        // Listed names the dataset lacks are passed over.
        const db::Field* f = dataSet.findField(name);
        if (f && (f->isNull() || f->asString().isEmpty()))
            ShowErrorStop(FormatMsg(Translate(QStringLiteral("%s Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden "
                                                             "Önce Bu Alanı Doldurunuz")),
                                    {f->displayLabel()}));
    }
}
