// The report library's figures, each beside the bare engine doing the same reads and writes in the
// same run: load and save of a definition whose grid and five views have 60 columns; the tree of
// 2,000 nodes for a group with reports withdrawn; a download of 500 reports, first and second run.
// Usage: bench_reports

#include "ReportBench.h"
#include "Timing.h"
#include "data/TNovartaDB.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/library/ReportSync.h"
#include "reporting/model/GridDesign.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace reporting;

namespace {

// Builds a grid layout with `columns` columns, named ALAN0, ALAN1 and so on, each a currency
// editor with a number format and a footer sum, and returns it serialized. For example,
// wideDesign(60) gives ALAN0 to ALAN59.
QByteArray wideDesign(int columns)
{
    GridDesign d;
    for (int c = 0; c < columns; ++c) {
        GridDesignColumn& col = d.column(QStringLiteral("ALAN%1").arg(c));
        col.caption = QStringLiteral("Alan %1").arg(c);
        col.properties = kCurrencyEditor;
        col.displayFormat = QStringLiteral("#,##0.00");
        col.summaries[SummaryFooter] = {SummarySum, QStringLiteral("#,##0.00")};
    }
    return d.save();
}

// Gives the report a stored row holding a grid and five views before any timing starts, then times
// three things 50 times each: saving, loading, and loading plus decoding all six documents. The
// bare engine then writes and reads the same row by GUID.
void loadAndSave(TNovartaDB& local, const QString& setupFile, const QString& companyFile)
{
    auto report = TNvrReportDesigner::CreateNewReport(8, QStringLiteral("Geniş rapor"), QString());
    report->setCnn(&local);
    report->SetReportSql(QStringLiteral("SELECT 1 AS A"));
    report->GridDesignStream() = wideDesign(60);
    // The first save creates the report's row, so LoadReport on a fresh designer can find it by
    // ReportId.
    report->SaveReport();
    TNvrReportDesigner loaded;
    loaded.setCnn(&local);
    loaded.LoadReport(report->ReportId(), true);
    for (int n = 1; n <= 5; ++n) {
        loaded.Preview(n) = wideDesign(60);
        loaded.setPreviewCaption(n, QStringLiteral("Görünüm %1").arg(n));
    }
    // Saved again so every later load reads a row that carries the grid and all five filled views.
    loaded.SaveReport();
    const int runs = 50;
    // Repeats the save of an unchanged designer, so each run writes the full grid and five views
    // again.
    const double save = ms([&] {
        for (int i = 0; i < runs; ++i)
            loaded.SaveReport();
    });
    // Only construction and LoadReport are timed here; the documents stay undecoded, which makes
    // this the closer match to the bare SELECT.
    const double loadOnly = ms([&] {
        for (int i = 0; i < runs; ++i) {
            TNvrReportDesigner r;
            r.setCnn(&local);
            r.LoadReport(report->ReportId(), true);
        }
    });
    // Same loads as above, plus parsing the grid and each of the five views through GridDesign, so
    // the gap to loadOnly is the decoding cost.
    const double load = ms([&] {
        for (int i = 0; i < runs; ++i) {
            TNvrReportDesigner r;
            r.setCnn(&local);
            r.LoadReport(report->ReportId(), true);
            GridDesign grid;
            r.LoadGridDesign(grid);
            for (int n = 1; n <= 5; ++n) {
                GridDesign view;
                view.load(r.Preview(n));
            }
        }
    });
    // The bare statements below name the library tables through the ZUVAZUZADI prefix given here.
    sqlite3* bare = bareOpen(companyFile, setupFile, QStringLiteral("ZUVAZUZADI"));
    const QByteArray design = wideDesign(60);
    const QByteArray id = guidText(report->ReportId()).toUtf8();
    // A single UPDATE binds ?1 once for the grid and all five view columns and ?2 for the GUID,
    // matching what the library's save writes.
    const double bareSave = ms([&] {
        for (int i = 0; i < runs; ++i)
            bareRun(bare,
                    "UPDATE ZUVAZUZADI.RT_REPORTS SET GRIDDESIGN=?1, VIEW1=?1, VIEW2=?1, VIEW3=?1, VIEW4=?1, VIEW5=?1, TITLE='x' "
                    "WHERE GUID=?2",
                    {design, id});
    });
    // Reads the whole row by GUID. Both load figures are compared against this one value.
    const double bareLoad = ms([&] {
        for (int i = 0; i < runs; ++i)
            bareRun(bare, "SELECT * FROM ZUVAZUZADI.RT_REPORTS WHERE GUID=?1", {id});
    });
    sqlite3_close(bare);
    benchRow("save, grid and 5 views of 60 columns (x50)", save, bareSave);
    benchRow("load (x50)", loadOnly, bareLoad);
    benchRow("load and read all 6 documents (x50)", load, bareLoad);
}

// Adds 2,000 nodes to module 9, then adds RT_USERRIGHTS rows with RIGHTS 0 for group MUTFAK on
// three of them. The group's rights-filtered listing is timed against a bare select of the same
// module with no filter.
void listing(TNovartaDB& local, const QString& setupFile, const QString& companyFile)
{
    // A single transaction around the 2,000 inserts and the rights rows.
    local.beginTrans();
    for (int n = 0; n < 2000; ++n) {
        // The first 20 nodes have no master; node n hangs under N(n/10). For example, N25 goes
        // under N2 and N250 under N25.
        const QString master = n < 20 ? QString() : QStringLiteral("N%1").arg(n / 10);
        local.execute(
            QStringLiteral("INSERT INTO ZUVAZUZADI..RT_REPORTS ([GUID], MASTERGUID, TITLE, MODULEID, REPORTTYPE, ORDERNO) "
                           "VALUES (:G, :M, :T, 9, 1, :O)"),
            {{QStringLiteral("G"), QStringLiteral("N%1").arg(n)},
             {QStringLiteral("M"), master},
             {QStringLiteral("T"), QStringLiteral("Rapor %1").arg(n)},
             {QStringLiteral("O"), n}});
    }
    // REPORTID is taken from the rows just inserted. N3 is a top-level node, while N25 and N77 sit
    // under N2 and N7.
    local.execute(
        QStringLiteral("INSERT INTO ZUVAZUZADI..RT_USERRIGHTS (USERCODE, RIGHTS, REPORTID) SELECT 'MUTFAK', 0, REPORTID "
                       "FROM ZUVAZUZADI..RT_REPORTS WHERE [GUID] IN ('N3','N25','N77')"));
    local.commitTrans();
    // Builds the listing statement for group MUTFAK; its :MODULEID parameter is bound to 9 at each
    // query.
    const QString sql = reportListingStatement(kLocalLibrary, QStringLiteral("MUTFAK"));
    int shown = 0;
    const int runs = 20;
    // shown keeps the row count of the last run, printed below as the number of nodes the group
    // sees.
    const double ours = ms([&] {
        for (int i = 0; i < runs; ++i)
            shown = int(local.query(sql, {{QStringLiteral("MODULEID"), 9}}).rows.size());
    });
    sqlite3* bare = bareOpen(companyFile, setupFile, QStringLiteral("ZUVAZUZADI"));
    const double plain = ms([&] {
        for (int i = 0; i < runs; ++i)
            bareRun(bare,
                    "SELECT PARENTID, REPORTID, TITLE, REPORTTYPE, ORDERNO, REPORTTYPE, GUID, MASTERGUID, MODULEID FROM "
                    "ZUVAZUZADI.RT_REPORTS WHERE MODULEID = 9 ORDER BY ORDERNO");
    });
    sqlite3_close(bare);
    std::printf("tree: %d of 2000 nodes shown to the group\n", shown);
    benchRow("tree of 2,000 nodes, rights filtered (x20)", ours, plain);
}

// Fills the central library with 500 module-7 reports, each with a 20-column design, then times
// downloadReports into the local library twice. The bare engine copies the same rows once into a
// temp table and then only reads them.
void download(TNovartaDB& local, TNovartaDB& central, const QString& setupFile, const QString& centralLibraryFile)
{
    central.beginTrans();
    const QByteArray design = wideDesign(20);
    for (int n = 0; n < 500; ++n)
        central.execute(
            QStringLiteral("INSERT INTO STD_REPORTS..RT_REPORTS ([GUID], MASTERGUID, TITLE, MODULEID, REPORTTYPE, SQL, "
                           "GRIDDESIGN) VALUES (:G, '', :T, 7, 1, 'SELECT 1 AS A', :D)"),
            {{QStringLiteral("G"), QStringLiteral("D%1").arg(n)},
             {QStringLiteral("T"), QStringLiteral("İndirilen %1").arg(n)},
             {QStringLiteral("D"), QString::fromUtf8(design)}});
    central.commitTrans();
    // The second call runs against the local library the first call has already filled, and its
    // inserted count is printed beside the first.
    DownloadCount first, second;
    const double one = ms([&] { first = downloadReports(central, local, 7); });
    const double two = ms([&] { second = downloadReports(central, local, 7); });
    sqlite3* bare = bareOpen(setupFile, centralLibraryFile, QStringLiteral("STD_REPORTS"));
    // WHERE 0 creates COPY with RT_REPORTS' columns and no rows.
    exec(bare, "CREATE TEMP TABLE COPY AS SELECT * FROM main.RT_REPORTS WHERE 0");
    // The baseline for the first run: a single transaction that copies every module-7 row from the
    // central file.
    const double bareCopy = ms([&] {
        exec(bare, "BEGIN");
        exec(bare, "INSERT INTO COPY SELECT * FROM STD_REPORTS.RT_REPORTS WHERE MODULEID = 7");
        exec(bare, "COMMIT");
    });
    // The baseline for the second run: reads the source rows and the copied rows, with no writes.
    const double bareRead = ms([&] {
        bareRun(bare, "SELECT * FROM STD_REPORTS.RT_REPORTS WHERE MODULEID = 7");
        bareRun(bare, "SELECT * FROM COPY");
    });
    sqlite3_close(bare);
    std::printf("download: %d inserted the first time, %d the second\n", first.inserted, second.inserted);
    benchRow("download of 500 reports, first run", one, bareCopy);
    benchRow("download of 500 reports, second run", two, bareRead);
}

}  // namespace

// The three steps share library.local, so each one adds its rows to the same local library. The
// central connection is a separate file, merkez.sqlite, in the library's folder, and the
// download's bare copy reads STD_REPORTS.sqlite from that same folder.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ReportBenchLibrary library;
    TNovartaDB central;
    central.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=")
                                + library.dir.filePath(QStringLiteral("merkez.sqlite")));
    attachReportLibrary(central, kCentralLibrary);
    loadAndSave(library.local, library.setup, library.company);
    listing(library.local, library.setup, library.company);
    download(library.local, central, library.setup, library.dir.filePath(QStringLiteral("STD_REPORTS.sqlite")));
    return 0;
}
