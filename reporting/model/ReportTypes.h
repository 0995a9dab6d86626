#pragma once
// The outputs a report can run to, stored by their ordinal in RT_REPORTS.DEFAULTFORMAT.

#include <QtGlobal>

enum TNvrReportTypes : quint8 {
    tnvrRTGrid = 0,          // result grid on screen
    tnvrRTGridPre = 1,       // print preview of the grid
    tnvrRTCustom = 2,        // the stored band design ("Özel Tasarım")
    tnvrRTDynLaser = 3,      // a band design generated from the grid for page printers
    tnvrRTDynDotMatrix = 4,  // the same for dot-matrix printers
    tnvrRTExcel = 5,         // spreadsheet export
    tnvrRTPivot = 6,         // pivot grid
};

// A stored ordinal outside the enumeration (an older or foreign row) runs as the grid.
inline TNvrReportTypes reportTypeOf(int ordinal)
{
    return ordinal >= tnvrRTGrid && ordinal <= tnvrRTPivot ? TNvrReportTypes(ordinal) : tnvrRTGrid;
}
