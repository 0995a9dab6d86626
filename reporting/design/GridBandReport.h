#pragma once
// A band report made from a report's grid (the laser or dot-matrix design "from the grid"): the
// title with the company name or logo, the page header with the column captions, one group header
// and footer per grouped column, the data band with one text per visible column scaled to the
// printable width, the footer summaries, the report summary and the page footer.
//
// Positions are worked out in the designer's units (pixels at 96 per inch) with a running vertical
// position Y, as the layout is described; the document holds them in tenths of a millimetre.

#include "reporting/engine/BandDocument.h"
#include "reporting/model/GridDesign.h"
#include "reporting/model/PageDesign.h"

namespace reporting {

enum GridBandType { GridBandLaser = 0, GridBandDotMatrix = 1 };

struct GridBandOptions {
    int type = GridBandLaser;
    QString caption;        // the report's title
    QString logoFile;       // the program's logo picture; a text with the company name when it is missing
    double screenDpi = 96;  // pixels per inch the column widths were measured in
};

// Where a band was put, in designer units.
struct GridBandPlacement {
    QString name;
    double top = 0;
    double height = 0;
    friend bool operator==(const GridBandPlacement&, const GridBandPlacement&) = default;
};

struct GridBandReport {
    ReportDocument document;
    QVector<GridBandPlacement> placements;  // in creation order
    double scale = 1;                       // column width to designer units
};

// The data link every expression names.
extern const QString kMasterDataSet;  // "MasterDataSet"

GridBandReport ACreateFRDesingExecute(const GridDesign& grid, const PageDesign& page, const GridBandOptions& options);

// A number column's display format as the band report writes it (",0.00" becomes "#,##0.00").
QString bandNumberFormat(const QString& gridFormat);
// Designer units (96 per inch) in tenths of a millimetre.
constexpr double tenthsOfUnits(double units)
{
    return units * 254.0 / 96.0;
}

}  // namespace reporting
