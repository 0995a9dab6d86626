/*
 * Finds columns and a module's tables by name, ignoring case and returning the first match or
 * nullptr; a table's key is its first column.
 */
#include "data/schema/TableDefinition.h"

#include <algorithm>

namespace schema {

namespace {
template <typename Item>
const Item* findByName(const QVector<Item>& items, const QString& name)
{
    const auto it = std::find_if(items.cbegin(), items.cend(),
                                 [&name](const Item& item) { return item.name.compare(name, Qt::CaseInsensitive) == 0; });
    // The pointer refers into the vector and is valid only while that vector is unchanged.
    return it == items.cend() ? nullptr : &*it;
}
}  // namespace

const ColumnDef& TableDef::key() const
{
    Q_ASSERT(!columns.isEmpty());
    return columns.first();
}

const ColumnDef* TableDef::column(const QString& name) const
{
    return findByName(columns, name);
}

const TableDef* TableModule::find(const QString& table) const
{
    return findByName(tables, table);
}

}  // namespace schema
