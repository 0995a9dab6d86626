// The report preview window beside the bare engine reading the same rows in the same run:
// "Raporla" to the first page of the generated band report and to the result grid at 10,000 rows,
// refiltering that grid, and the server-mode grid on 1,000,000 rows (first screen, a jump to the
// last row, and the memory it holds) against the bare engine reading every row.
// Usage: QT_QPA_PLATFORM=offscreen bench_preview_report

#include "ReportBench.h"
#include "Resident.h"
#include "Timing.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "reporting/model/GridDesign.h"
#include "reporting/ui/FilterEditors.h"
#include "reporting/ui/ReportPagePreview.h"
#include "reporting/ui/TFReportingToolFilter.h"
#include "reporting/ui/TFReportingToolPreview.h"
#include "reporting/ui/TfrmFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>

using namespace reporting;

namespace {

// Both the report and the bare engine run this, the bare side with an ORDER BY or WHERE added, so
// its columns must stay ones fillSales creates.
const QString kSql = QStringLiteral("SELECT ID, TARIH, GRUP, URUN, ADET, TUTAR FROM SATIS");

void fillSales(TNovartaDB& db, int rows)
{
    db.execute(
        QStringLiteral("CREATE TABLE SATIS (ID INTEGER PRIMARY KEY, TARIH DATETIME, GRUP NVARCHAR(20), URUN NVARCHAR(40), "
                       "ADET INT, TUTAR FLOAT)"));
    // Generates rows 1 to rows in one statement: row 60 becomes Grup 4, Ürün 60, ADET 1, TUTAR 75,
    // and its date steps 60 days from the start, cycling every 365.
    db.execute(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                              "INSERT INTO SATIS (ID, TARIH, GRUP, URUN, ADET, TUTAR) SELECT I, "
                              "date('2026-01-01', '+' || (I % 365) || ' days'), 'Grup ' || (I % 8), 'Ürün ' || (I % 97), "
                              "1 + I % 5, (I % 1000) * 1.25 FROM N")
                   .arg(rows));
}

std::unique_ptr<TNvrReportDesigner> salesReport(TNovartaDB& db, const QString& keyFields)
{
    GridDesign layout;
    GridDesignColumn& date = layout.column(QStringLiteral("TARIH"));
    date.caption = QStringLiteral("Tarih");
    date.tag = 1;
    date.properties = kDateEditor;
    GridDesignColumn& group = layout.column(QStringLiteral("GRUP"));
    group.caption = QStringLiteral("Grup");
    // GRUP is a group level only when no key fields are given; million() passes ID and gets the
    // list ungrouped.
    group.groupIndex = keyFields.isEmpty() ? 0 : -1;
    layout.column(QStringLiteral("URUN")).caption = QStringLiteral("Ürün");
    // The sums the grouped grid shows; the bare side reads rows only.
    layout.column(QStringLiteral("ADET")).summaries[0].kind = SummarySum;
    layout.column(QStringLiteral("TUTAR")).summaries[0].kind = SummarySum;
    auto report = TNvrReportDesigner::CreateNewReport(8, QStringLiteral("Satışlar"), QString());
    report->setCnn(&db);
    report->SetReportSql(kSql);
    report->setKeyFields(keyFields);
    report->SaveGridDesign(layout);
    return report;
}

// Accepts the next filter dialog after setting its date range.
void acceptFilterDialog(const QDate& from, const QDate& to)
{
    // Polls every millisecond until a modal filter dialog is active, fills its first pair of
    // editors, accepts it and deletes itself; it is armed before the call that opens the dialog,
    // so it can fire inside the event loop the dialog runs.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, from, to] {
        // Any other modal widget, or none, casts to null and the timer keeps ticking.
        if (auto* dialog = qobject_cast<TFReportingToolFilter*>(QApplication::activeModalWidget())) {
            setFilterEditorValue(dialog->frmFilter1->firstEditor(0), from);
            setFilterEditorValue(dialog->frmFilter1->secondEditor(0), to);
            dialog->accept();
            poll->deleteLater();
        }
    });
    poll->start(1);
}

void tenThousand(TNovartaDB& db, const QString& file)
{
    fillSales(db, 10000);
    auto report = salesReport(db, QString());
    TfrmFilter filter;
    filter.PrepareFilter(report.get());
    // Empties the first filter editor before the first show; the bare timing beside it has no
    // WHERE.
    setFilterEditorValue(filter.firstEditor(0), QVariant());
    sqlite3* bare = bareOpen(file, file, QStringLiteral("SAME"));
    // ORDER BY GRUP matches the report's grouping on GRUP.
    const double bareAll = ms([&] { bareRun(bare, kSql.toUtf8() + " ORDER BY GRUP"); });

    TFReportingToolPreview* laser = nullptr;
    const double firstPage = ms([&] {
        laser = TFReportingToolPreview::ShowReport(report.get(), &filter, tnvrRTDynLaser, true);
        // Pages arrive while events run, so the timing ends only when the preview exists and has a
        // first page.
        while (!laser->reportPreview() || laser->reportPreview()->report()->pageCount() < 1)
            QApplication::processEvents();
    });
    benchRow("Raporla to page 1 of the laser report, 10,000 rows", firstPage, bareAll);
    // This timing starts where firstPage ended, so adding it gives the whole time from Raporla to
    // the last page counted.
    const double allPages = ms([&] {
                                while (laser->busy())
                                    QApplication::processEvents();
                            })
        + firstPage;
    std::printf("   every page counted after %.2f ms: %d pages\n", allPages, laser->reportPreview()->report()->pageCount());
    delete laser;

    TFReportingToolPreview* grid = nullptr;
    const double gridShown = ms([&] {
        grid = TFReportingToolPreview::ShowReport(report.get(), &filter, tnvrRTGrid, true);
        QApplication::processEvents();
    });
    benchRow("Raporla to the grid, 10,000 rows grouped with sums", gridShown, bareAll);
    // Armed before ARefreshExecute, whose dialog it then answers; the timed refilter thus includes
    // the dialog.
    acceptFilterDialog(QDate(2026, 3, 1), QDate(2026, 3, 31));
    const double refilter = ms([&] {
        grid->ARefreshExecute();
        QApplication::processEvents();
    });
    const double bareMonth = ms([&] {
        bareRun(bare,
                "SELECT * FROM (" + kSql.toUtf8() + ") T WHERE TARIH >= '2026-03-01' AND TARIH < '2026-04-01' ORDER BY GRUP");
    });
    benchRow("refilter to one month (dialog included)", refilter, bareMonth);
    std::printf("   rows after refilter: %d\n", grid->gridWidget()->model()->rowCount());
    delete grid;
    sqlite3_close(bare);
}

void million(TNovartaDB& db, const QString& file)
{
    fillSales(db, 1000000);
    auto report = salesReport(db, QStringLiteral("ID"));
    TfrmFilter filter;
    filter.PrepareFilter(report.get());
    setFilterEditorValue(filter.firstEditor(0), QVariant());
    // Baseline taken before the window exists, so the printed memory is what the window and its
    // grid hold.
    const qint64 before = residentBytes();
    TFReportingToolPreview* w = nullptr;
    const double first = ms([&] {
        w = TFReportingToolPreview::ShowReport(report.get(), &filter, tnvrRTGrid, true);
        QApplication::processEvents();
    });
    sqlite3* bare = bareOpen(file, file, QStringLiteral("SAME"));
    // The first screen is taken as 100 rows ordered by the key.
    const double bareFirst = ms([&] { bareRun(bare, kSql.toUtf8() + " ORDER BY ID LIMIT 100"); });
    benchRow("server-mode grid, 1,000,000 rows: window with first screen", first, bareFirst);
    grid::GridView* view = w->gridWidget()->view();
    view->setFocus();
    const double end = ms([&] {
        // Press and release are sent synchronously and the repaint draws the last screen inside
        // the timed block, so the figure includes fetching and drawing it.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(view, &down);
        QApplication::sendEvent(view, &up);
        view->viewport()->repaint();
    });
    // The last screen's rows, read by the key in reverse.
    const double bareLast = ms([&] { bareRun(bare, kSql.toUtf8() + " ORDER BY ID DESC LIMIT 100"); });
    benchRow("server-mode grid: Ctrl+End to the last screen drawn", end, bareLast);
    const double bareAll = ms([&] { bareRun(bare, kSql.toUtf8() + " ORDER BY ID"); });
    std::printf("   the bare engine reading all 1,000,000 rows, as a grid holding them would: %.2f ms\n", bareAll);
    // Adds one to the zero-based row for display.
    std::printf("   current row %d of %d\n", view->currentIndex().row() + 1, w->gridWidget()->model()->rowCount());
    std::printf("   rows known: %d, memory held by the window: %.1f MB\n", w->gridWidget()->model()->rowCount(),
                double(residentBytes() - before) / (1024.0 * 1024.0));
    delete w;
    sqlite3_close(bare);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    {
        // Each run has a library of its own in its own scope, since fillSales creates the SATIS
        // table on each call.
        ReportBenchLibrary library;
        tenThousand(library.local, library.company);
    }
    {
        ReportBenchLibrary library;
        million(library.local, library.company);
    }
    return 0;
}
