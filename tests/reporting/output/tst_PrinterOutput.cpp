// A report on paper: the job the spooler receives is one PDF of the pages the recording output
// records (read back with pdftotext), for the printer named or chosen, with its copies and page
// range; a printer that is not there, no printer at all, a cancelled print dialog and a stopped
// job queue nothing. Through a private CUPS scheduler the job reaches a socket device as PDF.

#include "OutputFixture.h"
#include "reporting/output/PrinterOutput.h"
#include "reporting/output/RecordingOutput.h"
#include "support/PrivateCups.h"
#include "support/RecordingSpooler.h"

#include <QFile>

using namespace reporting;

namespace {

class PrinterOutputTest : public OutputFixture {
protected:
    // The job's PDF in a file, for the outside readers.
    QString jobFile(const QByteArray& pdf, const QString& name = "job.pdf")
    {
        QFile file(env.path(name));
        file.open(QIODevice::WriteOnly);
        file.write(pdf);
        return file.fileName();
    }

    // Reads the number after "Pages:" in pdfinfo's report (at + 6 skips those six characters); -1
    // when the line is missing, so a page-count check cannot match by chance.
    static int pdfPages(const QString& path)
    {
        const QString info = runTool("pdfinfo", {path});
        const int at = int(info.indexOf("Pages:"));
        return at < 0 ? -1 : info.mid(at + 6).section('\n', 0, 0).trimmed().toInt();
    }

    // The first and the last text of each page, as the paper shows them.
    QStringList recordedEnds(int first, int last)
    {
        // Writes the report again through RecordingOutput to learn what each page shows; the job's
        // PDF must contain each printed page's first and last text, so each page needs at least
        // one text.
        RecordingOutput recorded;
        QString error;
        EXPECT_TRUE(recorded.write(*paginator, &error));
        QStringList ends;
        for (int p = first; p <= last; ++p)
            ends << recorded.textsOf(p).first() << recorded.textsOf(p).last();
        return ends;
    }

    // Jobs that PrinterOutput hands over during a test are read from its jobs list.
    RecordingSpooler spooler;
};

struct JobCase {
    const char* name;
    QString printer;  // empty: the default one
    int copies;
    int first, last;  // pages, 0-based; last -1: to the end
    QString expectedPrinter;
};

// Shows only the case name when gtest prints a parameter, instead of the struct's bytes.
void PrintTo(const JobCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrinterJobs : public PrinterOutputTest, public ::testing::WithParamInterface<JobCase> {};

// Copies below one are expected as one.
TEST_P(PrinterJobs, TheJobCarriesThePagesOfTheReport)
{
    const JobCase& c = GetParam();
    const int pages = paginator->pageCount();
    ASSERT_GE(pages, 3);
    PrinterOutput printer({c.printer, "Müşteri Listesi", c.copies, c.first, c.last});
    QString error;
    ASSERT_TRUE(printer.write(*paginator, &error)) << error.toStdString();
    ASSERT_EQ(spooler.jobs.size(), 1);
    const RecordingSpooler::Job& job = spooler.jobs[0];
    EXPECT_EQ(job.job.printer, c.expectedPrinter);
    EXPECT_EQ(job.job.copies, std::max(1, c.copies));
    EXPECT_EQ(job.job.title, "Müşteri Listesi");
    EXPECT_TRUE(job.pdf.startsWith("%PDF-"));

    const QString path = jobFile(job.pdf);
    // A last of -1 means the final page, so on an N-page report first 1 and last -1 give N - 1
    // pages in the PDF.
    const int last = c.last < 0 ? pages - 1 : c.last;
    ASSERT_EQ(pdfPages(path), last - c.first + 1);
    // The reader puts its own spaces between words.
    const QString text = pdfText(path);
    for (const QString& expected : recordedEnds(c.first, last))
        EXPECT_TRUE(text.simplified().contains(expected.simplified())) << expected.toStdString() << " missing from\n"
                                                                        << text.toStdString();
    const QStringList pageTexts = text.split('\f', Qt::SkipEmptyParts);
    // The first PDF page must show the page number of the first printed page over the whole
    // report's total.
    EXPECT_TRUE(pageTexts.value(0).contains(QStringLiteral("Sayfa %1/%2").arg(c.first + 1).arg(pages)));
}

// An empty name must fall to the spooler's default, LAZER; the page-range cases rely on the three
// pages asserted above.
const JobCase kJobs[] = {
    {"NamedPrinter", "MUHASEBE", 1, 0, -1, "MUHASEBE"},
    {"DefaultPrinterWhenNoneIsNamedOrAsked", "", 1, 0, -1, "LAZER"},
    {"TwoCopies", "LAZER", 2, 0, -1, "LAZER"},
    {"NoCopiesIsOne", "LAZER", 0, 0, -1, "LAZER"},
    {"PagesTwoToTheEnd", "LAZER", 1, 1, -1, "LAZER"},
    {"OnlyTheSecondPage", "LAZER", 1, 1, 1, "LAZER"},
};

INSTANTIATE_TEST_SUITE_P(Jobs, PrinterJobs, ::testing::ValuesIn(kJobs), [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterOutputTest, NothingIsQueuedWhenThePrinterCannotTakeTheJob)
{
    struct Case {
        const char* name;
        QString printer;
        QString defaultPrinter;
        int first;
        QString error;
    };
    // Each case must return false with its own message: a name the spooler does not know, no name
    // and no default, and a first page past the end.
    const Case cases[] = {
        {"unknown printer", "YOK", "LAZER", 0, "Yazıcı bulunamadı: YOK"},
        {"no printer at all", "", "", 0, "Tanımlı bir yazıcı yok."},
        {"pages past the end", "LAZER", "LAZER", 99, "Yazdırılacak sayfa yok."},
    };
    for (const Case& c : cases) {
        // Set for each case so the "no printer at all" case has no default to fall back to.
        spooler.defaultName = c.defaultPrinter;
        PrinterOutput printer({c.printer, "Rapor", 1, c.first, -1});
        QString error;
        EXPECT_FALSE(printer.write(*paginator, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    // Checked once after the loop: none of the three cases queued anything.
    EXPECT_TRUE(spooler.jobs.isEmpty());
}

// Without a named printer choosePrinter is asked once with the report's page count and may change
// printer and copies; a named printer skips it unless the sixth field is true, which asks with the
// name preselected.
TEST_F(PrinterOutputTest, ThePrintDialogIsAskedWithoutANamedPrinterOrWhenTheJobAsks)
{
    int asked = 0;
    int pagesSeen = 0;
    PrinterOutput chosen;
    chosen.choosePrinter = [&](print::PrintJob& job, int pageCount) {
        ++asked;
        pagesSeen = pageCount;
        job.printer = "MUHASEBE";
        job.copies = 3;
        return true;
    };
    QString error;
    ASSERT_TRUE(chosen.write(*paginator, &error)) << error.toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(pagesSeen, paginator->pageCount());
    ASSERT_EQ(spooler.jobs.size(), 1);
    EXPECT_EQ(spooler.jobs[0].job.printer, "MUHASEBE");
    EXPECT_EQ(spooler.jobs[0].job.copies, 3);

    PrinterOutput named({"LAZER"});
    named.choosePrinter = chosen.choosePrinter;
    ASSERT_TRUE(named.write(*paginator, &error));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(spooler.jobs.size(), 2);

    QString preselected;
    PrinterOutput always({"LAZER", "Rapor", 1, 0, -1, true});
    always.choosePrinter = [&](print::PrintJob& job, int) {
        ++asked;
        preselected = job.printer;
        return true;
    };
    ASSERT_TRUE(always.write(*paginator, &error));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(preselected, "LAZER");
    EXPECT_EQ(spooler.jobs.size(), 3);

    PrinterOutput cancelled;
    cancelled.choosePrinter = [](print::PrintJob&, int) { return false; };
    // Preset so the test shows that a cancel clears the error instead of leaving it as it was.
    error = "önceki";
    EXPECT_FALSE(cancelled.write(*paginator, &error));
    EXPECT_TRUE(cancelled.cancelled());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(spooler.jobs.size(), 3);
}

// The callback returns false from page 2 on; the write must report "Durduruldu." and hand no job
// to the spooler.
TEST_F(PrinterOutputTest, AStoppedJobIsNotHandedOver)
{
    PrinterOutput printer({"LAZER"});
    printer.progress = [](int page) { return page < 2; };
    QString error;
    EXPECT_FALSE(printer.write(*paginator, &error));
    EXPECT_EQ(error, "Durduruldu.");
    EXPECT_TRUE(spooler.jobs.isEmpty());
}

// ---- a real scheduler

class PrinterOutputCups : public PrivateCupsQueueTest {
protected:
    // Folder for the PDF the device receives.
    TestEnvironment env;
};

// A 60-row report printed to the scheduler's RAPOR queue must reach the device as PDF showing the
// title, the last row and the page total.
TEST_F(PrinterOutputCups, TheReportReachesTheQueuesDeviceAsPdf)
{
    EXPECT_TRUE(print::CupsSpooler().printerNames().contains("RAPOR"));

    QVector<QVariantList> data;
    for (int i = 1; i <= 60; ++i)
        data << QVariantList{i, QStringLiteral("Gülşen Ödemiş %1").arg(i)};
    const TableSource rows({"NO", "ADI"}, data);
    ReportDocument doc = builtInLayout();
    doc.findObject("Memo1")->text = QStringLiteral("Yazıcı Sınaması");
    doc.findObject("Memo4")->text = QStringLiteral("[frDB.\"NO\"] [frDB.\"ADI\"]");
    doc.findObject("Memo36")->text = QStringLiteral("Sayfa [Page#]/[TotalPages#]");
    Paginator report(doc, {{"frDB", &rows}});
    report.countAll();

    PrinterOutput printer({"RAPOR", "Yazıcı Sınaması"});
    QString error;
    ASSERT_TRUE(printer.write(report, &error)) << error.toStdString();
    const QByteArray received = device.receive(60000);
    ASSERT_TRUE(received.startsWith("%PDF-")) << received.left(200).toStdString();
    QFile file(env.path("device.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(received);
    file.close();
    const QString text = pdfText(file.fileName());
    EXPECT_TRUE(text.contains("Yazıcı Sınaması")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("Gülşen Ödemiş 60"));
    EXPECT_TRUE(text.contains(QStringLiteral("Sayfa %1/%1").arg(report.pageCount())));
}

// A queue the scheduler lacks must give the same message as the recording spooler's unknown
// printer.
TEST_F(PrinterOutputCups, AQueueThatIsNotThereIsNamed)
{
    const TableSource rows({"NO"}, {{1}});
    Paginator report(builtInLayout(), {{"frDB", &rows}});
    report.countAll();
    PrinterOutput printer({"OLMAYAN"});
    QString error;
    EXPECT_FALSE(printer.write(report, &error));
    EXPECT_EQ(error, "Yazıcı bulunamadı: OLMAYAN");
}

}  // namespace
