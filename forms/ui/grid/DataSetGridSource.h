#pragma once
// Rows of a dataset that holds its result already. The dataset's own model keeps the rows in step
// across requeries (rows that stayed keep their place), and this source passes its changes on.

#include "forms/ui/grid/GridSource.h"

namespace db {
class DataSet;
class DataSetModel;
}  // namespace db

namespace grid {

class DataSetGridSource : public GridSource {
    Q_OBJECT
public:
    explicit DataSetGridSource(db::DataSet* dataSet, QObject* parent = nullptr);

    db::DataSet* dataSet() const { return m_ds; }
    QVector<db::FieldDef> fields() const override;
    int rowCount() const override;
    bool atEnd() const override { return true; }
    int fetch(int) override { return 0; }
    QVariant value(int row, int field) const override;
    bool setValue(int row, int field, const QVariant& value) override;
    int currentRow() const override;
    void setCurrentRow(int row) override;
    // Off: only the row being inserted takes typing, the stored rows refuse it.
    void setEditsExistingRows(bool on) { m_editsExisting = on; }

private:
    db::DataSet* m_ds;
    db::DataSetModel* m_rows;
    bool m_editsExisting = true;
};

}  // namespace grid
