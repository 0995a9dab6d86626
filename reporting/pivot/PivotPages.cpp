/*
 * Lays a PivotGrid out as printed pages. Column widths are measured from the cell texts, the data
 * columns are cut into slices that fit the page width beside the row headers, and the body rows
 * into page-high runs. Each page then gets the title, the header rows and header columns again,
 * its share of cells as framed text boxes, and a footer. Page numbers are written once all pages
 * exist, by replacing a placeholder text in each footer.
 */
#include "reporting/pivot/PivotPages.h"

#include <QFontMetricsF>
#include <algorithm>

namespace reporting {

namespace {

constexpr double kPivotRowHeight = 50;    // 5 mm
constexpr double kPivotTitleHeight = 80;  // 8 mm
constexpr double kPivotFooterHeight = 50;
// Room left on each side of a text within its column.
constexpr double kPivotPadding = 15;

// Column widths from the texts, as 9-point text measures on paper.
QVector<double> pivotColumnWidths(const PivotGrid& grid, const print::PageStyle& style)
{
    QFont font(style.family);
    font.setPointSizeF(style.pointSize);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    // Screen points to tenths of a millimetre: a point is 25.4/72 mm.
    const double unit = 254.0 / 72.0 / (metrics.fontDpi() / 72.0);
    // No column is narrower than 120, that is 12 mm.
    QVector<double> widths(grid.columnCount(), 120);
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c) {
            const PivotGridCell& cell = grid.at(r, c);
            // Spanning cells are left out, so a wide group heading widens no single column;
            // covered cells have no text of their own.
            if (cell.columnSpan == 1 && cell.role != PivotGridCell::Covered)
                widths[c] = std::max(widths[c], metrics.horizontalAdvance(cell.text) * unit + 2 * kPivotPadding);
        }
    return widths;
}

// The column ranges of the pages across: each as many data columns as fit beside the row headers.
QVector<QPair<int, int>> pivotColumnSlices(const PivotGrid& grid, const QVector<double>& widths, double printable)
{
    double headers = 0;
    for (int c = 0; c < grid.headerColumns; ++c)
        headers += widths[c];
    QVector<QPair<int, int>> slices;
    int first = grid.headerColumns;
    while (first < grid.columnCount()) {
        double used = headers;
        int last = first;
        // Each slice takes at least one column, even one wider than the page. Example: header
        // columns of 300, printable width 1000 and columns of 400, 400 and 200 give one slice with
        // the first column and one with the other two.
        while (last < grid.columnCount() && (last == first || used + widths[last] <= printable)) {
            used += widths[last];
            ++last;
        }
        slices.append({first, last});
        first = last;
    }
    // With no data columns one empty slice is kept, so the row headers still print.
    if (slices.isEmpty())
        slices.append({grid.headerColumns, grid.headerColumns});
    return slices;
}

class PivotPageBuilder {
public:
    PivotPageBuilder(const PivotGrid& grid, print::PageDocument& doc, const QSizeF& size, const QMarginsF& margins)
        : g(grid), d(doc), pageSize(size), m(margins)
    {
        print::PageStyle text;
        text.family = QStringLiteral("DejaVu Sans");
        text.pointSize = 8;
        text.frameLines = print::FrameAll;
        text.frameWidth = 2;
        text.frameColor = QColor(160, 160, 160);
        // Styles are registered in the document's resources and kept by the number returned.
        plain = d.res.style(text);
        print::PageStyle header = text;
        header.bold = true;
        header.fill = QColor(230, 230, 230);
        headerStyle = d.res.style(header);
        print::PageStyle total = text;
        total.bold = true;
        totalStyle = d.res.style(total);
        print::PageStyle caption;
        caption.family = text.family;
        caption.pointSize = 12;
        caption.bold = true;
        titleStyle = d.res.style(caption);
        print::PageStyle footer;
        footer.family = text.family;
        footer.pointSize = 8;
        footerStyle = d.res.style(footer);
        // Widths are measured once, with the font set bold.
        widths = pivotColumnWidths(g, text);
    }

    void build(const QString& title)
    {
        const double printableWidth = pageSize.width() - m.left() - m.right();
        const double bodyTop = m.top() + kPivotTitleHeight + g.headerRows * kPivotRowHeight;
        const double bodyBottom = pageSize.height() - m.bottom() - kPivotFooterHeight;
        // Header rows repeat on each page, so the body starts below them. Example: height 2970,
        // margins of 100, two header rows: the body runs from 280 to 2820, and 2540 / 50 gives 50
        // rows a page.
        const int rowsPerPage = std::max(1, int((bodyBottom - bodyTop) / kPivotRowHeight));
        const QVector<QPair<int, int>> slices = pivotColumnSlices(g, widths, printableWidth);
        const int bodyRows = g.rowCount() - g.headerRows;
        // Pages go down one column slice before the next slice starts; 45 body rows at 20 a page
        // give 3 pages down.
        const int pagesDown = std::max(1, (bodyRows + rowsPerPage - 1) / rowsPerPage);
        for (const auto& slice : slices)
            for (int p = 0; p < pagesDown; ++p) {
                const int firstRow = g.headerRows + p * rowsPerPage;
                page(title, slice, firstRow, std::min(g.rowCount(), firstRow + rowsPerPage));
            }
        const QString total = QString::number(d.pages.size());
        for (int i = 0; i < d.pages.size(); ++i)
            for (print::PageItem& item : d.pages[i].items)
                if (item.text == QLatin1String("\x01"))
                    item.text = QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(total);
    }

private:
    void page(const QString& title, QPair<int, int> slice, int firstRow, int endRow)
    {
        print::Page out;
        out.size = pageSize;
        const double width = pageSize.width() - m.left() - m.right();
        out.items.append({print::ItemKind::Text, QRectF(m.left(), m.top(), width, kPivotTitleHeight), titleStyle,
                          int(Qt::AlignLeft | Qt::AlignVCenter), false, -1, title});
        QVector<int> rows;
        QVector<int> columns;
        // Every page repeats the header rows, and every slice repeats the header columns.
        for (int r = 0; r < g.headerRows; ++r)
            rows << r;
        for (int r = firstRow; r < endRow; ++r)
            rows << r;
        for (int c = 0; c < g.headerColumns; ++c)
            columns << c;
        for (int c = slice.first; c < slice.second; ++c)
            columns << c;
        // xs holds each column's left edge on the page plus one more for the last column's right
        // edge.
        QVector<double> xs{m.left()};
        for (int c : columns)
            xs << xs.last() + widths[c];
        const double top = m.top() + kPivotTitleHeight;
        for (int pr = 0; pr < rows.size(); ++pr)
            for (int pc = 0; pc < columns.size(); ++pc)
                cell(out, rows, columns, pr, pc, xs, top);
        out.items.append({print::ItemKind::Text,
                          QRectF(m.left(), pageSize.height() - m.bottom() - kPivotFooterHeight, width, kPivotFooterHeight),
                          footerStyle, int(Qt::AlignRight | Qt::AlignBottom), false, -1, QStringLiteral("\x01")});
        d.pages.append(out);
    }

    // The cell whose span covers (r, c).
    QPair<int, int> originOf(int r, int c) const
    {
        for (int orow = r; orow >= 0; --orow)
            for (int ocol = c; ocol >= 0; --ocol) {
                const PivotGridCell& o = g.at(orow, ocol);
                // The scan goes up and to the left from the cell; the first cell not Covered whose
                // span reaches it is its origin, so a cell not Covered is its own.
                if (o.role != PivotGridCell::Covered && orow + o.rowSpan > r && ocol + o.columnSpan > c)
                    return {orow, ocol};
            }
        return {r, c};
    }

    // A span is drawn once per page, from its first cell on the page, cut where the page ends; a
    // span whose start lies on another page shows its text again here.
    void cell(print::Page& out, const QVector<int>& rows, const QVector<int>& columns, int pr, int pc, const QVector<double>& xs,
              double top)
    {
        const auto [orow, ocol] = originOf(rows[pr], columns[pc]);
        const PivotGridCell& o = g.at(orow, ocol);
        const auto inRows = [&](int k) { return k < rows.size() && rows[k] >= orow && rows[k] < orow + o.rowSpan; };
        const auto inColumns = [&](int k) {
            return k < columns.size() && columns[k] >= ocol && columns[k] < ocol + o.columnSpan;
        };
        // Nothing is drawn when the cell above or to the left on this page belongs to the same
        // span, since that cell drew it.
        if ((pr > 0 && inRows(pr - 1)) || (pc > 0 && inColumns(pc - 1)))
            return;
        int rowsDown = 1;
        // The box reaches over as many of the span's rows and columns as stand next to each other
        // on this page.
        while (inRows(pr + rowsDown))
            ++rowsDown;
        int columnsAcross = 1;
        while (inColumns(pc + columnsAcross))
            ++columnsAcross;
        // Empty cells, such as the value cells of an open group's row, still get a framed box in
        // the plain style.
        const bool isHeader = o.role != PivotGridCell::Value && o.role != PivotGridCell::Total && o.role != PivotGridCell::Empty;
        const int style = isHeader ? headerStyle : (o.total ? totalStyle : plain);
        const QRectF box(xs[pc], top + pr * kPivotRowHeight, xs[pc + columnsAcross] - xs[pc], rowsDown * kPivotRowHeight);
        // Headers are left-aligned, values right-aligned.
        out.items.append({print::ItemKind::Text, box, style, int((isHeader ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter),
                          false, -1, o.text});
    }

    const PivotGrid& g;
    print::PageDocument& d;
    QSizeF pageSize;
    QMarginsF m;
    QVector<double> widths;
    int plain = 0, headerStyle = 0, totalStyle = 0, titleStyle = 0, footerStyle = 0;
};

}  // namespace

std::unique_ptr<print::PageDocument> pivotPages(const PivotGrid& grid, const QString& title, const QSizeF& pageSize,
                                                const QMarginsF& margins)
{
    // The caller owns the document; the builder refers to it only while building.
    auto doc = std::make_unique<print::PageDocument>();
    PivotPageBuilder builder(grid, *doc, pageSize, margins);
    builder.build(title);
    return doc;
}

}  // namespace reporting
