#pragma once
// A report shown on screen as a band report: its stored band design when it has one and it was
// chosen, otherwise the design generated from its grid (laser or dot matrix). The rows are read
// once with the report's statement, which must only read.

#include "reporting/engine/BandDocument.h"

#include <QWidget>

namespace reporting {

class TNvrReportDesigner;
class ReportPagePreview;

// type: a TNvrReportTypes ordinal; the stored design for tnvrRTCustom, the dot-matrix layout for
// tnvrRTDynDotMatrix, the laser layout otherwise. The window deletes itself when closed.
ReportPagePreview* showReportPreview(TNvrReportDesigner& report, int type, QWidget* parent = nullptr);
// The given design over the report's rows (the band designer's preview of a design not yet saved).
ReportPagePreview* showReportPreview(TNvrReportDesigner& report, ReportDocument design, QWidget* parent = nullptr);

}  // namespace reporting
