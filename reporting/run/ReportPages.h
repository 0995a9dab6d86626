#pragma once
// A report's rows read once with its statement, and its band report over them: the stored band
// design when it has one and it was chosen, otherwise the design generated from its grid (laser or
// dot matrix). The preview window and the command-line runner lay reports out the same way.

#include "reporting/engine/Paginator.h"
#include "reporting/model/GridDesign.h"

#include <memory>

namespace db {
class DataSet;
}

namespace reporting {

class TNvrReportDesigner;

// Opens the statement (which must only read) on the report's statement connection. The fields get
// the captions, display formats and visibility of the report's grid layout. Throws AppError or
// db::DbError.
std::unique_ptr<db::DataSet> openReportRows(TNvrReportDesigner& report, const QString& sql);

// The grid layout's captions, display formats and hidden columns given to the fields.
void applyGridLayout(db::DataSet& rows, const GridDesign& grid);

// type: a TNvrReportTypes ordinal; the stored design for tnvrRTCustom (when it holds one), the
// dot-matrix layout for tnvrRTDynDotMatrix, the laser layout otherwise. The report keeps the rows,
// ordered by the grouped columns; filterText is what the generated titles show as the filter.
// Throws AppError when the stored design cannot be read.
// A generated design follows `grid` (the layout as the user arranged it).
std::unique_ptr<Paginator> reportPages(TNvrReportDesigner& report, int type, const GridDesign& grid, const QStringList& fields,
                                       QVector<QVariantList> rows, const QString& filterText = {});
// The same over a copy of the rows an open dataset holds, with the report's stored grid layout.
std::unique_ptr<Paginator> reportPages(TNvrReportDesigner& report, int type, const db::DataSet& rows);

// A given band document over rows (the band designer's preview of a design not saved yet), the rows
// ordered by the grid's grouped columns.
std::unique_ptr<Paginator> documentPages(ReportDocument doc, const GridDesign& grid, const QStringList& fields,
                                         QVector<QVariantList> rows, const QString& filterText = {});
std::unique_ptr<Paginator> documentPages(ReportDocument doc, const GridDesign& grid, const db::DataSet& rows);

// The route a file output takes: the stored design when the report has one, else the generated
// laser layout.
int pageRouteOf(const TNvrReportDesigner& report);

}  // namespace reporting
