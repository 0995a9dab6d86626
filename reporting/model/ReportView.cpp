/*
 * Combines a grid layout and a page design into one view text and splits it back apart. Sections
 * named PageSetup go to the page; all others go to the grid.
 */
#include "reporting/model/ReportView.h"

#include "platform/IniFile.h"

namespace reporting {

namespace {
const QString kViewPageSection = QStringLiteral("PageSetup");
}

QByteArray saveReportView(const GridDesign& grid, const PageDesign& page)
{
    // Each part is parsed back into sections, so both are written out as one document.
    QList<IniTextSection> sections = readIniText(grid.save());
    sections << readIniText(page.save());
    return writeIniText(sections, true);
}

bool loadReportView(const QByteArray& stream, GridDesign& grid, PageDesign& page)
{
    // Uses the same ten-byte threshold as CopyFrom's test for a stream with no design.
    if (stream.size() <= 10)
        return false;
    QList<IniTextSection> columns;
    QList<IniTextSection> pageSections;
    for (const IniTextSection& section : readIniText(stream))
        (section.name.compare(kViewPageSection, Qt::CaseInsensitive) == 0 ? pageSections : columns) << section;
    grid.load(writeIniText(columns, true));
    if (!pageSections.isEmpty())
        page.load(writeIniText(pageSections, false));
    return true;
}

}  // namespace reporting
