/*
 * Turns a grid into printed pages in three steps. printTableOf reads the grid into a PrintTable of
 * plain texts: the visible columns in header order, every row of the view's model depth first, and
 * the list footer. GridPageBuilder lays that table out page by page in screen pixels and emits
 * print items in page units. gridPages, paintGrid and showPrintPreview hand those pages to a page
 * document, a painter or the preview dialog. Styles are registered in the document's resources,
 * and each item keeps only the index that was returned.
 */
#include "forms/ui/grid/GridPainter.h"

#include "forms/print/PageRenderer.h"
#include "forms/ui/grid/FooterBar.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridTexts.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "forms/ui/print/PagePreviewDialog.h"
#include "platform/Environment.h"

#include <QPaintDevice>
#include <QPainter>

namespace grid {

namespace {

// Column widths and text sizes are screen pixels at this density; it converts them to points and
// page units.
constexpr double kScreenDpi = 96.0;
constexpr int kTextPixels = 12;
constexpr int kTitlePixels = 19;  // 14 points on the screen
// Padding in pixels inside each cell, on both the left and the right.
constexpr int kMargin = 4;

// A check-mark cell prints its mark, as the grid shows it.
QString cellText(const QModelIndex& index)
{
    // A valid check state wins over the display text; unchecked and partially checked cells print
    // nothing.
    const QVariant check = index.data(Qt::CheckStateRole);
    if (check.isValid())
        return check.toInt() == Qt::Checked ? QStringLiteral("\u2713") : QString();
    return index.data().toString();
}

// Appends each row before its children, so a group heading comes ahead of its rows and its footer.
// A row without RowKindRole counts as data, which is the case for a flat list.
void addLines(const QAbstractItemModel& model, const QModelIndex& parent, const QVector<int>& columns, QVector<PrintLine>& lines)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex first = model.index(row, 0, parent);
        PrintLine line;
        const QVariant kind = model.data(first, RowKindRole);
        line.kind = kind.isValid() ? GroupRowKind(kind.toInt()) : GroupRowKind::Data;
        line.level = model.data(first, GroupLevelRole).toInt();
        // A group line keeps only column 0's text and spans the whole width when drawn.
        if (line.kind == GroupRowKind::Group)
            line.text = model.data(first).toString();
        else
            for (int column : columns)
                line.cells << cellText(model.index(row, column, parent));
        lines << line;
        addLines(model, first, columns, lines);
    }
}

// The pages are laid out in the grid's screen pixels (so a printout keeps the proportions of the
// screen) and placed on the page in units, shrunk as a whole when the columns are wider than the page.
class GridPageBuilder {
public:
    // Fits the columns to the page by shrinking everything. If the room is 1000 pixels wide and
    // the columns total 1250, m_fit is 0.8 and m_width becomes 1250. The columns then fill the
    // width exactly, and text point sizes shrink by the same 0.8.
    GridPageBuilder(const PrintTable& table, const QSizeF& pageSize, const QMarginsF& margins, print::PageResources& res)
        : m_table(table), m_pageSize(pageSize), m_margins(margins), m_res(res)
    {
        const QSizeF room = QRectF(QPointF(0, 0), pageSize).marginsRemoved(margins).size();
        double total = 0;
        for (const PrintColumn& c : table.columns)
            total += c.width;
        const double pageWidth = room.width() / print::kUnitsPerInch * kScreenDpi;
        m_fit = total > pageWidth ? pageWidth / total : 1.0;
        m_scale = print::kUnitsPerInch / kScreenDpi * m_fit;
        m_width = room.width() / m_scale;
        m_height = room.height() / m_scale;
        // A row is 19.2 pixels. The heading is 34.2 pixels of title plus one row, and the foot is
        // 1.5 rows, or 2.5 rows when there is a list footer.
        m_rowHeight = kTextPixels * 1.6;
        m_headingHeight = kTitlePixels * 1.8 + m_rowHeight;  // title, then the column captions
        m_footHeight = m_rowHeight * (table.footer.isEmpty() ? 1.5 : 2.5);
        // At least one line per page, so a very short page still moves through the table.
        m_linesPerPage = std::max(1, int((m_height - m_headingHeight - m_footHeight) / m_rowHeight));
    }

    // Ceiling division: 61 lines at 30 per page gives 3 pages. An empty table still gets one page
    // with its heading and foot.
    int pageCount() const { return std::max<int>(1, int((m_table.lines.size() + m_linesPerPage - 1) / m_linesPerPage)); }

    print::Page page(int index, const PrintHeading& heading)
    {
        print::Page page;
        page.size = m_pageSize;
        // The helpers append to m_page. It points at this local page only during the call and is
        // cleared before returning.
        m_page = &page;
        drawHeading(heading);
        const int first = index * m_linesPerPage;
        const int end = std::min<int>(int(m_table.lines.size()), first + m_linesPerPage);
        for (int i = first; i < end; ++i)
            drawLine(m_table.lines[i], m_headingHeight + (i - first) * m_rowHeight);
        drawFoot(index + 1);
        m_page = nullptr;
        return page;
    }

private:
    // Pixels are scaled and then moved by the top and left margins, so pixel (0,0) is the inner
    // corner of the margins.
    QRectF units(const QRectF& pixels) const
    {
        return QRectF(pixels.topLeft() * m_scale + QPointF(m_margins.left(), m_margins.top()), pixels.size() * m_scale);
    }

    int textStyle(int pixels, bool bold)
    {
        print::PageStyle style;
        // 12 pixels at 96 dpi is 9 points, multiplied by m_fit so the text shrinks with the
        // columns.
        style.pointSize = pixels * 72.0 / kScreenDpi * m_fit;
        style.bold = bold;
        return m_res.style(style);
    }

    void text(const QRectF& pixels, int flags, const QString& value, int pixelSize, bool bold)
    {
        // An empty text adds no item.
        if (!value.isEmpty())
            m_page->items << print::PageItem{print::ItemKind::Text, units(pixels), textStyle(pixelSize, bold), flags, false, -1, value};
    }

    void fill(const QRectF& pixels, const QColor& colour)
    {
        print::PageStyle style;
        style.fill = colour;
        m_page->items << print::PageItem{print::ItemKind::Rect, units(pixels), m_res.style(style)};
    }

    void rule(double y)
    {
        print::PageStyle style;
        style.frameWidth = m_scale;  // one screen pixel
        m_page->items << print::PageItem{print::ItemKind::Line, units(QRectF(0, y, m_width, 0)), m_res.style(style)};
    }

    // Each text box is its column's width less the padding on both sides. A column with no value
    // gets an empty string and so draws nothing.
    void cells(const QStringList& values, double y, bool bold)
    {
        double x = 0;
        for (int c = 0; c < m_table.columns.size(); ++c) {
            const PrintColumn& column = m_table.columns[c];
            text(QRectF(x + kMargin, y, column.width - 2 * kMargin, m_rowHeight), int(column.alignment | Qt::AlignVCenter),
                 values.value(c), kTextPixels, bold);
            x += column.width;
        }
    }

    void drawHeading(const PrintHeading& heading)
    {
        // The title sits on the left and the print date and time on the right, in the same box.
        // The grey caption row starts below at 1.8 title heights and is ruled underneath.
        const QRectF titleBox(0, 0, m_width, kTitlePixels * 1.5);
        text(titleBox, Qt::AlignLeft | Qt::AlignVCenter, heading.title, kTitlePixels, true);
        const QString date = heading.printedAt.date().toString(Environment::current().shortDateFormat);
        const QString time = heading.printedAt.time().toString(Environment::current().timeFormat);
        text(titleBox, Qt::AlignRight | Qt::AlignVCenter, date + "  " + time, kTextPixels, false);
        const double y = kTitlePixels * 1.8;
        fill(QRectF(0, y, m_width, m_rowHeight), QColor(0xE0, 0xE0, 0xE0));
        QStringList captions;
        for (const PrintColumn& c : m_table.columns)
            captions << c.caption;
        cells(captions, y, true);
        rule(y + m_rowHeight);
    }

    void drawLine(const PrintLine& line, double y)
    {
        // Only group lines are indented, 12 pixels per level; data and footer cells stay in their
        // columns.
        const double indent = line.level * 12.0;
        switch (line.kind) {
        case GroupRowKind::Group:
            text(QRectF(indent + kMargin, y, m_width - indent, m_rowHeight), Qt::AlignLeft | Qt::AlignVCenter, line.text, kTextPixels, true);
            break;
        case GroupRowKind::Footer:
            fill(QRectF(0, y, m_width, m_rowHeight), QColor(0xF0, 0xF0, 0xF0));
            cells(line.cells, y, true);
            break;
        case GroupRowKind::Data: cells(line.cells, y, false); break;
        }
    }

    void drawFoot(int pageNumber)
    {
        // The foot fills the bottom of the room. An optional list footer row sits under a rule,
        // and the page number is centred at the bottom of what remains.
        const double top = m_height - m_footHeight;
        double y = top;
        if (!m_table.footer.isEmpty()) {
            rule(y);
            cells(m_table.footer, y, true);
            y += m_rowHeight;
        }
        text(QRectF(0, y, m_width, m_footHeight - (y - top)), Qt::AlignHCenter | Qt::AlignBottom,
             gridText(GridText::PageOfPages).arg(pageNumber).arg(pageCount()), kTextPixels, false);
    }

    const PrintTable& m_table;
    QSizeF m_pageSize;
    QMarginsF m_margins;
    print::PageResources& m_res;
    print::Page* m_page = nullptr;
    double m_fit = 1;
    double m_scale = 1;
    double m_width = 0;
    double m_height = 0;
    double m_rowHeight = 0;
    double m_headingHeight = 0;
    double m_footHeight = 0;
    int m_linesPerPage = 1;
};

}  // namespace

// All rows are fetched first, so the printout is not limited to the rows the view has loaded.
PrintTable printTableOf(GridWidget& grid)
{
    GridModel* model = grid.model();
    while (model->canFetchMore())
        model->fetchMore();
    PrintTable table;
    const QHeaderView* header = grid.view()->header();
    QVector<int> columns;
    // Walks the header in visual order, so moved columns print where the user put them, and skips
    // hidden sections. The logical index is kept for reading cells.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        columns << logical;
        // Alignment is read from row 0. Only its horizontal bits are kept, because drawing adds
        // vertical centring.
        const QVariant alignment = model->data(model->index(0, logical), Qt::TextAlignmentRole);
        table.columns << PrintColumn{model->caption(logical), header->sectionSize(logical),
                                     Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask};
    }
    // Rows come from the view's model rather than the GridModel, so groups and group footers print
    // as shown.
    addLines(*grid.view()->model(), {}, columns, table.lines);
    // The footer is refreshed before it is read. It is kept only when some cell has text, which
    // also keeps the foot short when it is empty.
    if (grid.footer()->isVisible() || !grid.footer()->summaries().isEmpty()) {
        grid.footer()->refresh();
        QStringList footer;
        bool any = false;
        for (int column : columns) {
            footer << grid.footer()->text(model->fieldOfColumn(column));
            any = any || !footer.last().isEmpty();
        }
        if (any)
            table.footer = footer;
    }
    return table;
}

std::unique_ptr<print::PageDocument> gridPages(const PrintTable& table, const PrintHeading& heading, const QSizeF& pageSize,
                                               const QMarginsF& margins)
{
    auto doc = std::make_unique<print::PageDocument>();
    GridPageBuilder builder(table, pageSize, margins, doc->res);
    for (int page = 0; page < builder.pageCount(); ++page)
        doc->pages << builder.page(page, heading);
    return doc;
}

int paintGrid(QPainter& painter, const PrintTable& table, const PrintHeading& heading, const std::function<void()>& newPage)
{
    const QPaintDevice* device = painter.device();
    // Page size comes from the device's physical size in millimetres converted to page units.
    const QSizeF pageSize(device->widthMM() * print::kUnitsPerMm, device->heightMM() * print::kUnitsPerMm);
    // The device is the printable area already.
    const std::unique_ptr<print::PageDocument> doc = gridPages(table, heading, pageSize, QMarginsF());
    for (int page = 0; page < doc->pageCount(); ++page) {
        // A new page is started before every page except the first.
        if (page > 0)
            newPage();
        // Each page is rendered over the device's full pixel rectangle.
        print::renderPage(painter, doc->pages[page], page, *doc, QRectF(0, 0, device->width(), device->height()));
    }
    return doc->pageCount();
}

void showPrintPreview(GridWidget& grid, const QString& title, QWidget* parent)
{
    const PrintTable table = printTableOf(grid);
    // The heading uses the current time. Without a parent, the dialog belongs to the grid.
    print::PagePreviewDialog preview(gridPages(table, {title, Environment::current().now()}), title, parent ? parent : &grid);
    preview.exec();
}

}  // namespace grid
