#pragma once
// A pivot's printout on the page model: the table cut into pages across and down when it does not
// fit, the row headers repeated on every page across and the column headers on every page down,
// the title on top and "Sayfa n / N" below.

#include "forms/print/PageModel.h"
#include "reporting/pivot/PivotGrid.h"

#include <QMarginsF>
#include <QSizeF>
#include <memory>

namespace reporting {

// pageSize and margins in tenths of a millimetre (A4 landscape, 10 mm, unless told).
std::unique_ptr<print::PageDocument> pivotPages(const PivotGrid& grid, const QString& title,
                                                const QSizeF& pageSize = QSizeF(2970, 2100),
                                                const QMarginsF& margins = QMarginsF(100, 100, 100, 100));

}  // namespace reporting
