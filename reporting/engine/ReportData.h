#pragma once
// Where a report reads its rows: one small interface, so the engine runs over a dataset, over rows
// kept in memory by a test or a benchmark, or over anything else a host binds to a data link.

#include "data/db/DbTypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {
class DataSet;
}

namespace reporting {

class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    virtual int rowCount() const = 0;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual QVariant value(int row, int field) const = 0;
    virtual db::FieldKind fieldKind(int field) const;
    virtual QString displayFormat(int field) const;
    // The field of that name, compared without case; -1 when there is none.
    int fieldIndex(const QString& name) const;
};

// Rows held in memory.
class TableSource : public ReportDataSource {
public:
    TableSource(QStringList fields, QVector<QVariantList> rows) : m_fields(std::move(fields)), m_rows(std::move(rows)) {}
    int rowCount() const override { return int(m_rows.size()); }
    int fieldCount() const override { return int(m_fields.size()); }
    QString fieldName(int field) const override { return m_fields.value(field); }
    QVariant value(int row, int field) const override { return m_rows[row].value(field); }
    void setDisplayFormat(int field, const QString& format);
    QString displayFormat(int field) const override { return m_formats.value(field); }

private:
    QStringList m_fields;
    QVector<QVariantList> m_rows;
    QVector<QString> m_formats;
};

// The rows an open dataset has read, with its fields' kinds and display formats.
class DataSetSource : public ReportDataSource {
public:
    explicit DataSetSource(const db::DataSet& dataSet) : m_dataSet(dataSet) {}
    int rowCount() const override;
    int fieldCount() const override;
    QString fieldName(int field) const override;
    QVariant value(int row, int field) const override;
    db::FieldKind fieldKind(int field) const override;
    QString displayFormat(int field) const override;

private:
    const db::DataSet& m_dataSet;
};

}  // namespace reporting
