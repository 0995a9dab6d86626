#pragma once
// The rows a text report reads: the master's current row for ordinary lines, every row of the
// detail for band lines. Reports run over query results and table datasets alike.

#include "data/db/DbTypes.h"

#include <QVariant>

namespace db {
class DataSet;
}

class ReportRows {
public:
    virtual ~ReportRows() = default;
    virtual int fieldCount() const = 0;
    virtual int fieldIndex(const QString& name) const = 0;  // case-insensitive; -1 when absent
    virtual db::FieldKind fieldKind(int index) const = 0;
    virtual QVariant value(int index) const = 0;  // of the current row
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool atEnd() const = 0;
    // Bound views stay still while a band walks the rows.
    virtual void holdControls(bool hold) = 0;
    // The dataset behind, for the outputs that export it whole; may be null.
    virtual db::DataSet* dataSet() const = 0;
};

class DataSetRows final : public ReportRows {
public:
    explicit DataSetRows(db::DataSet* dataSet) : m_dataSet(dataSet) {}
    int fieldCount() const override;
    int fieldIndex(const QString& name) const override;
    db::FieldKind fieldKind(int index) const override;
    QVariant value(int index) const override;
    void first() override;
    void next() override;
    bool atEnd() const override;
    void holdControls(bool hold) override;
    db::DataSet* dataSet() const override { return m_dataSet; }

private:
    db::DataSet* m_dataSet;
};
