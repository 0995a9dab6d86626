#pragma once
// Writes the held-back changes of one dataset: a DELETE per deleted key, an INSERT per inserted row
// naming its changed fields, an UPDATE per edited row setting its changed fields. Values and keys
// travel as bound parameters. Each kind moves from the pending to the written list once sent.

#include "data/dataset/ChangeLists.h"

namespace db {

class Connection;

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
    QVariant keyReadFromServer() const;

    DataSet& m_ds;
    Connection& m_connection;
    QString m_table;
    ChangeLists& m_lists;
};

}  // namespace db
