// A grouped report over 10,000 and 100,000 rows of 8 columns in 20 groups, A4, against the same rows
// laid out as a grouped table by the reportlab library (Debian's python3-reportlab) in one run: the
// first page painted after the rows arrive, all pages counted, the whole PDF and its bytes a page,
// the resident memory while page 1 is shown, and the longest pause of the window's event loop
// while the report is counted behind its first page. The PDF's processor time is printed beside its
// clock time: on a machine shared with builds the clock says more about the neighbours.
//
//   bench_report [rows...]          (defaults: 10000 100000)
//   bench_report --show ROWS        the report's window, to look at it
//   bench_report --pdf ROWS FILE    the report as PDF

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "forms/print/PageRenderer.h"
#include "forms/ui/print/PageView.h"
#include "platform/Environment.h"
#include "reporting/engine/Paginator.h"
#include "reporting/output/PdfOutput.h"
#include "reporting/ui/ReportPagePreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <ctime>
#include <malloc.h>

#include "ReportlabList.h"
#include "Resident.h"
#include "Timing.h"

using namespace reporting;

namespace {



// A band with only kind, name and height set; the caller adds objects and the rest.
Band band(BandKind kind, const QString& name, double height)
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    return b;
}

// Places a text object at the band's top, left and width giving its column; every band's objects
// are made here.
ReportObject text(const QString& name, double left, double width, double height, const QString& value, const QString& style,
                  int align = Qt::AlignLeft | Qt::AlignVCenter, const QString& format = {})
{
    ReportObject o;
    o.name = name;
    o.rect = QRectF(left, 0, width, height);
    o.text = value;
    o.style = style;
    o.align = align;
    o.format = format;
    return o;
}

// The grouped list as the generated layouts make it.
ReportDocument groupedList()
{
    // Each style copies the one before and changes one thing: Bold is Data in bold, Head is Bold
    // with a bottom frame line, Title is Bold at 14 points; reordering these copies changes what
    // each inherits.
    ReportDocument doc;
    NamedStyle data{"Data", {}};
    data.style.pointSize = 8;
    NamedStyle bold = data;
    bold.name = "Bold";
    bold.style.bold = true;
    NamedStyle head = bold;
    head.name = "Head";
    head.style.frameLines = print::FrameBottom;
    NamedStyle title = bold;
    title.name = "Title";
    title.style.pointSize = 14;
    doc.styles = {data, bold, head, title};
    ReportPageDef page;
    page.name = "Page1";
    // Printable width, split 70/30 between the title and the date in the page header and halved
    // for the page footer.
    const double w = page.printable().width();
    const QStringList fields{"NO", "GRUP", "ADI", "TARIH", "ADET", "FIYAT", "TUTAR", "ACIKLAMA"};
    const QStringList captions{"No", "Grup", "Adı", "Tarih", "Adet", "Fiyat", "Tutar", "Açıklama"};
    // Column widths laid left to right by x; they add up to 1900 and are not scaled to w.
    const QVector<double> widths{120, 200, 380, 200, 120, 200, 240, 440};
    constexpr int right = Qt::AlignRight | Qt::AlignVCenter;
    Band pageHeader = band(BandKind::PageHeader, "PageHeader1", 90);
    pageHeader.objects << text("Baslik", 0, w * 0.7, 80, "Satış Listesi", "Title") << text("Tarih", w * 0.7, w * 0.3, 80, "[Date] [Time]", "Data", right);
    Band columns = band(BandKind::Header, "Header1", 50);
    // Repeats the captions at the top of each page.
    columns.printOnEveryPage = true;
    Band group = band(BandKind::GroupHeader, "GroupHeader1", 55);
    // A new group header when GRUP changes, which groups correctly only because the query orders
    // rows by GRUP first.
    group.condition = "frDB.\"GRUP\"";
    group.objects << text("GMemo", 0, w, 55, "Grup : [frDB.\"GRUP\"]  ([COUNT(MasterData1)] satır)", "Bold");
    Band rows = band(BandKind::MasterData, "MasterData1", 42);
    rows.dataset = "frDB";
    Band groupFooter = band(BandKind::GroupFooter, "GroupFooter1", 50);
    Band summary = band(BandKind::ReportSummary, "ReportSummary1", 60);
    summary.objects << text("Listelenen", 0, 800, 60, "Listelenen [MasterData1.Dataset.RecordCount]", "Bold");
    double x = 0;
    for (int i = 0; i < fields.size(); ++i) {
        // NO, ADET, FIYAT and TUTAR are numbers and align right.
        const bool number = i == 0 || i == 4 || i == 5 || i == 6;
        const QString format = i == 5 || i == 6 ? "#,##0.00" : i == 3 ? "dd.MM.yyyy" : QString();
        columns.objects << text("H" + fields[i], x, widths[i], 50, captions[i], "Head", number ? right : Qt::AlignLeft | Qt::AlignVCenter);
        rows.objects << text("D" + fields[i], x, widths[i], 42, "[frDB.\"" + fields[i] + "\"]", "Data",
                             number ? right : Qt::AlignLeft | Qt::AlignVCenter, format);
        // Only ADET and TUTAR are summed, per group and for the whole report, at the column's own
        // x so the totals sit under it.
        if (i == 4 || i == 6) {
            const QString sum = "[SUM(<frDB.\"" + fields[i] + "\">,MasterData1)]";
            groupFooter.objects << text("F" + fields[i], x, widths[i], 50, sum, "Bold", right, i == 6 ? "#,##0.00" : QString());
            summary.objects << text("S" + fields[i], x, widths[i], 60, sum, "Bold", right, i == 6 ? "#,##0.00" : QString());
        }
        x += widths[i];
    }
    Band pageFooter = band(BandKind::PageFooter, "PageFooter1", 60);
    pageFooter.objects << text("Sayfa", w / 2, w / 2, 60, "Sayfa : [Page#]/[TotalPages#]", "Data", right);
    page.bands = {pageHeader, columns, group, rows, groupFooter, summary, pageFooter};
    doc.pages = {page};
    return doc;
}

// The rows are given by address under the name frDB, the name every field reference uses, so they
// must outlive the paginator.
std::unique_ptr<Paginator> reportOver(const ReportDataSource& rows)
{
    return std::make_unique<Paginator>(groupedList(), QHash<QString, const ReportDataSource*>{{"frDB", &rows}});
}

void paintFirstPage(Paginator& report)
{
    QImage image(794, 1123, QImage::Format_RGB32);  // A4 at 96 dots per inch
    image.fill(Qt::white);
    QPainter painter(&image);
    // Page 0 drawn into the whole image; the first-page timing in measure ends when this returns.
    print::renderPage(painter, report.page(0), 0, report, QRectF(0, 0, image.width(), image.height()));
}


// One row of the table main prints; sizes in bytes, times in milliseconds.
struct Figures {
    double firstPage = 0, counting = 0, pdf = 0, reportlab = 0;
    double pdfCpu = 0, reportlabCpu = 0;  // processor time: steadier than the clock on a shared machine
    int pages = 0, reportlabPages = 0;
    // rowsSize is what writeRows reports, printed as the rows' megabytes; residentAdded is what
    // the first page added beyond the open dataset, datasetAdded what the dataset itself added.
    qint64 pdfBytes = 0, reportlabBytes = 0, rowsSize = 0, residentAdded = 0, datasetAdded = 0;
    double longestPause = 0;
};

Figures measure(int rowCount)
{
    Figures f;
    QTemporaryDir dir;
    f.rowsSize = writeRows(dir.path(), rowCount);
    TNovartaDB db;
    db.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1/rows.sqlite").arg(dir.path()));
    // Hands freed heap back first, so the baseline is not inflated by memory the allocator still
    // held.
    malloc_trim(0);
    const qint64 before = residentBytes();
    db::DataSet data;
    data.setConnection(&db);
    data.setCommandText("SELECT NO, GRUP, ADI, TARIH, ADET, FIYAT, TUTAR, ACIKLAMA FROM SATIS ORDER BY GRUP, NO");
    data.open();
    const qint64 afterRows = residentBytes();
    const DataSetSource rows(data);
    {
        std::unique_ptr<Paginator> report;
        // Times building the paginator and painting page 1 only; counting the rest is timed apart
        // below.
        f.firstPage = ms([&] {
            report = reportOver(rows);
            paintFirstPage(*report);
        });
        f.residentAdded = residentBytes() - afterRows;
        f.datasetAdded = afterRows - before;
    }
    {
        // A fresh paginator, so counting gets nothing from the one that painted page 1.
        auto report = reportOver(rows);
        f.counting = ms([&] { report->countAll(); });
        f.pages = report->pageCount();
        const QString pdfPath = dir.path() + "/report.pdf";
        // Processor time of this process: std::clock ticks scaled to ms, so 250,000 ticks at
        // 1,000,000 a second make 250 ms.
        const std::clock_t cpu = std::clock();
        f.pdf = ms([&] {
            PdfOutput pdf(pdfPath);
            QString error;
            pdf.write(*report, &error);
        });
        f.pdfCpu = double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
        f.pdfBytes = QFileInfo(pdfPath).size();
    }
    {
        // The window counting the report behind its first page: the longest gap between two ticks
        // of a 1 ms timer is the longest the window could not answer.
        QElapsedTimer clock;
        clock.start();
        // last is taken before the window is built, so building and showing it count as the first
        // pause.
        qint64 last = clock.nsecsElapsed();
        ReportPagePreview window(reportOver(rows));
        window.resize(1000, 800);
        window.show();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            f.longestPause = std::max(f.longestPause, (now - last) / 1e6);
            last = now;
        });
        // With a 1 ms interval any gap much longer than that is time the loop spent in the
        // counting.
        tick.start(1);
        QEventLoop loop;
        QObject::connect(&window, &ReportPagePreview::finished, &loop, [&] {
            // The slice that finished the counting is a pause too.
            f.longestPause = std::max(f.longestPause, (clock.nsecsElapsed() - last) / 1e6);
            loop.quit();
        });
        // The loop runs only while the window reports busy, so a report already counted during
        // show does not leave it waiting.
        if (window.busy())
            loop.exec();
    }
    QFile script(dir.path() + "/reportlab_list.py");
    script.open(QIODevice::WriteOnly);
    script.write(kReportlab);
    script.close();
    QProcess python;
    // The script gets the rows file and the output path; its output is read by position as clock
    // seconds, pages and processor seconds separated by spaces, seconds times 1000 give ms, and
    // the later fields are trimmed of the line end.
    python.start("/usr/bin/python3", {script.fileName(), dir.path() + "/rows.csv", dir.path() + "/reportlab.pdf"});
    python.waitForFinished(-1);
    const QStringList answer = QString::fromUtf8(python.readAllStandardOutput()).split(' ');
    f.reportlab = answer.value(0).toDouble() * 1000;
    f.reportlabCpu = answer.value(2).trimmed().toDouble() * 1000;
    f.reportlabPages = answer.value(1).trimmed().toInt();
    f.reportlabBytes = QFileInfo(dir.path() + "/reportlab.pdf").size();
    // A zero or missing clock figure means the script did not run, so its error output is shown.
    if (f.reportlab <= 0)
        std::fprintf(stderr, "reportlab did not run: %s\n", python.readAllStandardError().constData());
    return f;
}

int showOrWrite(const QStringList& args)
{
    // In both modes the second argument is the row count; --pdf also takes the output file as the
    // third.
    const int rowCount = args.value(2).toInt();
    QTemporaryDir dir;
    writeRows(dir.path(), rowCount);
    TNovartaDB db;
    db.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1/rows.sqlite").arg(dir.path()));
    db::DataSet data;
    data.setConnection(&db);
    data.setCommandText("SELECT NO, GRUP, ADI, TARIH, ADET, FIYAT, TUTAR, ACIKLAMA FROM SATIS ORDER BY GRUP, NO");
    data.open();
    const DataSetSource rows(data);
    if (args.value(1) == "--pdf") {
        auto report = reportOver(rows);
        // Pages are counted first, as in measure, before the PDF is written and the page count
        // printed.
        report->countAll();
        PdfOutput pdf(args.value(3), "Satış Listesi");
        QString error;
        if (!pdf.write(*report, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("%d pages\n", report->pageCount());
        return 0;
    }
    ReportPagePreview window(reportOver(rows));
    window.setWindowTitle("Satış Listesi");
    window.resize(1200, 740);
    window.show();
    // Stays in the event loop until the window is closed.
    return qApp->exec();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Environment::install(Environment::fromSystem());
    const QStringList args = app.arguments();
    // --show and --pdf take over the run; any other arguments are row counts.
    if (args.value(1) == "--show" || args.value(1) == "--pdf")
        return showOrWrite(args);
    QList<int> sizes;
    // A non-numeric argument converts to 0 and is measured as zero rows.
    for (int i = 1; i < args.size(); ++i)
        sizes << args[i].toInt();
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    std::printf("%8s %10s %10s %7s %10s %10s %7s %9s %9s %9s %9s %9s\n", "rows", "page1 ms", "count ms", "pages", "pdf ms",
                "rl ms", "ratio", "B/page", "rl B/pg", "rows MB", "added MB", "pause ms");
    for (int rows : sizes) {
        const Figures f = measure(rows);
        // Ratios print 0 when reportlab gave no time, and bytes per page divide by at least 1 when
        // no pages were made.
        std::printf("%8d %10.1f %10.1f %7d %10.1f %10.1f %7.2f %9lld %9lld %9.1f %9.1f %9.1f\n", rows, f.firstPage, f.counting, f.pages,
                    f.pdf, f.reportlab, f.reportlab > 0 ? f.pdf / f.reportlab : 0.0, f.pdfBytes / std::max(1, f.pages),
                    f.reportlabBytes / std::max(1, f.reportlabPages), f.rowsSize / 1e6, f.residentAdded / 1e6, f.longestPause);
        std::printf("         (the dataset itself took %.1f MB resident for %.1f MB of values; reportlab made %d pages)\n",
                    f.datasetAdded / 1e6, f.rowsSize / 1e6, f.reportlabPages);
        std::printf("         (processor time of the PDF: %.1f ms, reportlab %.1f ms, ratio %.2f)\n", f.pdfCpu, f.reportlabCpu,
                    f.reportlabCpu > 0 ? f.pdfCpu / f.reportlabCpu : 0.0);
    }
    return 0;
}
