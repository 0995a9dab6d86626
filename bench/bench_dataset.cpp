// The dataset against the engine under it, in one run: a refresh of the open lines (requery) and the
// open of a wide table, each against stepping the same statement through the bare sqlite3 API and
// reading every column; the memory the dataset keeps per row against the raw size of the row.
//
//   bench_dataset [refresh-lines] [wide-rows] [rounds]     (defaults: 200 100000 7)

#include "data/dataset/DataSet.h"
#include "data/db/Connection.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <utility>
#include <sqlite3.h>

#include "BareSqlite.h"
#include "WideTable.h"

namespace {

// Large or aligned blocks may come from their own mappings: those count as well.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 200;
    const int wideRows = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;

    QTemporaryDir dir;
    const QString file = dir.filePath("bench.sqlite");
    sqlite3* bare = nullptr;
    sqlite3_open(file.toUtf8().constData(), &bare);
    fill(bare, "SATIR", lines);
    fill(bare, "GENIS", wideRows);

    db::Connection connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(file));
    connection.open();

    // Refresh: the same lines come back, as on the board every five seconds.
    db::DataSet refreshed;
    refreshed.setConnection(&connection);
    refreshed.setCommandText("SELECT * FROM SATIR");
    refreshed.open();
    const auto [refreshBare, refreshOurs] = bestOfEach(
        rounds * 40, [&] { stepBare(bare, "SELECT * FROM SATIR"); }, [&] { refreshed.requery(); });

    // Open of a wide table.
    const qint64 rawBytes = stepBare(bare, "SELECT * FROM GENIS");
    db::DataSet wide;
    wide.setConnection(&connection);
    wide.setCommandText("SELECT * FROM GENIS");
    const auto [openBare, openOurs] = bestOfEach(
        rounds, [&] { stepBare(bare, "SELECT * FROM GENIS"); },
        [&] {
            wide.close();
            wide.open();
        });
    wide.close();
    const size_t before = heapInUse();
    wide.open();
    const size_t held = heapInUse() - before;

    std::printf("refresh of %d lines:        bare %.3f ms, dataset %.3f ms, ratio %.2f (goal <= 1.30)\n", lines, refreshBare,
                refreshOurs, refreshOurs / refreshBare);
    std::printf("open of %d rows x 12 cols: bare %.1f ms, dataset %.1f ms, ratio %.2f (goal <= 1.50)\n", wideRows, openBare,
                openOurs, openOurs / openBare);
    std::printf("memory per row:             %.0f bytes held (%.0f in the rows themselves), %.0f bytes raw, ratio %.2f\n",
                double(held) / wideRows, double(wide.rowBytes()) / wideRows, double(rawBytes) / wideRows,
                double(held) / double(rawBytes));
    sqlite3_close(bare);
    return 0;
}
