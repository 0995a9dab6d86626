#pragma once
// A saved view of a report's result grid (VIEW1..VIEW5): the grid layout document followed by the
// page settings of its printout, in one INI text.

#include "reporting/model/GridDesign.h"
#include "reporting/model/PageDesign.h"

namespace reporting {

QByteArray saveReportView(const GridDesign& grid, const PageDesign& page);
// False when the stream holds no view (ten bytes or fewer); the documents are then unchanged.
bool loadReportView(const QByteArray& stream, GridDesign& grid, PageDesign& page);

}  // namespace reporting
