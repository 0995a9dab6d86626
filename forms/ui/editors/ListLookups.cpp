/*
 * Adds name columns for the codes of an editor's list rows. A look-up on the list's own connection
 * becomes a sub-select in the list's column text. One on another connection is selected as NULL
 * and filled after each read. The constructor hooks the post and the row replacement; prepare()
 * runs before the list opens, opened() after it, and posted() refreshes the current row.
 */
#include "forms/ui/editors/ListLookups.h"

#include "data/TDDSet.h"
#include "data/db/Connection.h"
#include "forms/ui/grid/FilterRow.h"

#include <QHash>

namespace {

QString bracketed(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

}  // namespace

ListLookups::ListLookups(TDDSet& list, QVector<ListLookup> lookups) : m_list(list), m_lookups(std::move(lookups))
{
    // The handler set before is moved into the new one and runs after posted(), so both see the
    // posted row with its names.
    m_list.afterPost = [this, earlier = std::move(m_list.afterPost)](db::DataSet& row) {
        posted();
        if (earlier)
            earlier(row);
    };
    QObject::connect(&m_list, &db::DataSet::rowsReplaced, &m_list, [this] { fillFromOtherConnections(); });
}

// MAX keeps the sub-select to one row even where the code is not unique.
QString ListLookups::lookupColumn(const ListLookup& l) const
{
    // With list table SATIS and the look-up {ADI, KODU, USER, KODU, ADI} this gives (SELECT
    // MAX(L.ADI) FROM [USER] L WHERE L.KODU=[SATIS].KODU) AS ADI; a look-up on another connection
    // is just NULL AS ADI.
    const QString value = l.source ? QStringLiteral("NULL")
                                   : QStringLiteral("(SELECT MAX(L.") + l.tableName + QStringLiteral(") FROM ")
            + bracketed(l.table) + QStringLiteral(" L WHERE L.") + l.tableKey + QLatin1Char('=') + bracketed(m_list.eTableName)
            + QLatin1Char('.') + l.keyField + QLatin1Char(')');
    return value + QStringLiteral(" AS ") + l.field;
}

// Without the table's columns the look-ups follow all of them.
QString ListLookups::selectColumns(const QStringList& tableColumns) const
{
    QStringList columns = tableColumns.isEmpty() ? QStringList(QStringLiteral("*")) : tableColumns;
    for (const ListLookup& l : m_lookups) {
        const qsizetype key = columns.indexOf(bracketed(l.keyField));
        // Columns [A],[KODU],[B] become [A],[KODU],look-up,[B]; when the code column is not found,
        // as with "*", the look-up goes at the end.
        columns.insert(key < 0 ? columns.size() : key + 1, lookupColumn(l));
    }
    return columns.join(QStringLiteral(", "));
}

void ListLookups::prepare()
{
    QStringList tableColumns;
    // Without a connection no columns are read, and the select becomes "*" followed by the
    // look-ups.
    if (db::Connection* connection = m_list.connection())
        for (const db::ColumnInfo& column :
             connection->query(QStringLiteral("SELECT TOP 0 * FROM ") + bracketed(m_list.eTableName)).columns)
            tableColumns << bracketed(column.name);
    m_list.eColumns = selectColumns(tableColumns);
}

void ListLookups::opened()
{
    for (const ListLookup& l : m_lookups)
        if (db::Field* field = m_list.findField(l.field)) {
            field->def().role = db::FieldRole::Lookup;
            field->def().readOnly = true;
            // A column selected as NULL is given the wide string kind for the names written into
            // it.
            if (l.source)
                field->def().kind = db::FieldKind::WideString;
        }
}

db::Connection* ListLookups::sourceOf(const ListLookup& lookup) const
{
    return lookup.source ? lookup.source() : m_list.connection();
}

QString ListLookups::nameOf(const ListLookup& lookup, const QVariant& code) const
{
    db::Connection* source = sourceOf(lookup);
    // No connection or a null code gives an empty name without a query; an empty result also reads
    // as an empty string.
    if (!source || code.isNull())
        return QString();
    return source
        ->query(QStringLiteral("SELECT MAX(") + lookup.tableName + QStringLiteral(") FROM ") + bracketed(lookup.table)
                    + QStringLiteral(" WHERE ") + lookup.tableKey + QStringLiteral("=:K"),
                {{QStringLiteral("K"), code}})
        .rows.value(0)
        .value(0)
        .toString();
}

void ListLookups::posted()
{
    for (const ListLookup& l : m_lookups) {
        const db::Field* field = m_list.findField(l.field);
        const db::Field* key = m_list.findField(l.keyField);
        if (field && key)
            m_list.setRowValue(m_list.bookmark(), field->index(), nameOf(l, key->value()));
    }
}

// One read of the whole code table per look-up: the lists are short, the tables of codes shorter.
void ListLookups::fillFromOtherConnections()
{
    if (!m_list.isActive())
        return;
    for (const ListLookup& l : m_lookups) {
        const db::Field* field = m_list.findField(l.field);
        const db::Field* key = m_list.findField(l.keyField);
        // Look-ups on the list's own connection were filled by the server's sub-select and are
        // skipped here.
        db::Connection* source = l.source ? l.source() : nullptr;
        if (!field || !key || !source)
            continue;
        QHash<QString, QString> names;
        const db::ResultSet rows = source->query(QStringLiteral("SELECT ") + l.tableKey + QStringLiteral(", ") + l.tableName
                                                 + QStringLiteral(" FROM ") + bracketed(l.table));
        for (const auto& row : rows.rows)
            names.insert(row.value(0).toString(), row.value(1).toString());
        // Codes are matched by their string form; a code missing from the table leaves an empty
        // name.
        for (int r = 0; r < m_list.recordCount(); ++r)
            m_list.setRowValue(m_list.rowBookmark(r), field->index(), names.value(m_list.valueAt(r, key->index()).toString()));
    }
}

void ListLookups::filterThrough(grid::FilterRow& filterRow) const
{
    for (const ListLookup& l : m_lookups) {
        if (l.source)
            filterRow.setFilterable(l.field, false);
        else
            filterRow.setLookup(l.field, {{l.keyField}, l.table, {l.tableKey}, l.tableName});
    }
}
