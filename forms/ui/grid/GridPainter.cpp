#include "forms/ui/grid/GridPainter.h"

#include "forms/ui/grid/FooterBar.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridTexts.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "platform/Environment.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace grid {

namespace {

constexpr double kScreenDpi = 96.0;
constexpr int kTextPixels = 12;
constexpr int kTitlePixels = 19;  // 14 points on the screen
constexpr int kMargin = 4;

// A check-mark cell prints its mark, as the grid shows it.
QString cellText(const QModelIndex& index)
{
    const QVariant check = index.data(Qt::CheckStateRole);
    if (check.isValid())
        return check.toInt() == Qt::Checked ? QStringLiteral("\u2713") : QString();
    return index.data().toString();
}

void addLines(const QAbstractItemModel& model, const QModelIndex& parent, const QVector<int>& columns, QVector<PrintLine>& lines)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex first = model.index(row, 0, parent);
        PrintLine line;
        const QVariant kind = model.data(first, RowKindRole);
        line.kind = kind.isValid() ? GroupRowKind(kind.toInt()) : GroupRowKind::Data;
        line.level = model.data(first, GroupLevelRole).toInt();
        if (line.kind == GroupRowKind::Group)
            line.text = model.data(first).toString();
        else
            for (int column : columns)
                line.cells << cellText(model.index(row, column, parent));
        lines << line;
        addLines(model, first, columns, lines);
    }
}

// Lays the lines out in the painter's screen-pixel coordinates.
struct PageGeometry {
    double width = 0;
    double height = 0;
    double rowHeight = 0;
    double headingHeight = 0;
    double footHeight = 0;
    int linesPerPage = 1;
};

PageGeometry geometryOf(QPainter& painter, const PrintTable& table)
{
    const QPaintDevice* device = painter.device();
    PageGeometry g;
    g.width = device->width() * kScreenDpi / device->logicalDpiX();
    g.height = device->height() * kScreenDpi / device->logicalDpiY();
    double total = 0;
    for (const PrintColumn& c : table.columns)
        total += c.width;
    // Fit to the page width: a wider grid is shrunk, a narrower one printed at its size.
    const double fit = total > g.width ? g.width / total : 1.0;
    g.width /= fit;
    g.height /= fit;
    painter.scale(device->logicalDpiX() / kScreenDpi * fit, device->logicalDpiY() / kScreenDpi * fit);
    g.rowHeight = kTextPixels * 1.6;
    g.headingHeight = kTitlePixels * 1.8 + g.rowHeight;  // title, then the column captions
    g.footHeight = g.rowHeight * (table.footer.isEmpty() ? 1.5 : 2.5);
    g.linesPerPage = std::max(1, int((g.height - g.headingHeight - g.footHeight) / g.rowHeight));
    return g;
}

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void drawCells(QPainter& painter, const PrintTable& table, const QStringList& cells, double y, double height)
{
    double x = 0;
    for (int c = 0; c < table.columns.size(); ++c) {
        const QRectF cell(x + kMargin, y, table.columns[c].width - 2 * kMargin, height);
        painter.drawText(cell, int(table.columns[c].alignment | Qt::AlignVCenter), c < cells.size() ? cells[c] : QString());
        x += table.columns[c].width;
    }
}

void drawHeading(QPainter& painter, const PrintTable& table, const PrintHeading& heading, const PageGeometry& g)
{
    painter.setFont(pixelFont(kTitlePixels, true));
    painter.drawText(QRectF(0, 0, g.width, kTitlePixels * 1.5), Qt::AlignLeft | Qt::AlignVCenter, heading.title);
    painter.setFont(pixelFont(kTextPixels));
    const QString date = heading.printedAt.date().toString(Environment::current().shortDateFormat);
    const QString time = heading.printedAt.time().toString(Environment::current().timeFormat);
    painter.drawText(QRectF(0, 0, g.width, kTitlePixels * 1.5), Qt::AlignRight | Qt::AlignVCenter, date + "  " + time);
    const double y = kTitlePixels * 1.8;
    painter.fillRect(QRectF(0, y, g.width, g.rowHeight), QColor(0xE0, 0xE0, 0xE0));
    painter.setFont(pixelFont(kTextPixels, true));
    QStringList captions;
    for (const PrintColumn& c : table.columns)
        captions << c.caption;
    drawCells(painter, table, captions, y, g.rowHeight);
    painter.drawLine(QPointF(0, y + g.rowHeight), QPointF(g.width, y + g.rowHeight));
}

void drawLine(QPainter& painter, const PrintTable& table, const PrintLine& line, double y, const PageGeometry& g)
{
    const double indent = line.level * 12.0;
    switch (line.kind) {
    case GroupRowKind::Group:
        painter.setFont(pixelFont(kTextPixels, true));
        painter.drawText(QRectF(indent + kMargin, y, g.width - indent, g.rowHeight), Qt::AlignLeft | Qt::AlignVCenter, line.text);
        break;
    case GroupRowKind::Footer:
        painter.fillRect(QRectF(0, y, g.width, g.rowHeight), QColor(0xF0, 0xF0, 0xF0));
        painter.setFont(pixelFont(kTextPixels, true));
        drawCells(painter, table, line.cells, y, g.rowHeight);
        break;
    case GroupRowKind::Data:
        painter.setFont(pixelFont(kTextPixels));
        drawCells(painter, table, line.cells, y, g.rowHeight);
        break;
    }
}

void drawFoot(QPainter& painter, const PrintTable& table, int page, int pages, const PageGeometry& g)
{
    double y = g.height - g.footHeight;
    if (!table.footer.isEmpty()) {
        painter.drawLine(QPointF(0, y), QPointF(g.width, y));
        painter.setFont(pixelFont(kTextPixels, true));
        drawCells(painter, table, table.footer, y, g.rowHeight);
        y += g.rowHeight;
    }
    painter.setFont(pixelFont(kTextPixels));
    painter.drawText(QRectF(0, y, g.width, g.footHeight - (y - (g.height - g.footHeight))), Qt::AlignHCenter | Qt::AlignBottom,
                     gridText(GridText::PageOfPages).arg(page).arg(pages));
}

}  // namespace

PrintTable printTableOf(GridWidget& grid)
{
    GridModel* model = grid.model();
    while (model->canFetchMore())
        model->fetchMore();
    PrintTable table;
    const QHeaderView* header = grid.view()->header();
    QVector<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        columns << logical;
        const QVariant alignment = model->data(model->index(0, logical), Qt::TextAlignmentRole);
        table.columns << PrintColumn{model->caption(logical), header->sectionSize(logical),
                                     Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask};
    }
    addLines(*grid.view()->model(), {}, columns, table.lines);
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

int paintGrid(QPainter& painter, const PrintTable& table, const PrintHeading& heading, const std::function<void()>& newPage)
{
    painter.save();
    const PageGeometry g = geometryOf(painter, table);
    const int pages = std::max<int>(1, int((table.lines.size() + g.linesPerPage - 1) / g.linesPerPage));
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            newPage();
        drawHeading(painter, table, heading, g);
        const int first = page * g.linesPerPage;
        const int end = std::min<int>(int(table.lines.size()), first + g.linesPerPage);
        for (int i = first; i < end; ++i)
            drawLine(painter, table, table.lines[i], g.headingHeight + (i - first) * g.rowHeight, g);
        drawFoot(painter, table, page + 1, pages, g);
    }
    painter.restore();
    return pages;
}

void showPrintPreview(GridWidget& grid, const QString& title, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(title);
    const PrintTable table = printTableOf(grid);
    const PrintHeading heading{title, Environment::current().now()};
    QPrintPreviewDialog preview(&printer, parent ? parent : &grid);
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        QPainter painter(target);
        paintGrid(painter, table, heading, [target] { target->newPage(); });
    });
    preview.exec();
}

}  // namespace grid
