#pragma once
// The bare engine side of the benchmarks' comparisons: statements run straight through sqlite3.

#include <cstdio>
#include <cstdlib>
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
