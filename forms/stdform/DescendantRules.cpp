/*
 * Rules for two editors built on the standard form: the constants list kept in OPTIONS, and the
 * editor of the FORMLAR settings rows. For the constants list there is its section filter, the
 * values filled in before a row is posted, and the columns added to older OPTIONS tables. For
 * FORMLAR there are a new row's defaults, the TABSQL widening statement and the confirmed clearing
 * of the detail rows. Fields are looked up by name, so a table without one of them is not an
 * error.
 */
#include "forms/stdform/DescendantRules.h"

#include "data/SqlLiterals.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "data/db/Connection.h"
#include "data/db/SqlDialect.h"
#include "platform/Messages.h"

namespace {

// A field the row does not have is skipped.
void setIfPresent(db::DataSet& row, const char* name, const QVariant& value)
{
    if (db::Field* f = row.findField(QLatin1String(name)))
        f->setValue(value);
}

}  // namespace

QString constantsFilter(const QString& section)
{
    // The section is upper-cased here and in sabitlerBeforePost, so rows filed under "table.field"
    // are found by "TABLE.FIELD".
    return QStringLiteral("SECTION = %1 AND ACTIVE = 1 AND DELETED = 0").arg(QuotedSQL(section.toUpper()));
}

void sabitlerBeforePost(db::DataSet& row, const QString& section, const QDateTime& now)
{
    setIfPresent(row, "SECTION", section.toUpper());
    setIfPresent(row, "ACTIVE", true);
    setIfPresent(row, "DELETED", false);
    // CREATED is set only in Insert state and MODIFIED only in Edit state. A row posted in neither
    // state gets neither stamp.
    if (row.state() == db::DataSetState::Insert)
        setIfPresent(row, "CREATED", now);
    db::Field* value = row.findField(QStringLiteral("VALUE"));
    db::Field* name = row.findField(QStringLiteral("NAME"));
    // A NULL or empty VALUE takes NAME: NAME "KDV" with VALUE "" is posted with VALUE "KDV". This
    // is skipped when either column is missing.
    if (value && name && (value->isNull() || value->asString().isEmpty()))
        value->setValue(name->value());
    if (row.state() == db::DataSetState::Edit)
        setIfPresent(row, "MODIFIED", now);
}

void ensureOptionsColumns(db::Connection& setup)
{
    const struct {
        const char* name;
        const char* type;
    } columns[] = {{"VALUE", "NVARCHAR(50)"}, {"MODIFIED", "DATETIME"}, {"CREATED", "DATETIME"}};
    // Each column is checked on its own and only the missing ones are added, so on an up-to-date
    // OPTIONS nothing is executed.
    for (const auto& c : columns)
        if (!setup.dialect().hasColumn(setup, QStringLiteral("OPTIONS"), QLatin1String(c.name)))
            setup.execute(QStringLiteral("ALTER TABLE OPTIONS ADD %1 %2").arg(QLatin1String(c.name), QLatin1String(c.type)));
}

void formListNewRow(db::DataSet& row, const QString& listLimit)
{
    setIfPresent(row, "CLASSNAME", QStringLiteral("TFStdDev"));
    // A limit that is not a whole number is stored as 0.
    setIfPresent(row, "MAXKAYIT", listLimit.toInt());
    setIfPresent(row, "TASARIMAKTIF", 1);
}

QString formListAlterSql()
{
    return QStringLiteral("ALTER TABLE FORMLAR ALTER COLUMN TABSQL NVARCHAR(250)");
}

bool clearFormDetails(db::DataSet& details)
{
    if (!ConfirmMsg(QStringLiteral("Tüm Tasarlanan Alanlar Silinecektir ; Emin misiniz ?")))
        return false;
    // Always the first row is deleted, until the set is empty or closed. An empty or inactive set
    // still returns true once the user confirmed.
    while (details.isActive() && !details.isEmpty()) {
        details.first();
        details.deleteRecord();
    }
    return true;
}
