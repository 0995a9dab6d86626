// The report tree and the design frame, each beside the bare engine reading the same rows in the
// same run: the tree of 2,000 nodes built from the rights-filtered listing and searched (every
// prefix search of the search box and "Sonraki" with wrap-around, beside a plain loop over the
// titles), and the design frame opened on a report of 80 columns and 1,000 rows (the frame's
// work alone, and with its window: field list, result, grid and layout).
// Usage: QT_QPA_PLATFORM=offscreen bench_tree_report

#include "ReportBench.h"
#include "Timing.h"
#include "data/TNovartaDB.h"
#include "reporting/design/ReportDesignFrame.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/model/GridDesign.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/tree/ReportTreeModel.h"
#include "reporting/ui/TfrmDesign.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace reporting;

namespace {

// Adds 2,000 nodes to module 9, with the first 200 as REPORTTYPE 0 and the rest as 1, then times
// loading the tree model 20 times against a bare select. It then times the search box and Sonraki
// against a plain loop over the same titles in preorder.
void tree(TNovartaDB& local, const QString& setupFile, const QString& companyFile)
{
    // 20 categories at the top, each with 9 sub-categories, the rest reports below them.
    local.beginTrans();
    for (int n = 0; n < 2000; ++n) {
        // Nodes 20 to 199 go under N(n%20), and later nodes go under N(20+n%180). For example, N25
        // goes under N5, and N250 under N90 (20+70).
        const QString master = n < 20 ? QString() : QStringLiteral("N%1").arg(n < 200 ? n % 20 : 20 + n % 180);
        local.execute(
            QStringLiteral("INSERT INTO ZUVAZUZADI..RT_REPORTS ([GUID], MASTERGUID, TITLE, MODULEID, REPORTTYPE, ORDERNO) "
                           "VALUES (:G, :M, :T, 9, :TY, :O)"),
            {{QStringLiteral("G"), QStringLiteral("N%1").arg(n)},
             {QStringLiteral("M"), master},
             {QStringLiteral("T"), QStringLiteral("Rapor %1 Satış").arg(n)},
             {QStringLiteral("TY"), n < 200 ? 0 : 1},
             {QStringLiteral("O"), n}});
    }
    local.commitTrans();
    ReportTreeModel model;
    // This run adds no RT_USERRIGHTS rows, so group MUTFAK's filter has nothing withdrawn to hide.
    model.setLibrary(&local, kLocalLibrary, 9, QStringLiteral("MUTFAK"));
    const int runs = 20;
    // Every run reloads the same model, so the node count printed afterwards comes from the last
    // load.
    const double build = ms([&] {
        for (int i = 0; i < runs; ++i)
            model.load();
    });
    sqlite3* bare = bareOpen(companyFile, setupFile, QStringLiteral("ZUVAZUZADI"));
    const double plain = ms([&] {
        for (int i = 0; i < runs; ++i)
            bareRun(bare,
                    "SELECT PARENTID, REPORTID, TITLE, REPORTTYPE, ORDERNO, REPORTTYPE, GUID, MASTERGUID, MODULEID FROM "
                    "ZUVAZUZADI.RT_REPORTS WHERE MODULEID = 9 ORDER BY ORDERNO");
    });
    sqlite3_close(bare);
    std::printf("tree: %d nodes\n", model.nodeCount());
    benchRow("tree of 2,000 nodes loaded and built (x20)", build, plain);

    // Every prefix the search box sees while "Rapor 1999" is typed, then "Sonraki" through all
    // matches of "rapor 1" with its wrap-around.
    const QString typed = QStringLiteral("Rapor 1999");
    int found = 0;
    // The index returned by each find is passed into the next, so typing and Sonraki carry on from
    // the last match, as in the search box. The two kinds of call differ only in their two flag
    // arguments.
    const double search = ms([&] {
        QModelIndex at;
        for (int i = 1; i <= typed.size(); ++i)
            at = model.find(typed.left(i), at, true, false);
        for (int i = 0; i < 200; ++i) {
            at = model.find(QStringLiteral("rapor 1"), at, false, true);
            // Only calls that return a valid index are counted, so found is at most 200.
            found += at.isValid();
        }
    });
    // The plain loop works on the titles in the model's own preorder, so both searches walk the
    // nodes in the same order.
    QStringList titles;
    for (const ReportNode* n : model.preorder())
        titles << n->title;
    int plainFound = 0;
    // Each prefix is searched from the current position forward, stopping at the first title that
    // starts with it. Every title starts with "Rapor ", so the first six prefixes match without
    // moving.
    const double loop = ms([&] {
        int at = 0;
        for (int i = 1; i <= typed.size(); ++i)
            for (int k = at; k < titles.size(); ++k)
                if (titles[k].startsWith(typed.left(i), Qt::CaseInsensitive)) {
                    at = k;
                    break;
                }
        // Pass 0 searches after the current match and pass 1 wraps to the start. With wrap-around,
        // a search with a single match lands on that same title again.
        for (int i = 0; i < 200; ++i) {
            bool hit = false;
            for (int pass = 0; pass < 2 && !hit; ++pass)
                for (int k = pass == 0 ? at + 1 : 0; k < titles.size(); ++k)
                    if (titles[k].startsWith(QStringLiteral("rapor 1"), Qt::CaseInsensitive)) {
                        at = k;
                        hit = true;
                        break;
                    }
            plainFound += hit;
        }
    });
    std::printf("search: %d of 200 \"Sonraki\" found a node (loop: %d)\n", found, plainFound);
    benchRow("search: 10 typed prefixes and 200 Sonraki", search, loop);
}

// Creates an 80-column table GENIS with 1,000 rows and saves a report that selects every column.
// It then times the design frame's Load and ExecuteQuery without a window, the shown TfrmDesign
// reloaded, and the bare engine running the same SELECT.
void design(TNovartaDB& local, const QString& companyFile)
{
    constexpr int kColumns = 80;
    constexpr int kRows = 1000;
    QStringList defs, names, params;
    for (int c = 0; c < kColumns; ++c) {
        // Every third column is text: ALAN_0 and ALAN_3 are NVARCHAR(30), while ALAN_1 and ALAN_2
        // are FLOAT.
        defs << QStringLiteral("ALAN_%1 %2").arg(c).arg(c % 3 == 0 ? "NVARCHAR(30)" : "FLOAT");
        names << QStringLiteral("ALAN_%1").arg(c);
    }
    local.execute(QStringLiteral("CREATE TABLE GENIS (") + defs.join(u',') + u')');
    local.beginTrans();
    for (int r = 0; r < kRows; ++r) {
        QStringList values;
        for (int c = 0; c < kColumns; ++c)
            values << (c % 3 == 0 ? QStringLiteral("'Satır %1'").arg(r) : QString::number(r * 1.5 + c));
        local.execute(QStringLiteral("INSERT INTO GENIS VALUES (") + values.join(u',') + u')');
    }
    local.commitTrans();
    GridDesign layout;
    for (int c = 0; c < kColumns; ++c) {
        GridDesignColumn& col = layout.column(names[c]);
        col.caption = QStringLiteral("Alan %1").arg(c);
        col.width = 90;
        // Only the FLOAT columns get the currency editor, number format, alignment and footer sum;
        // text columns keep just a caption and width.
        if (c % 3 != 0) {
            col.properties = kCurrencyEditor;
            col.displayFormat = QStringLiteral("#,##0.00");
            col.alignment = 1;
            col.summaries[SummaryFooter] = {SummarySum, QStringLiteral("#,##0.00")};
        }
    }
    auto report = TNvrReportDesigner::CreateNewReport(8, QStringLiteral("Seksen sütun"), QString());
    report->setCnn(&local);
    report->setDBName(kLocalLibrary);
    report->SetReportSql(QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM GENIS"));
    report->GridDesignStream() = layout.save();
    report->SaveReport();
    // The same SELECT as the report's SQL, kept as bytes for the bare run.
    const QByteArray select = (QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM GENIS")).toUtf8();

    const int runs = 5;
    // A new frame is built for each run, so every run pays for construction, Load and the query.
    const double logic = ms([&] {
        for (int i = 0; i < runs; ++i) {
            ReportDesignFrame frame;
            frame.Load(report.get());
            frame.ExecuteQuery();
        }
    });
    TfrmDesign window;
    window.resize(1200, 700);
    // The window is shown once, outside the timing; the loop only measures reloading it.
    window.show();
    const double shown = ms([&] {
        for (int i = 0; i < runs; ++i) {
            window.Load(report.get());
            // Processes the events that Load posted inside the timed span, so the grid and layout
            // work is counted.
            QCoreApplication::processEvents();
        }
    });
    sqlite3* bare = nullptr;
    // The baseline opens the company file alone and runs the report's SELECT against it.
    sqlite3_open(companyFile.toUtf8().constData(), &bare);
    const double plain = ms([&] {
        for (int i = 0; i < runs; ++i)
            bareRun(bare, select);
    });
    sqlite3_close(bare);
    std::printf("design frame: %d columns, %d rows\n", int(window.logic().design().columns.size()), kRows);
    benchRow("design frame's work on 80 columns (x5)", logic, plain);
    benchRow("design frame opened with its grid, 80 x 1,000 (x5)", shown, plain);
}

}  // namespace

int main(int argc, char** argv)
{
    // The design window is a widget, so this needs a QApplication rather than a QCoreApplication.
    QApplication app(argc, argv);
    ReportBenchLibrary library;
    tree(library.local, library.setup, library.company);
    design(library.local, library.company);
    return 0;
}
