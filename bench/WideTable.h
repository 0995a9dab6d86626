#pragma once
// The twelve-column table of the dataset and list benchmarks, filled and stepped through the bare
// engine, and the best of several timed rounds.

#include "BareSqlite.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <functional>
#include <QtGlobal>
#include <ctime>
#include <sqlite3.h>
#include <utility>

// Twelve columns of the kinds a document line has: keys, amounts, names, a date.
inline void fill(sqlite3* db, const char* table, int rows)
{
    exec(db,
         QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, FISID INTEGER, STOKID INTEGER, ADET INTEGER, "
                        "DURUM INTEGER, FIYAT FLOAT, TUTAR FLOAT, KDV FLOAT, ADI NVARCHAR(40), NOTU NVARCHAR(60), "
                        "GARSON NVARCHAR(10), SAAT DATETIME)")
             .arg(table)
             .toUtf8()
             .constData());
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
inline qint64 stepBare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    qint64 bytes = 0;
    double sink = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                sink += double(sqlite3_column_int64(stmt, c));
                bytes += 8;
                break;
            case SQLITE_FLOAT:
                sink += sqlite3_column_double(stmt, c);
                bytes += 8;
                break;
            case SQLITE_TEXT:
                sqlite3_column_text(stmt, c);
                bytes += sqlite3_column_bytes(stmt, c);
                break;
            default: break;
            }
    sqlite3_finalize(stmt);
    return sink < 0 ? -1 : bytes;
}

inline double bestMs(int rounds, const std::function<void()>& body)
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        body();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// CPU time of this thread (the kernel's share for it included): the machines are shared, and wall
// time would count the turns other programs take.
inline double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

inline double cpuElapsedMs(const std::function<void()>& body)
{
    const double start = cpuMs();
    body();
    return cpuMs() - start;
}

// Best CPU time of each side, the rounds taken in turn so that both meet the same load of the machine.
inline std::pair<double, double> bestOfEach(int rounds, const std::function<void()>& bare, const std::function<void()>& ours)
{
    double bestBare = 1e300, bestOurs = 1e300;
    for (int r = 0; r < rounds; ++r) {
        bestBare = std::min(bestBare, cpuElapsedMs(bare));
        bestOurs = std::min(bestOurs, cpuElapsedMs(ours));
    }
    return {bestBare, bestOurs};
}
