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

namespace {

// Twelve columns of the kinds a document line has: keys, amounts, names, a date.
void fill(sqlite3* db, const char* table, int rows)
{
    exec(db, QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, FISID INTEGER, STOKID INTEGER, ADET INTEGER, "
                            "DURUM INTEGER, FIYAT FLOAT, TUTAR FLOAT, KDV FLOAT, ADI NVARCHAR(40), NOTU NVARCHAR(60), "
                            "GARSON NVARCHAR(10), SAAT DATETIME)").arg(table).toUtf8().constData());
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("INSERT INTO %1 VALUES (?,?,?,?,?,?,?,?,?,?,?,?)").arg(table).toUtf8().constData(), -1,
                       &insert, nullptr);
    for (int i = 1; i <= rows; ++i) {
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_int(insert, 2, i / 4);
        sqlite3_bind_int(insert, 3, i % 97);
        sqlite3_bind_int(insert, 4, 1 + i % 3);
        sqlite3_bind_int(insert, 5, 0);
        sqlite3_bind_double(insert, 6, 12.5 + i % 10);
        sqlite3_bind_double(insert, 7, 25.0 + i % 10);
        sqlite3_bind_double(insert, 8, 0.08);
        sqlite3_bind_text(insert, 9, "Mercimek Çorbası", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 10, i % 5 ? "" : "az tuzlu", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 11, "G1", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 12, "2026-12-14 19:30:00", -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
}

// Steps the statement and reads every column as its stored type; returns the raw bytes read.
qint64 stepBare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    qint64 bytes = 0;
    double sink = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: sink += double(sqlite3_column_int64(stmt, c)); bytes += 8; break;
            case SQLITE_FLOAT: sink += sqlite3_column_double(stmt, c); bytes += 8; break;
            case SQLITE_TEXT: sqlite3_column_text(stmt, c); bytes += sqlite3_column_bytes(stmt, c); break;
            default: break;
            }
    sqlite3_finalize(stmt);
    return sink < 0 ? -1 : bytes;
}

// CPU time of this thread (the kernel's share for it included): the machines are shared, and wall
// time would count the turns other programs take.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double elapsedMs(const std::function<void()>& body)
{
    const double start = cpuMs();
    body();
    return cpuMs() - start;
}

// Best time of each side, the rounds taken in turn so that both meet the same load of the machine.
std::pair<double, double> bestOfEach(int rounds, const std::function<void()>& bare, const std::function<void()>& ours)
{
    double bestBare = 1e300, bestOurs = 1e300;
    for (int r = 0; r < rounds; ++r) {
        bestBare = std::min(bestBare, elapsedMs(bare));
        bestOurs = std::min(bestOurs, elapsedMs(ours));
    }
    return {bestBare, bestOurs};
}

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
    const auto [refreshBare, refreshOurs] = bestOfEach(rounds * 40, [&] { stepBare(bare, "SELECT * FROM SATIR"); },
                                                       [&] { refreshed.requery(); });

    // Open of a wide table.
    const qint64 rawBytes = stepBare(bare, "SELECT * FROM GENIS");
    db::DataSet wide;
    wide.setConnection(&connection);
    wide.setCommandText("SELECT * FROM GENIS");
    const auto [openBare, openOurs] = bestOfEach(rounds, [&] { stepBare(bare, "SELECT * FROM GENIS"); }, [&] {
        wide.close();
        wide.open();
    });
    wide.close();
    const size_t before = heapInUse();
    wide.open();
    const size_t held = heapInUse() - before;

    std::printf("refresh of %d lines:        bare %.3f ms, dataset %.3f ms, ratio %.2f (goal <= 1.30)\n", lines,
                refreshBare, refreshOurs, refreshOurs / refreshBare);
    std::printf("open of %d rows x 12 cols: bare %.1f ms, dataset %.1f ms, ratio %.2f (goal <= 1.50)\n", wideRows,
                openBare, openOurs, openOurs / openBare);
    std::printf("memory per row:             %.0f bytes held (%.0f in the rows themselves), %.0f bytes raw, ratio %.2f\n",
                double(held) / wideRows, double(wide.rowBytes()) / wideRows, double(rawBytes) / wideRows,
                double(held) / double(rawBytes));
    sqlite3_close(bare);
    return 0;
}
