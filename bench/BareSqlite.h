#pragma once
// The bare engine side of the benchmarks' comparisons: statements run straight through sqlite3.

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>

// Runs a statement text; a failure ends the benchmark with the engine's message.
inline void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

// Steps at most `limit` rows of the statement (all when negative), reading every column as its
// stored type; returns the raw bytes read.
inline qint64 stepBare(sqlite3* db, const char* sql, int limit = -1)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    qint64 bytes = 0;
    double sink = 0;
    const int columns = sqlite3_column_count(stmt);
    for (int row = 0; (limit < 0 || row < limit) && sqlite3_step(stmt) == SQLITE_ROW; ++row)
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

// The best of some rounds of the body, in milliseconds.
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
