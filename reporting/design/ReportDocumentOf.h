#pragma once
// The band document a report runs as: its stored design ("Özel Tasarım"), or the one generated from
// its grid layout for page or dot-matrix printers; and its rows put in the order its groups need.

#include "reporting/engine/BandDocument.h"
#include "reporting/model/GridDesign.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace reporting {

class TNvrReportDesigner;

// type: a TNvrReportTypes ordinal; a generated design follows `grid` (the layout as the user
// arranged it on screen). A stored design that cannot be read raises an AppError.
ReportDocument reportDocumentOf(TNvrReportDesigner& report, int type, const GridDesign& grid, const QString& logoFile);

// Group bands start a group where their value changes: the rows are put in the order of the
// grouped columns (the rest of the order is the statement's).
void sortRowsByGroups(const GridDesign& grid, const QStringList& fields, QVector<QVariantList>& rows);

}  // namespace reporting
