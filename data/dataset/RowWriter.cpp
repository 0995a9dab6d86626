/*
 * Builds and runs the SQL that writes one dataset row back to its base tables. tableOf and
 * columnOf map each column to a table and a column, writable decides which columns may be sent,
 * and tablesInOrder lists the affected tables in the order their first column appears. insertRow
 * and updateRow send one statement per table inside inTransaction, which opens its own transaction
 * only when more than one table is touched and none is already open. updateRow and deleteRow find
 * the row through keyCondition, and requireRowReached treats a zero row count as a change made by
 * another station.
 */
#include "data/dataset/RowWriter.h"

#include "data/db/Connection.h"

namespace db {

namespace {

// Doubles any "]" so that a name such as a]b becomes [a]]b] and cannot close the bracket early.
QString bracketed(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1String("]"), QLatin1String("]]"));
    return QLatin1Char('[') + escaped + QLatin1Char(']');
}

// Callers pass the current Params size as n, so names such as P0, O1 and K2 never repeat within
// one statement.
QString paramName(const char* prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

}  // namespace

// Two nulls are equal, and a null never equals a non-null, whatever kinds the variants hold;
// otherwise QVariant's own comparison decides. updateRow uses this to find changed columns.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (isNullVariant(a) || isNullVariant(b))
        return isNullVariant(a) == isNullVariant(b);
    return a == b;
}

// A read-only column with no base table gets an empty table and so is never written. Any other
// such column falls back to the dataset's update table, which may also be empty.
QString RowWriter::tableOf(const Field* field) const
{
    if (!field->origin.baseTable.isEmpty())
        return field->origin.baseTable;
    return field->origin.readOnly ? QString() : m_ds.updateTableName();
}

QString RowWriter::columnOf(const Field* field)
{
    return field->origin.baseColumn.isEmpty() ? field->name() : field->origin.baseColumn;
}

// Every INSERT column and UPDATE assignment passes this test, so auto-increment, calculated,
// read-only and table-less columns are never sent.
bool RowWriter::writable(const Field* field) const
{
    return field->isDataField() && !field->isAutoIncrement() && !field->origin.readOnly && !tableOf(field).isEmpty();
}

// Table names are compared without case, so "Stok" and "STOK" count as one table, and the first
// spelling seen is the one used.
QStringList RowWriter::tablesInOrder(const std::function<bool(const Field*)>& wanted) const
{
    QStringList tables;
    for (int i = 0; i < m_ds.fieldCount(); ++i) {
        const Field* f = m_ds.field(i);
        if (writable(f) && wanted(f) && !tables.contains(tableOf(f), Qt::CaseInsensitive))
            tables << tableOf(f);
    }
    return tables;
}

// The key of a base table among the dataset's fields: its primary key columns, else its
// auto-increment column, else its first column (the suite puts the key first).
QVector<Field*> RowWriter::keyFields(const QString& table) const
{
    QVector<Field*> inTable, primary;
    Field* autoInc = nullptr;
    for (int i = 0; i < m_ds.fieldCount(); ++i) {
        Field* f = m_ds.field(i);
        if (!f->isDataField() || tableOf(f).compare(table, Qt::CaseInsensitive) != 0)
            continue;
        inTable << f;
        if (f->origin.primaryKey)
            primary << f;
        if (f->isAutoIncrement() && !autoInc)
            autoInc = f;
    }
    if (!primary.isEmpty())
        return primary;
    if (autoInc)
        return {autoInc};
    if (!inTable.isEmpty())
        return {inTable.first()};
    // Reached only when no data field of the dataset maps to the table.
    throw DbError(ErrorKind::Other,
                  QStringLiteral("%1: %2 tablosunun anahtar alanı veri kümesinde yok").arg(m_ds.describe(), table));
}

// Each key matches the value that was read, not the edited one: a null original becomes "IS NULL",
// and anything else becomes a K parameter appended to the caller's list.
QString RowWriter::keyCondition(const QString& table, const QVector<QVariant>& original, Params& params) const
{
    QStringList parts;
    for (Field* key : keyFields(table)) {
        const QVariant value = original.value(key->index());
        if (isNullVariant(value)) {
            parts << bracketed(columnOf(key)) + QStringLiteral(" IS NULL");
            continue;
        }
        const QString name = paramName("K", int(params.size()));
        params.append({name, value});
        parts << bracketed(columnOf(key)) + QStringLiteral("=:") + name;
    }
    return parts.join(QStringLiteral(" AND "));
}

// Only zero fails. A count of -1, which execute returns when no statement reports one, passes.
void requireRowReached(qint64 affected, const DataSet& dataSet, const QString& table, const QString& action)
{
    if (affected != 0)
        return;
    throw DbError(ErrorKind::RecordChanged,
                  QStringLiteral("%1: kayıt başka bir istasyon tarafından değiştirilmiş veya silinmiş; %2 yapılmadı (%3).")
                      .arg(dataSet.describe(), action, table));
}

template <typename Body>
void RowWriter::inTransaction(int tableCount, Body&& body)
{
    Connection* connection = m_ds.requireConnection();
    // A single-table write, or one inside a transaction the caller already opened, runs without a
    // transaction of its own.
    const bool own = tableCount > 1 && !connection->inTransaction();
    if (own)
        connection->beginTrans();
    try {
        body(*connection);
        if (own)
            connection->commitTrans();
    } catch (...) {
        // Rolls back only its own transaction, then rethrows the original error to the caller.
        if (own)
            connection->rollbackTrans();
        throw;
    }
}

void RowWriter::insertRow(QVector<QVariant>& values)
{
    // Only non-null values pick tables, so a table whose columns are all null in the new row gets
    // no INSERT.
    const QStringList tables = tablesInOrder([&](const Field* f) { return !isNullVariant(values.value(f->index())); });
    inTransaction(int(tables.size()), [&](Connection& connection) {
        for (const QString& table : tables) {
            QStringList columns, placeholders;
            Params params;
            Field* autoInc = nullptr;
            for (int i = 0; i < m_ds.fieldCount(); ++i) {
                Field* f = m_ds.field(i);
                // The identity column is noted before the writable test because writable excludes
                // auto-increment columns from the column list.
                if (f->isAutoIncrement() && tableOf(f).compare(table, Qt::CaseInsensitive) == 0)
                    autoInc = f;
                if (!writable(f) || tableOf(f).compare(table, Qt::CaseInsensitive) != 0 || isNullVariant(values.value(i)))
                    continue;
                const QString name = paramName("P", int(params.size()));
                columns << bracketed(columnOf(f));
                placeholders << QLatin1Char(':') + name;
                params.append({name, values.value(i)});
            }
            QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(bracketed(table), columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')));
            if (!autoInc) {
                connection.execute(sql, params, m_ds.commandTimeout());
                continue;
            }
            // The new identity comes back in the same batch. A result set with columns and rows
            // supplies it, converted to the field's kind and stored in values so that later
            // updates and deletes find the row by its key.
            sql += QStringLiteral("; SELECT SCOPE_IDENTITY()");
            for (const ResultSet& r : connection.runBatch(sql, params, m_ds.commandTimeout()))
                if (r.hasColumns() && !r.rows.isEmpty())
                    values[autoInc->index()] = convertToKind(r.rows.first().value(0), autoInc->kind());
        }
    });
}

void RowWriter::updateRow(const QVector<QVariant>& original, const QVector<QVariant>& values)
{
    // sameValue means null to null counts as unchanged, and null to a value counts as changed.
    auto changed = [&](const Field* f) { return !sameValue(original.value(f->index()), values.value(f->index())); };
    const QStringList tables = tablesInOrder(changed);
    inTransaction(int(tables.size()), [&](Connection& connection) {
        for (const QString& table : tables) {
            QStringList assignments, checks;
            Params params;
            for (int i = 0; i < m_ds.fieldCount(); ++i) {
                Field* f = m_ds.field(i);
                if (!writable(f) || tableOf(f).compare(table, Qt::CaseInsensitive) != 0 || !changed(f))
                    continue;
                const QString column = bracketed(columnOf(f));
                const QString name = paramName("P", int(params.size()));
                assignments << column + QStringLiteral("=:") + name;
                params.append({name, values.value(i)});
                // The column must still hold what this station read, or another station changed it.
                if (isNullVariant(original.value(i))) {
                    checks << column + QStringLiteral(" IS NULL");
                } else {
                    const QString oldName = paramName("O", int(params.size()));
                    checks << column + QStringLiteral("=:") + oldName;
                    params.append({oldName, original.value(i)});
                }
            }
            // Called after the P and O parameters are added, so the K names continue their
            // numbering in the same Params.
            const QString where = keyCondition(table, original, params);
            // The statement reaches the row only if the key matches and every changed column still
            // holds its original value. checks is never empty here, because a table is listed only
            // for a changed writable column.
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4")
                                    .arg(bracketed(table), assignments.join(QLatin1Char(',')), where,
                                         checks.join(QStringLiteral(" AND ")));
            requireRowReached(connection.execute(sql, params, m_ds.commandTimeout()), m_ds, table, QStringLiteral("değişiklik"));
        }
    });
}

void RowWriter::deleteRow(const QVector<QVariant>& original)
{
    // A joined row deletes only from the table of its first writable column.
    const QStringList tables = tablesInOrder([](const Field*) { return true; });
    // With no writable column, the dataset's update table is used. If that is also empty, the
    // delete is refused.
    QString table = tables.value(0, m_ds.updateTableName());
    if (table.isEmpty())
        throw DbError(ErrorKind::Other, QStringLiteral("%1: silinecek tablo bilinmiyor").arg(m_ds.describe()));
    Params params;
    // Only the key is checked, so a row whose other columns were changed elsewhere is still
    // deleted.
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(bracketed(table), keyCondition(table, original, params));
    requireRowReached(m_ds.requireConnection()->execute(sql, params, m_ds.commandTimeout()), m_ds, table, QStringLiteral("silme"));
}

}  // namespace db
