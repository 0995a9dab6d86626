#pragma once
// A report shown on screen as a band report: its stored band design when it has one and it was
// chosen, otherwise the design generated from its grid (laser or dot matrix). The rows are read
// once with the report's statement, which must only read.

#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <QWidget>

#include "reporting/model/GridDesign.h"

namespace reporting {

class TNvrReportDesigner;
class ReportPagePreview;

// The page view of the report over rows read already (not shown yet); a generated design follows
// `grid`; filterText is what the generated titles show as the filter.
ReportPagePreview* makeReportPagePreview(TNvrReportDesigner& report, int type, const GridDesign& grid, const QStringList& fields,
                                         QVector<QVariantList> rows, const QString& filterText, QWidget* parent);

// type: a TNvrReportTypes ordinal; the stored design for tnvrRTCustom, the dot-matrix layout for
// tnvrRTDynDotMatrix, the laser layout otherwise. The window deletes itself when closed.
ReportPagePreview* showReportPreview(TNvrReportDesigner& report, int type, QWidget* parent = nullptr);

}  // namespace reporting
