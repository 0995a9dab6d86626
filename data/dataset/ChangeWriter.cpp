/*
 * Builds DELETE, INSERT and UPDATE texts for one table from the dataset's fields and sends them
 * row by row over the connection. The first field serves as the key in each statement. Before each
 * insert or update the writer moves the dataset onto the row through its bookmark, so the field
 * values it binds are that row's. After each statement the head of the pending list moves to the
 * written list. A throw therefore leaves the failed row and those after it pending, and
 * restoreWritten can later put the sent rows back in front of them.
 */
#include "data/dataset/ChangeWriter.h"

#include "data/dataset/RowWriter.h"
#include "data/db/Connection.h"

namespace db {

namespace {

// The key's own parameter, named so that it cannot meet a field's parameter.
const QString kKeyParam = QStringLiteral("KEY_");

// An invalid QVariant and a null one both count as no value.
bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

}  // namespace

Field* ChangeWriter::keyField() const
{
    // A dataset with no fields has no key, so every statement builder throws here.
    if (m_ds.fieldCount() == 0)
        throw DbError(ErrorKind::Other, QStringLiteral("%1: anahtar alanı yok").arg(m_table));
    return m_ds.field(0);
}

QString ChangeWriter::deleteStatement() const
{
    return QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + keyField()->name() + QStringLiteral("=:")
        + kKeyParam;
}

QString ChangeWriter::insertStatement(const QStringList& names) const
{
    // A row with no changed field is still a row: the table's defaults fill it.
    QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" DEFAULT VALUES")
                                  : QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + names.join(QLatin1Char(','))
            + QStringLiteral(") VALUES (:") + names.join(QStringLiteral(",:")) + QLatin1Char(')');
    // An auto-increment key is left to the server, and the dialect's identity query runs in the
    // same batch to hand the new key back.
    if (keyField()->isAutoIncrement())
        sql += QStringLiteral(";\r") + m_connection.dialect().identityQuery(keyField()->name());
    return sql;
}

QString ChangeWriter::updateStatement(const QStringList& names) const
{
    QStringList items;
    // Each changed field is bound by its own name, for example "PRICE = :PRICE".
    for (const QString& name : names)
        items << name + QStringLiteral(" = :") + name;
    return QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + items.join(QLatin1Char(','))
        + QStringLiteral(" WHERE ") + keyField()->name() + QStringLiteral("=:") + kKeyParam;
}

Params ChangeWriter::fieldParams(const QStringList& names) const
{
    Params params;
    for (const QString& name : names)
        params.append({name, m_ds.fieldByName(name)->value()});
    return params;
}

QVariant keyAsRead(const DataSet& dataSet)
{
    if (dataSet.fieldCount() == 0)
        return {};
    const QVariant read = dataSet.fieldOldValue(0);
    // A row read from the server has an old value, while an inserted row does not, so its current
    // key is used instead.
    return isNull(read) ? dataSet.fieldValue(0) : read;
}

void ChangeWriter::writeDeletes()
{
    const QString sql = deleteStatement();
    // The key at the head is moved to the written list only after the delete returns and the row
    // check passes, so a failing key stays first in pending.
    while (!m_lists.FDeletedRecords.isEmpty()) {
        const qint64 affected = m_connection.execute(sql, {{kKeyParam, m_lists.FDeletedRecords.first()}}, m_ds.commandTimeout());
        requireRowReached(affected, m_ds, m_table, QStringLiteral("silme"));
        m_lists.FDelRecords << m_lists.FDeletedRecords.takeFirst();
    }
}

void ChangeWriter::insertRow(const QStringList& names)
{
    const QString sql = insertStatement(names);
    const Params params = fieldParams(names);
    if (!keyField()->isAutoIncrement()) {
        // Without an auto-increment key the server returns nothing the row needs, so no result is
        // read.
        m_connection.execute(sql, params, m_ds.commandTimeout());
        return;
    }
    // Each result set with columns and at least one row writes its first value, converted to the
    // key's kind, into the current row's key field.
    for (const ResultSet& r : m_connection.runBatch(sql, params, m_ds.commandTimeout()))
        if (r.hasColumns() && !r.rows.isEmpty())
            m_ds.setRowValue(m_ds.bookmark(), keyField()->index(), convertToKind(r.rows.first().value(0), keyField()->kind()));
}

void ChangeWriter::writeInserts()
{
    while (!m_lists.FInsertedRecords.isEmpty()) {
        const Bookmark mark = m_lists.FInsertedRecords.first();
        // A row removed since it was cached has no valid bookmark, so it is skipped but still
        // counted as written.
        if (m_ds.bookmarkValid(mark)) {
            m_ds.gotoBookmark(mark);
            insertRow(m_lists.FModifiedFields.value(mark));
        }
        m_lists.FInsRecords << m_lists.FInsertedRecords.takeFirst();
    }
}

void ChangeWriter::writeUpdates()
{
    while (!m_lists.FUpdatedRecords.isEmpty()) {
        const Bookmark mark = m_lists.FUpdatedRecords.first();
        const QStringList names = m_lists.FModifiedFields.value(mark);
        // An edited row with no changed field names sends nothing, because the UPDATE would have
        // an empty SET list.
        if (m_ds.bookmarkValid(mark) && !names.isEmpty()) {
            m_ds.gotoBookmark(mark);
            Params params = fieldParams(names);
            // The row is found on the server by the key it was read with, so an edit of the key
            // itself still reaches the old row.
            params.append({kKeyParam, keyAsRead(m_ds)});
            const qint64 affected = m_connection.execute(updateStatement(names), params, m_ds.commandTimeout());
            requireRowReached(affected, m_ds, m_table, QStringLiteral("değişiklik"));
        }
        m_lists.FUpdRecords << m_lists.FUpdatedRecords.takeFirst();
    }
}

}  // namespace db
