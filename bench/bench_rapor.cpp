// novarta-rapor writing a grouped sales report of 100,000 rows (8 columns, 20 groups) into a PDF
// and into a workbook, as a scheduled job runs it (a process: start-up, login check, statement,
// layout, file), side by side in one run with the bare libraries on the same rows: the reportlab
// library laying the rows out as a grouped table on A4, and libxlsxwriter writing the same cells.
// The bare sides start with their rows in memory; ours starts from nothing, so the ratio includes
// the program's start and the read of the rows (printed apart).
//
//   bench_rapor [rows]          (default 100000)

#include "BareWorkbook.h"
#include "ReportlabList.h"
#include "Timing.h"
#include "data/dataset/DataSet.h"
#include "reporting/model/GridDesign.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/sql/ReportSql.h"
#include "tools/pos/DemoSetup.h"
#include "tools/pos/ToolProgram.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace reporting;

namespace {

const QString kTitle = QStringLiteral("Satış Listesi");

void addBenchReport(TNovartaDB& db)
{
    GridDesign grid;
    const char* fields[][2] = {{"NO", "No"},     {"GRUP", "Grup"},   {"ADI", "Adı"},     {"TARIH", "Tarih"},
                               {"ADET", "Adet"}, {"FIYAT", "Fiyat"}, {"TUTAR", "Tutar"}, {"ACIKLAMA", "Açıklama"}};
    for (const auto& f : fields) {
        GridDesignColumn& c = grid.column(QString::fromUtf8(f[0]));
        c.caption = QString::fromUtf8(f[1]);
        c.width = 90;
    }
    grid.column("GRUP").groupIndex = 0;
    grid.column("GRUP").visible = false;
    for (const char* sum : {"ADET", "TUTAR"})
        grid.column(sum).summaries = {GridSummarySlot{SummarySum, "#,##0.00"}, GridSummarySlot{SummarySum, "#,##0.00"},
                                      GridSummarySlot{SummaryNone, {}}};
    attachReportLibrary(db, kLocalLibrary);
    TNvrReportDesigner report;
    report.setCnn(&db);
    report.setReportId(QUuid::createUuid());
    report.setReportCaption(kTitle);
    report.SetReportSql("SELECT NO, GRUP, ADI, TARIH, ADET, FIYAT, TUTAR, ACIKLAMA FROM SATIS ORDER BY NO");
    report.GridDesignStream() = grid.save();
    report.Aktif_Modul = 8;
    report.setNew(true);
    report.SaveReport();
}

// The program as a job runs it; its wall-clock milliseconds, or -1 when it failed.
double raporMs(const QString& folder, const QString& output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double took = ms([&] {
        p.start(NOVARTA_RAPOR, {"--folder", folder, "--report", kTitle, "--output", output});
        p.waitForFinished(-1);
    });
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? took : -1;
}

double raporListMs(const QString& folder)
{
    QProcess p;
    return ms([&] {
        p.start(NOVARTA_RAPOR, {"--folder", folder, "--list"});
        p.waitForFinished(-1);
    });
}

int pdfPages(const QString& path)
{
    QProcess info;
    info.start("pdfinfo", {path});
    info.waitForFinished(-1);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

void sideBySide(const char* what, double ours, const char* bareName, double bare)
{
    std::printf("%-34s novarta-rapor %9.0f ms   %-22s %9.0f ms   ratio %5.1f\n", what, ours, bareName, bare,
                bare > 0 ? ours / bare : 0.0);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    installToolEnvironment(dir.path());
    const DemoReport demo = prepareDemoFolder(false);
    writeRows(dir.path(), rows, demo.databaseFile);
    TNovartaDB db;
    db.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + demo.databaseFile);
    addBenchReport(db);
    std::printf("%d rows, 8 columns, %d groups\n", rows, kGroups);

    const double startUp = raporListMs(dir.path());
    const double pdf = raporMs(dir.path(), dir.filePath("ours.pdf"));
    const double xlsx = raporMs(dir.path(), dir.filePath("ours.xlsx"));

    QFile script(dir.filePath("reportlab_list.py"));
    script.open(QIODevice::WriteOnly);
    script.write(kReportlab);
    script.close();
    QProcess python;
    python.start("/usr/bin/python3", {script.fileName(), dir.filePath("rows.csv"), dir.filePath("reportlab.pdf")});
    python.waitForFinished(-1);
    const QStringList answer = QString::fromUtf8(python.readAllStandardOutput()).split(' ');
    const double reportlab = answer.value(0).toDouble() * 1000;
    if (reportlab <= 0)
        std::fprintf(stderr, "reportlab did not run: %s\n", python.readAllStandardError().constData());

    db::DataSet list;
    list.setConnection(&db);
    list.setCommandText("SELECT NO, GRUP, ADI, TARIH, ADET, FIYAT, TUTAR, ACIKLAMA FROM SATIS ORDER BY NO");
    const double read = ms([&] { list.open(); });
    const double bareXlsx = bareLibraryMs(list, dir.filePath("bare.xlsx"));

    std::printf("start-up, login check and listing alone: %.0f ms; reading the rows into a dataset: %.0f ms\n", startUp, read);
    sideBySide("PDF of the grouped report", pdf, "reportlab", reportlab);
    sideBySide("workbook of the rows", xlsx, "bare libxlsxwriter", bareXlsx);
    std::printf("PDF %d pages, %lld bytes (reportlab %d pages, %lld bytes); workbook %lld bytes (bare %lld)\n",
                pdfPages(dir.filePath("ours.pdf")), QFileInfo(dir.filePath("ours.pdf")).size(), answer.value(1).trimmed().toInt(),
                QFileInfo(dir.filePath("reportlab.pdf")).size(),
                QFileInfo(dir.filePath("ours.xlsx")).size(), QFileInfo(dir.filePath("bare.xlsx")).size());
    return pdf < 0 || xlsx < 0 ? 1 : 0;
}
