/*
 * Picks the band document a report runs as, and orders its rows for group bands. A custom-type
 * report whose stored design is longer than 10 bytes uses that design, and a stored design that
 * does not parse throws. Every other case generates a document from the grid layout and the
 * report's page settings.
 */
#include "reporting/design/ReportDocumentOf.h"

#include "platform/AppError.h"
#include "reporting/design/GridBandReport.h"
#include "reporting/model/PageDesign.h"
#include "reporting/model/TNvrReportDesigner.h"

#include <algorithm>

namespace reporting {

ReportDocument reportDocumentOf(TNvrReportDesigner& report, int type, const GridDesign& grid, const QString& logoFile)
{
    if (type == tnvrRTCustom && report.FastReportDesign().size() > 10) {
        QString error;
        if (std::optional<ReportDocument> stored = readReportXml(report.FastReportDesign(), &error))
            return *stored;
        throw AppError(error);
    }
    PageDesign page;
    if (!report.PreviewDesign().isEmpty())
        page.load(report.PreviewDesign());
    GridBandOptions options;
    // Only the dynamic dot-matrix type gets the dot-matrix layout. Every other type is laid out
    // for laser, including a custom report without a stored design.
    options.type = type == tnvrRTDynDotMatrix ? GridBandDotMatrix : GridBandLaser;
    options.caption = report.ReportCaption();
    options.logoFile = logoFile;
    return ACreateFRDesingExecute(grid, page, options).document;
}

// Grouped columns missing from the fields are skipped, and the levels are sorted by group index,
// then field position. Rows are compared level by level, and equal or unordered values fall
// through to the next level. stable_sort keeps the statement's order among rows that are equal on
// every level.
void sortRowsByGroups(const GridDesign& grid, const QStringList& fields, QVector<QVariantList>& rows)
{
    QVector<QPair<int, int>> levels;  // group index, field position
    for (const GridDesignColumn& c : grid.columns) {
        const int at = int(fields.indexOf(c.fieldName));
        if (c.groupIndex >= 0 && at >= 0)
            levels.append({c.groupIndex, at});
    }
    if (levels.isEmpty())
        return;
    std::sort(levels.begin(), levels.end());
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantList& a, const QVariantList& b) {
        for (const auto& level : levels) {
            const QPartialOrdering order = QVariant::compare(a.value(level.second), b.value(level.second));
            if (order == QPartialOrdering::Less)
                return true;
            if (order == QPartialOrdering::Greater)
                return false;
        }
        return false;
    });
}

}  // namespace reporting
