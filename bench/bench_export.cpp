// Time to export 100,000 rows to a workbook and to CSV, against bare libxlsxwriter writing the same
// cells in the same run, and the longest stretch the window went without its events meanwhile.
// Usage: bench_export [rows]

#include "BareWorkbook.h"
#include "BenchSession.h"
#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"
#include "session/export/CsvExport.h"
#include "session/export/SpreadsheetExport.h"
#include "session/export/WorkbookExport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

// Total wall time of one export and the longest gap between ticks of a zero timer while it ran.
struct Timed {
    double ms;
    qint64 longestPauseMs;
};

// Runs an export with a zero timer ticking, which fires whenever the window's events are served.
template <typename Export>
Timed timed(Export&& run)
{
    // sinceTick is restarted on each tick, so at any moment it measures the gap since the events
    // were last served.
    QElapsedTimer sinceTick, total;
    qint64 longest = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.elapsed());
        sinceTick.start();
    });
    // A zero-interval timer fires only when the event loop gets to run. An export that never
    // processes events yields a single gap as long as the whole run.
    timer.start(0);
    total.start();
    sinceTick.start();
    run();
    // The stretch from the last tick to the end of the export counts as a gap too.
    longest = std::max(longest, sinceTick.elapsed());
    return {double(total.elapsed()), longest};
}

}  // namespace

int main(int argc, char** argv)
{
    Environment::keepTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;

    QTemporaryDir dir;
    prepareBenchSession(dir, "bench.sqlite");
    TFSDM session(&app);
    WriteConfigPC("Excel", "Exceli acmadan kaydet", "1");

    db::DataSet list;
    list.setConnection(session.DB);
    // The recursive query produces rows numbered 1 to rows with six fields, so no table has to be
    // filled first.
    list.setCommandText(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "SELECT i AS NO, 'Ürün adı ' || i AS ADI, i * 1.25 AS TUTAR, "
                                       "CAST(datetime('2026-01-01', '+' || (i % 365) || ' days') AS DATETIME) AS TARIH, "
                                       "i % 7 AS ADET, 'Garson ' || (i % 40) AS GARSON FROM n")
                            .arg(rows));
    list.open();
    std::printf("rows: %d, fields: %d\n", list.recordCount(), list.fieldCount());

    // The bare library writes the same cells from the same list before the two timed exports run.
    const double bare = bareLibraryMs(list, dir.filePath("bare.xlsx"));
    const Timed workbook = timed([&] { ExportToSpreadsheet(list, QStringLiteral("Bench")); });
    // The list is moved back to its first record before the CSV export, since the workbook export
    // moved through the list.
    list.first();
    const Timed csv = timed([&] { ExportToCSV(dir.filePath("bench"), list); });
    // Scales each figure to 100,000 rows. For example, 50,000 rows gives a factor of 2. The max
    // keeps a row count of zero from dividing by zero.
    const double per100k = 100000.0 / std::max(rows, 1);

    std::printf("bare libxlsxwriter, same cells:  %8.0f ms  (%6.0f ms per 100,000 rows)\n", bare, bare * per100k);
    std::printf("ExportToSpreadsheet (.xlsx):      %8.0f ms  (%6.0f ms per 100,000 rows, ratio %.2f)  longest pause %lld ms\n",
                workbook.ms, workbook.ms * per100k, workbook.ms / bare, static_cast<long long>(workbook.longestPauseMs));
    std::printf("ExportToCSV:                      %8.0f ms  (%6.0f ms per 100,000 rows)  longest pause %lld ms\n", csv.ms,
                csv.ms * per100k, static_cast<long long>(csv.longestPauseMs));
    return 0;
}
