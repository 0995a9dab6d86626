#pragma once
// Printing of any list: the grid's rows as the user arranged them (visible columns in their order
// and widths, groups with their footers, the list footer) drawn page by page, landscape, shrunk to
// the page width when wider, with the title, print date and time above and "Sayfa n / N" below ("Page n / N" in an English
// session, as the grid's other texts).

#include "forms/print/PageModel.h"
#include "forms/ui/grid/GroupingModel.h"

#include <QDateTime>
#include <QMarginsF>
#include <QStringList>
#include <functional>
#include <memory>

class QPainter;
class QWidget;

namespace grid {

class GridWidget;

struct PrintColumn {
    QString caption;
    int width = 100;  // screen pixels
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct PrintLine {
    GroupRowKind kind = GroupRowKind::Data;
    int level = 0;
    QStringList cells;  // data and footer lines: one text per column
    QString text;       // group lines: caption and value
};

struct PrintTable {
    QVector<PrintColumn> columns;
    QVector<PrintLine> lines;
    QStringList footer;  // the list footer per column; empty when it is not shown
};

struct PrintHeading {
    QString title;
    QDateTime printedAt;
};

// What the grid shows, every row loaded first.
PrintTable printTableOf(GridWidget& grid);

// The pages of the page model: the whole paper, A4 landscape with 10 mm margins unless told.
std::unique_ptr<print::PageDocument> gridPages(const PrintTable& table, const PrintHeading& heading,
                                               const QSizeF& pageSize = QSizeF(2970, 2100),
                                               const QMarginsF& margins = QMarginsF(100, 100, 100, 100));

// Paints the pages on the painter's device, each filling the device; `newPage` starts the next page (a printer's newPage).
// Returns the number of pages.
int paintGrid(QPainter& painter, const PrintTable& table, const PrintHeading& heading, const std::function<void()>& newPage);

// The print preview of the grid, landscape, in the page model's preview window.
void showPrintPreview(GridWidget& grid, const QString& title, QWidget* parent = nullptr);

}  // namespace grid
