#pragma once
// Where a grid takes its rows from. The model asks for rows as the view scrolls to them, so a
// source may hold every row already (a dataset) or read them from the server a page at a time.

#include "data/dataset/Field.h"

#include <QObject>
#include <QVector>
#include <limits>

namespace grid {

class GridSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The fields the source offers, in their design order (hidden ones included).
    virtual QVector<db::FieldDef> fields() const = 0;
    // Rows available now, and whether more can be read.
    virtual int rowCount() const = 0;
    virtual bool atEnd() const = 0;
    // Reads up to `count` further rows; returns how many came.
    virtual int fetch(int count) = 0;
    // Makes every row reachable (a jump to the last row); a source that can count its rows and
    // read any page later need not read the rows in between now.
    virtual void fetchToEnd()
    {
        while (!atEnd() && fetch(std::numeric_limits<int>::max() / 2) > 0) {
        }
    }
    virtual QVariant value(int row, int field) const = 0;
    // Writes a cell the user edited; false when the source cannot.
    virtual bool setValue(int row, int field, const QVariant& value) = 0;

    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;

signals:
    void reset();  // everything changed (reopen, new order or filter)
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void rowsChanged(int first, int last);
    void currentRowChanged(int row);
};

}  // namespace grid
