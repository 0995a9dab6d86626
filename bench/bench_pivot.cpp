// The pivot model beside the bare engine in the same run: 100,000 rows with two row fields and one
// column field, every level's totals, against the GROUP BY that gives the same totals in SQLite
// (every combination of the levels, as GROUPING SETS would), and the memory the model holds.
// Usage: bench_pivot

#include "BareSqlite.h"
#include "Resident.h"
#include "Timing.h"
#include "reporting/engine/ReportData.h"
#include "reporting/pivot/PivotModel.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace reporting;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.filePath(QStringLiteral("pivot.sqlite")).toUtf8().constData(), &db);
    exec(db, "CREATE TABLE SATIS (GRUP TEXT, URUN TEXT, GARSON TEXT, ADET INT, TUTAR REAL)");
    exec(db,
         "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100000) "
         "INSERT INTO SATIS SELECT 'Grup ' || (I % 8), 'Ürün ' || (I % 150), 'Garson ' || (I % 12), 1 + I % 4, (I % 997) * 1.5 "
         "FROM N");

    // The rows as the report holds them after its query.
    QVector<QVariantList> rows;
    rows.reserve(100000);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT GRUP, URUN, GARSON, ADET, TUTAR FROM SATIS", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows << QVariantList{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))),
                             sqlite3_column_int(st, 3), sqlite3_column_double(st, 4)};
    sqlite3_finalize(st);
    const TableSource source({"GRUP", "URUN", "GARSON", "ADET", "TUTAR"}, rows);

    PivotLayout layout;
    layout.place("GRUP", PivotArea::Row, 0);
    layout.place("URUN", PivotArea::Row, 1);
    layout.place("GARSON", PivotArea::Column, 0);
    layout.place("ADET", PivotArea::Data, 0);
    layout.place("TUTAR", PivotArea::Data, 1);

    const qint64 before = residentBytes();
    PivotModel model;
    const double ours = ms([&] { model.build(source, layout); });
    const qint64 held = residentBytes() - before;

    // The same totals from the engine: the cells, the row sub-totals, the column totals and the grand total.
    const char* const groupBys[] = {
        "SELECT GRUP, URUN, GARSON, SUM(ADET), SUM(TUTAR) FROM SATIS GROUP BY GRUP, URUN, GARSON",
        "SELECT GRUP, URUN, SUM(ADET), SUM(TUTAR) FROM SATIS GROUP BY GRUP, URUN",
        "SELECT GRUP, GARSON, SUM(ADET), SUM(TUTAR) FROM SATIS GROUP BY GRUP, GARSON",
        "SELECT GRUP, SUM(ADET), SUM(TUTAR) FROM SATIS GROUP BY GRUP",
        "SELECT GARSON, SUM(ADET), SUM(TUTAR) FROM SATIS GROUP BY GARSON",
        "SELECT SUM(ADET), SUM(TUTAR) FROM SATIS",
    };
    const double bare = ms([&] {
        for (const char* sql : groupBys) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
            while (sqlite3_step(s) == SQLITE_ROW) {
            }
            sqlite3_finalize(s);
        }
    });
    std::printf(
        "pivot of 100,000 rows (2 row levels, 1 column level, 2 sums): %8.2f ms   "
        "SQLite GROUP BY of every level %8.2f ms   ratio %5.2f   (goal <= 2)\n",
        ours, bare, bare > 0 ? ours / bare : 0.0);
    std::printf("   lines: %d rows x %d columns, memory held by the model %.1f MB\n", int(model.rowLines().size()),
                int(model.columnLines().size()), double(held) / (1024.0 * 1024.0));
    sqlite3_close(db);
    return 0;
}
