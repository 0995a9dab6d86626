#pragma once
// What the designer's tests share: a report designed from nothing through the edit model (a
// title, a group header on a field, the data band with three fields, a group footer with a sum, a
// page footer with the page count) and rows for it.

#include "reporting/designer/DesignModel.h"
#include "reporting/engine/ReportData.h"

namespace designertest {

// Rows of NO, GRUP, AD, TUTAR, sorted by GRUP; groups of groupSize rows.
reporting::TableSource salesRows(int rows, int groupSize);
// The sum of TUTAR of each group, in order.
QVector<qint64> groupSums(const reporting::TableSource& rows);
// Builds the report into the model through its commands.
void designSalesReport(reporting::designer::DesignModel& model);

}  // namespace designertest
