#pragma once
// A pivot written as an .xlsx workbook the way it shows: merged headers, header and total cells
// bold, values as numbers.

#include "reporting/pivot/PivotGrid.h"

#include <QString>

namespace reporting {

// Throws AppError when the file cannot be written.
void writePivotWorkbook(const QString& path, const PivotGrid& grid, const QString& title);

}  // namespace reporting
