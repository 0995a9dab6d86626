#pragma once
// Writes one row of a dataset back to the base tables of its columns: an INSERT per table that
// receives values, an UPDATE naming only the changed columns and checking by key that the row
// still holds what was read, a DELETE by key.

#include "data/dataset/DataSet.h"

namespace db {

class RowWriter {
public:
    explicit RowWriter(DataSet& dataSet) : m_ds(dataSet) {}

    void insertRow(QVector<QVariant>& values);  // auto-increment values come back into values
    void updateRow(const QVector<QVariant>& original, const QVector<QVariant>& values);
    void deleteRow(const QVector<QVariant>& original);

private:
    QString tableOf(const Field* field) const;
    static QString columnOf(const Field* field);
    bool writable(const Field* field) const;
    QStringList tablesInOrder(const std::function<bool(const Field*)>& wanted) const;
    QVector<Field*> keyFields(const QString& table) const;
    QString keyCondition(const QString& table, const QVector<QVariant>& original, Params& params) const;
    template <typename Body>
    void inTransaction(int tableCount, Body&& body);

    DataSet& m_ds;
};

bool sameValue(const QVariant& a, const QVariant& b);

// An UPDATE or DELETE that reached no row: another station changed or deleted the row, or the key
// it was sent with is not the row's. Throws DbError of kind RecordChanged; any other count passes.
void requireRowReached(qint64 affected, const DataSet& dataSet, const QString& table, const QString& action);

}  // namespace db
