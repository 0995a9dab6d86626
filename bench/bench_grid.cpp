// The grid in grid mode over a large table, against the engine under it, in one run: the time to the
// first screen drawn against stepping the same first screen's rows through the bare sqlite3 API;
// the memory held after scrolling to the last row against the raw size of the data; a filter and
// a header sort each to the new first screen drawn, against the bare statement of that screen.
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
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <sqlite3.h>

#include "WideTable.h"

namespace {

qint64 residentBytes()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// Reopens the list with the description as it stands and draws the first screen.
void firstScreen(grid::PagedGridSource& source, grid::GridWidget& grid)
{
    source.reopen();
    grid.view()->viewport()->repaint();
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
    const double openBare = bestMs(rounds, [&] { stepBare(bare, firstSql.constData()); });
    const double openOurs = bestMs(rounds, [&] { firstScreen(source, grid); });
    const double drawOnly = bestMs(rounds, [&] { grid.view()->viewport()->repaint(); });

    // Scrolling to the end, as dragging the scroll bar down would, page by page.
    QElapsedTimer scrolling;
    scrolling.start();
    while (grid.model()->canFetchMore()) {
        grid.model()->fetchMore();
        grid.view()->scrollToBottom();
    }
    grid.view()->viewport()->repaint();
    const double scrollMs = double(scrolling.nsecsElapsed()) / 1e6;
    const qint64 held = residentBytes() - residentBefore;
    const int loaded = grid.model()->rowCount();

    // A filter typed in the filter row ("az" in NOTU, every fifth row), as the list query hands it to
    // the dataset, and a header click on an unindexed column.
    list.eFilterUser = "NOTU LIKE 'az%'";
    const QByteArray filterSql = "SELECT * FROM LISTE WHERE NOTU LIKE 'az%' ORDER BY ID LIMIT " + QByteArray::number(screenRows);
    const double filterBare = bestMs(rounds, [&] { stepBare(bare, filterSql.constData()); });
    const double filterOurs = bestMs(rounds, [&] { firstScreen(source, grid); });
    list.eFilterUser.clear();
    list.eOrder = "FIYAT DESC";
    const QByteArray sortSql = "SELECT * FROM LISTE ORDER BY FIYAT DESC, ID LIMIT " + QByteArray::number(screenRows);
    const double sortBare = bestMs(rounds, [&] { stepBare(bare, sortSql.constData()); });
    int statements = 0;
    QObject::connect(&connection, &db::Connection::willExecute, [&] { ++statements; });
    const double sortOurs = bestMs(rounds, [&] { firstScreen(source, grid); });

    std::printf("grid mode over %d rows x 12 columns, first screen of %d rows\n", rows, screenRows);
    std::printf("open to first screen drawn:  bare %.3f ms, grid %.3f ms, ratio %.1f\n", openBare, openOurs, openOurs / openBare);
    std::printf("  of which drawing alone:    %.3f ms\n", drawOnly);
    std::printf("scroll to the last row:      %.0f ms for %d rows, %d pages kept in memory\n", scrollMs, loaded,
                source.pagesInMemory());
    std::printf("resident memory after it:    %.1f MB held, %.1f MB raw data, ratio %.3f\n", double(held) / 1e6,
                double(rawBytes) / 1e6, double(held) / double(rawBytes));
    std::printf("filter to new first screen:  bare %.3f ms, grid %.3f ms, ratio %.1f\n", filterBare, filterOurs,
                filterOurs / filterBare);
    std::printf("sort to new first screen:    bare %.3f ms, grid %.3f ms, ratio %.1f (%d statements a reopen)\n", sortBare,
                sortOurs, sortOurs / sortBare, statements / rounds);
    sqlite3_close(bare);
    return 0;
}
