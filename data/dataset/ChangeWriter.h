#pragma once
// Writes the held-back changes of one dataset: a DELETE per deleted key, an INSERT per inserted row
// naming its changed fields, an UPDATE per edited row setting its changed fields. Values and keys
// travel as bound parameters. Each kind moves from the pending to the written list once sent.

#include "data/dataset/ChangeLists.h"

namespace db {

class Connection;

// The key (first field) of the current row as it was read from the server: an edit may have changed
// the key, and the row is found on the server by the old one. A row not yet written gives its
// current key.
QVariant keyAsRead(const DataSet& dataSet);

class ChangeWriter {
public:
    ChangeWriter(DataSet& dataSet, Connection& connection, const QString& table, ChangeLists& lists)
        : m_ds(dataSet), m_connection(connection), m_table(table), m_lists(lists)
    {
    }

    void writeDeletes();
    void writeInserts();
    void writeUpdates();

    // The statement texts, for the row the dataset stands on.
    QString deleteStatement() const;
    QString insertStatement(const QStringList& names) const;
    QString updateStatement(const QStringList& names) const;

private:
    Field* keyField() const;
    Params fieldParams(const QStringList& names) const;
    void insertRow(const QStringList& names);

    DataSet& m_ds;
    Connection& m_connection;
    QString m_table;
    ChangeLists& m_lists;
};

}  // namespace db
