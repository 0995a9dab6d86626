#pragma once
// What the reporting benchmarks share: a company database with the local report library attached
// in a temporary folder, the bare engine's side of a comparison, and the line that prints both.

#include "BareSqlite.h"
#include "data/TNovartaDB.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/model/TNvrReportDesigner.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <cstdio>

struct ReportBenchLibrary {
    ReportBenchLibrary()
    {
        local.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + company);
        reporting::attachReportLibrary(local, reporting::kLocalLibrary);
    }
    QTemporaryDir dir;
    const QString company = dir.filePath(QStringLiteral("company.sqlite"));
    const QString setup = dir.filePath(QStringLiteral("ZUVAZUZADI.sqlite"));
    TNovartaDB local;
};

inline void benchRow(const char* what, double ours, double bare)
{
    std::printf("%-52s %10.2f ms   bare engine %10.2f ms   ratio %6.1f\n", what, ours, bare, bare > 0 ? ours / bare : 0.0);
}

inline sqlite3* bareOpen(const QString& file, const QString& attach, const QString& name)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    exec(db, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(attach, name).toUtf8().constData());
    return db;
}

// Steps a statement to its end, reading every column as text; returns the rows.
inline int bareRun(sqlite3* db, const QByteArray& sql, const QList<QByteArray>& texts = {})
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    for (int i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(st, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}
