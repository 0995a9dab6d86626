// The grid in grid mode over a large table, against the engine under it, in one run: the time to the
// first screen drawn against stepping the same first screen's rows through the bare sqlite3 API;
// Ctrl+End pressed on the grid to the last screen drawn, against the bare statement of that screen;
// the memory held after it against the raw size of the data; a filter and a header click on an
// unindexed column each to the new first screen drawn, against the bare statement of that screen.
//
//   bench_grid [rows] [rounds]     (defaults: 1000000 3)

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "forms/ui/grid/PagedGridSource.h"
#include "platform/Environment.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <sqlite3.h>

#include "Resident.h"
#include "WideTable.h"

namespace {


// Reopens the list with the description as it stands and draws the first screen.
void firstScreen(grid::PagedGridSource& source, grid::GridWidget& grid)
{
    source.reopen();
    grid.view()->viewport()->repaint();
}

// The user presses a key on the grid.
void press(grid::GridWidget& grid, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(grid.view(), &down);
    QApplication::sendEvent(grid.view(), &up);
}

// The user clicks the caption of a column.
void clickHeader(grid::GridWidget& grid, const QString& field)
{
    QHeaderView* header = grid.view()->header();
    const int section = grid.model()->columnOfField(field);
    const QPointF at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, 5);
    QMouseEvent down(QEvent::MouseButtonPress, at, header->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, at, header->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &down);
    QApplication::sendEvent(header->viewport(), &up);
}

QString orderText(const QVector<grid::GridSortItem>& items)
{
    QStringList order;
    for (const grid::GridSortItem& item : items)
        order << item.field + (item.descending ? " DESC" : "");
    return order.join(',');
}

// The machines are shared: each side's best CPU time of this thread, not the wall time.
double bestCpuMs(int rounds, const std::function<void()>& body)
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r)
        best = std::min(best, cpuElapsedMs(body));
    return best;
}

void report(const char* figure, double bare, double ours, const char* goal)
{
    std::printf("%-34s bare %9.3f ms, grid %9.3f ms, ratio %7.2f   (goal: %s)\n", figure, bare, ours, ours / bare, goal);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Environment::keepTimeZoneLoaded();
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;

    QTemporaryDir dir;
    const QString file = dir.filePath("grid.sqlite");
    sqlite3* bare = nullptr;
    sqlite3_open(file.toUtf8().constData(), &bare);
    fill(bare, "LISTE", rows);
    const qint64 rawBytes = stepBare(bare, "SELECT * FROM LISTE");

    TNovartaDB connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(file));
    connection.open();
    TDDSet list;
    list.setConnection(&connection);
    list.eTableName = "LISTE";  // no TOP: the list limit is off

    malloc_trim(0);
    const qint64 residentBefore = residentBytes();
    grid::PagedGridSource source(&list, 500);
    grid::GridWidget grid(&source);
    grid.resize(1280, 800);
    grid.show();
    firstScreen(source, grid);
    app.processEvents();

    // Rows of the first screen: what the viewport holds.
    const int rowHeight = std::max(1, grid.view()->visualRect(grid.model()->index(0, 0)).height());
    const int screenRows = grid.view()->viewport()->height() / rowHeight + 1;
    const QByteArray firstSql = "SELECT * FROM LISTE ORDER BY ID LIMIT " + QByteArray::number(screenRows);
    const double openBare = bestCpuMs(rounds, [&] { stepBare(bare, firstSql.constData()); });
    const double openOurs = bestCpuMs(rounds, [&] { firstScreen(source, grid); });
    const double drawOnly = bestCpuMs(rounds, [&] { grid.view()->viewport()->repaint(); });

    // Ctrl+End on the list as it opened, to the last screen drawn.
    const QByteArray lastSql = "SELECT * FROM LISTE ORDER BY ID DESC LIMIT " + QByteArray::number(screenRows);
    const double endBare = bestCpuMs(rounds, [&] { stepBare(bare, lastSql.constData()); });
    double endOurs = 1e300;
    for (int r = 0; r < rounds; ++r) {
        firstScreen(source, grid);
        endOurs = std::min(endOurs, cpuElapsedMs([&] {
                               press(grid, Qt::Key_End, Qt::ControlModifier);
                               grid.view()->viewport()->repaint();
                           }));
    }
    const bool atLastRow = grid.view()->currentIndex().row() == rows - 1
        && grid.model()->data(grid.model()->index(rows - 1, 0)).toString() == QString::number(rows);
    // Measured as the starting figure was: after the heap gave back what no one holds any more.
    malloc_trim(0);
    const qint64 held = residentBytes() - residentBefore;

    // A filter typed in the filter row ("az" in NOTU, every fifth row), as the list query hands it to
    // the dataset, and a click on the caption of an unindexed column, the order handed to the list
    // as the list query does.
    list.eFilterUser = "NOTU LIKE 'az%'";
    const QByteArray filterSql = "SELECT * FROM LISTE WHERE NOTU LIKE 'az%' ORDER BY ID LIMIT " + QByteArray::number(screenRows);
    const double filterBare = bestCpuMs(rounds, [&] { stepBare(bare, filterSql.constData()); });
    const double filterOurs = bestCpuMs(rounds, [&] { firstScreen(source, grid); });
    list.eFilterUser.clear();
    QObject::connect(&grid, &grid::GridWidget::sortChanged, [&](const QVector<grid::GridSortItem>& items) {
        list.eOrder = orderText(items);
        firstScreen(source, grid);
    });
    const QByteArray sortSql = "SELECT * FROM LISTE ORDER BY FIYAT, ID LIMIT " + QByteArray::number(screenRows);
    const double sortBare = bestCpuMs(rounds, [&] { stepBare(bare, sortSql.constData()); });
    int statements = 0;
    bool counting = false;
    QObject::connect(&connection, &db::Connection::willExecute, [&] { statements += counting ? 1 : 0; });
    double sortOurs = 1e300;
    for (int r = 0; r < rounds; ++r) {
        grid.setSortItems({});
        counting = true;
        sortOurs = std::min(sortOurs, cpuElapsedMs([&] { clickHeader(grid, "FIYAT"); }));
        counting = false;
    }
    const bool sorted = list.eOrder == "FIYAT";

    std::printf("grid mode over %d rows x 12 columns, screen of %d rows\n", rows, screenRows);
    report("open to first screen drawn:", openBare, openOurs, "-");
    report("first screen drawn (rows read):", openBare, drawOnly, "<= 16 ms");
    report("Ctrl+End to last screen drawn:", endBare, endOurs, "<= 200 ms");
    std::printf("  the last row is current and shows its own ID: %s\n", atLastRow ? "yes" : "NO");
    std::printf("%-34s raw  %9.1f MB, held %9.1f MB, ratio %7.3f   (goal: <= 0.5)\n", "resident memory after Ctrl+End:",
                double(rawBytes) / 1e6, double(held) / 1e6, double(held) / double(rawBytes));
    report("filter to new first screen:", filterBare, filterOurs, "-");
    report("header click sort, unindexed:", sortBare, sortOurs, "ratio <= 1.2");
    std::printf("  statements a header sort: %d (%s)\n", statements / rounds, sorted ? "sorted" : "NOT sorted");
    sqlite3_close(bare);
    return 0;
}
