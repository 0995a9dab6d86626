#pragma once
// A table-definition module describes tables as data: for each table its columns with their field
// kind and size. The DDL generators of every engine read the same description, so a column is
// declared once and created alike on SQL Server and SQLite.

#include "data/db/DbTypes.h"

#include <QString>
#include <QVector>

namespace schema {

struct ColumnDef {
    QString name;
    db::FieldKind kind = db::FieldKind::Unknown;
    int size = 0;  // characters for text kinds, 0 elsewhere
};

struct TableDef {
    QString name;
    QVector<ColumnDef> columns;  // the first column is the table's key column

    const ColumnDef& key() const;                        // the table must have a column
    const ColumnDef* column(const QString& name) const;  // case-insensitive, nullptr when absent
};

struct TableModule {
    QString name;  // e.g. "TFDMSTDTABLO"
    QVector<TableDef> tables;

    const TableDef* find(const QString& table) const;  // case-insensitive, nullptr when absent
};

}  // namespace schema
