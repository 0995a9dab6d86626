// The list query against the engine under it, in one run, on a twelve-column table: the first open
// of an unfiltered list (limited to its 1000 rows), a filter typed in the grid, and a header sort on
// the filtered list. Each is timed from the filter change to the rows in the dataset, against
// stepping the same statement through the bare sqlite3 API.
//
//   bench_list_query [rows] [rounds]     (defaults: 1000000 5)

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "data/db/SqliteDialect.h"
#include "forms/grid/StdListQuery.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

#include "BareSqlite.h"
#include "WideTable.h"

using namespace grid;

namespace {

CriteriaGroup typedFilter()
{
    CriteriaGroup filter;
    filter.items << Criterion{"STOKID", CriteriaFieldKind::Number, CriteriaOperator::Equal, {5}, {}}
                 << Criterion{"ADI", CriteriaFieldKind::Text, CriteriaOperator::Like, {"Merc"}, {}}
                 << Criterion{"TUTAR", CriteriaFieldKind::Number, CriteriaOperator::Greater, {30.5}, {}};
    return filter;
}

// The statement the list sends, as the embedded engine runs it.
QByteArray engineText(const TDDSet& list)
{
    return db::translateToSqlite(list.BuildSelect()).toUtf8();
}

void report(const char* what, double bare, double ours, int rows)
{
    std::printf("%-34s %7d rows: bare %8.2f ms, list query %8.2f ms, ratio %.2f\n", what, rows, bare, ours, ours / bare);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

    QTemporaryDir dir;
    const QString file = dir.filePath("bench.sqlite");
    sqlite3* bare = nullptr;
    sqlite3_open(file.toUtf8().constData(), &bare);
    fill(bare, "GENIS", rows);

    TNovartaDB connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(file));
    connection.open();
    TDDSet list;
    list.setConnection(&connection);
    list.eTableName = "GENIS";
    StdListQuery query(list);
    query.FormMaxKayitSayisi = "1000";

    // A change of the stored condition makes each round reopen, as a new filter does.
    const auto forced = [&](const std::function<void()>& change) {
        return bestMs(rounds, [&] {
            list.eFilterUser = "-";
            change();
        });
    };

    const double openOurs = forced([&] { query.Filitrele(); });
    const QByteArray openText = engineText(list);
    const double openBare = bestMs(rounds, [&] { stepBare(bare, openText.constData()); });
    report("unfiltered list (limit 1000)", openBare, openOurs, list.recordCount());
    // The same statement through the plain dataset: what of the difference is the dataset's own.
    db::DataSet plain;
    plain.setConnection(&connection);
    plain.setCommandText(QString::fromUtf8(openText));
    const double openPlain = bestMs(rounds, [&] {
        plain.close();
        plain.open();
    });
    std::printf("%-34s %7d rows: plain dataset %8.2f ms\n", "  the same statement", plain.recordCount(), openPlain);

    const double filterOurs = forced([&] { query.gridFilterChanged(typedFilter()); });
    const QByteArray filterText = engineText(list);
    const double filterBare = bestMs(rounds, [&] { stepBare(bare, filterText.constData()); });
    report("filter typed in the grid", filterBare, filterOurs, list.recordCount());

    const double sortOurs = bestMs(rounds,
                                   [&] {
                                       query.sortingChanged({{"TUTAR", true}, {"ID", false}});
                                       query.sortingChanged({{"ID", false}});
                                   })
        / 2;
    query.sortingChanged({{"TUTAR", true}, {"ID", false}});
    const QByteArray sortText = engineText(list);
    const double sortBare = bestMs(rounds, [&] { stepBare(bare, sortText.constData()); });
    report("header sort of the filtered list", sortBare, sortOurs, list.recordCount());

    sqlite3_close(bare);
    return 0;
}
