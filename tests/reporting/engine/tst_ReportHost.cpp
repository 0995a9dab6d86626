// The designed-report host over datasets of a real SQLite database: a design saved and loaded back
// runs the same, the caller's texts, pictures and variables reach the report, and preview, printer
// and PDF each get the pages the recording output records; a design that cannot be read, a preview
// without a window and a refused job are reported, never taken for success.

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "reporting/engine/ReportHost.h"
#include "reporting/output/RecordingOutput.h"
#include "support/GuiApp.h"
#include "support/QtPrinters.h"
#include "support/RecordingSpooler.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>

using namespace reporting;

namespace {

// The fixture fills a fresh SQLite file with two orders (FIS) and three lines (SATIR) and binds
// them to the host as frDB and frDB2. It changes the host's design: Memo4 prints the table and the
// total of its lines, and Memo36 prints the page count. It also inserts a DetailData1 band at
// index 5 of the page's bands, joined to the orders by FISNO, and adds the SQLD variable.
class ReportHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("host.sqlite")));
        connection.execute("CREATE TABLE FIS (FISNO INT, MASA NVARCHAR(10))");
        connection.execute("CREATE TABLE SATIR (FISNO INT, URUN NVARCHAR(20), TUTAR FLOAT)");
        connection.execute("INSERT INTO FIS VALUES (1, 'Bahçe 1'), (2, 'Salon 4')");
        connection.execute("INSERT INTO SATIR VALUES (1, 'Çorba', 45), (1, 'Köfte', 120.5), (2, 'Çay', 15)");
        open(orders, "SELECT FISNO, MASA FROM FIS ORDER BY FISNO");
        // Sorting by URUN within FISNO prints order 1's lines as Çorba, then Köfte.
        open(lines, "SELECT FISNO, URUN, TUTAR FROM SATIR ORDER BY FISNO, URUN");
        host.bindDataSet("frDB", &orders);
        host.bindDataSet("frDB2", &lines);
        ReportDocument& doc = host.document();
        doc.findObject("Memo4")->text = "Masa [frDB.\"MASA\"] toplam [SUM(<frDB2.\"TUTAR\">,DetailData1)]";
        doc.findObject("Memo4")->format = "#,##0.00";
        doc.findObject("Memo36")->text = "Sayfa [Page#]/[TotalPages#]";
        Band detail;
        detail.kind = BandKind::DetailData;
        detail.name = "DetailData1";
        detail.height = 50;
        detail.dataset = "frDB2";
        detail.masterFields = "FISNO";
        detail.detailFields = "FISNO";
        ReportObject line;
        line.name = "Satir";
        line.rect = QRectF(100, 0, 1500, 50);
        line.text = "[frDB2.\"URUN\"]";
        detail.objects << line;
        doc.pages[0].bands.insert(5, detail);
        doc.variables << ReportVariable{"SQLD", "SELECT * FROM SATIR"};
    }

    void open(db::DataSet& set, const QString& sql)
    {
        set.setConnection(&connection);
        set.setCommandText(sql);
        set.open();
    }

    // Runs the host into a recording output and returns all its texts in print order. A failed run
    // flags the test with the error text.
    QStringList recorded(BandReportHost& from)
    {
        RecordingOutput out;
        QString error;
        EXPECT_TRUE(from.run(out, &error)) << error.toStdString();
        return out.allTexts();
    }

    TestEnvironment env;
    TNovartaDB connection;
    db::DataSet orders, lines;
    BandReportHost host;
};

TEST_F(ReportHostTest, TheBoundDatasetsMakeTheReport)
{
    const QStringList texts = recorded(host);
    // 45 + 120.5 = 165.5, printed with the "#,##0.00" mask. The expected text uses a comma as the
    // decimal separator.
    EXPECT_TRUE(texts.contains("Masa Bahçe 1 toplam 165,50")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Masa Salon 4 toplam 15,00"));
    // The detail line has to fall between its own order's row and the next order's row.
    const int soup = int(texts.indexOf("Çorba"));
    EXPECT_GT(soup, texts.indexOf("Masa Bahçe 1 toplam 165,50"));
    EXPECT_LT(soup, texts.indexOf("Masa Salon 4 toplam 15,00"));
    EXPECT_TRUE(texts.contains("Sayfa 1/1"));
}

TEST_F(ReportHostTest, ASavedDesignLoadsBackAndRunsTheSame)
{
    const QStringList before = recorded(host);
    const QString path = env.path("Adisyon.FR3");
    QString error;
    ASSERT_TRUE(host.saveDesign(path, &error)) << error.toStdString();

    BandReportHost again;
    again.bindDataSet("frDB", &orders);
    again.bindDataSet("frDB2", &lines);
    // The fresh host is bound to the same datasets before loading, so only the design differs from
    // the first run.
    ASSERT_TRUE(again.loadDesign(path, &error)) << error.toStdString();
    EXPECT_EQ(recorded(again), before);
    // The expected title matches the file name without its extension.
    EXPECT_EQ(again.title(), "Adisyon");
    EXPECT_EQ(again.variable("SQLD"), std::optional<QString>("SELECT * FROM SATIR"));
    // A variable the design never defined gives nullopt, not an empty string.
    EXPECT_EQ(again.variable("MFIELD"), std::nullopt);
}

TEST_F(ReportHostTest, DesignsThatCannotBeReadAreRefusedAndTheOldOneStays)
{
    struct Case {
        const char* name;
        QByteArray bytes;  // empty: no file at all
        QString error;
    };
    const Case cases[] = {
        {"missing file", {}, "açılamadı"},
        {"foreign engine", "<?xml version=\"1.0\"?><TfrxReport Version=\"5.0\"/>", ""},
        {"newer version", "<report version=\"2\"/>", ""},
        {"not XML", "PK\x03\x04 binary", ""},
    };
    const QStringList before = recorded(host);
    for (const Case& c : cases) {
        const QString path = env.path(QStringLiteral("%1.FR3").arg(c.name));
        // An empty byte array writes no file, so that case loads a path that does not exist.
        if (!c.bytes.isEmpty()) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(c.bytes);
        }
        QString error;
        EXPECT_FALSE(host.loadDesign(path, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        // Every string contains the empty string, so for three cases only a non-empty error is
        // required.
        EXPECT_TRUE(error.contains(c.error)) << c.name << ": " << error.toStdString();
    }
    // Unchanged output shows that each failed load left the design in place.
    EXPECT_EQ(recorded(host), before);
    QString error;
    // The folder does not exist, so the save fails.
    EXPECT_FALSE(host.saveDesign(env.path("yok/klasor/x.FR3"), &error));
    EXPECT_TRUE(error.contains("yazılamadı")) << error.toStdString();
}

TEST_F(ReportHostTest, TheCallersTextsPicturesAndValuesReachTheReport)
{
    EXPECT_TRUE(host.hasObject("Unvan1"));
    EXPECT_FALSE(host.hasObject("Unvan2"));
    EXPECT_TRUE(host.setObjectText("Unvan1", "Otel Çınar"));
    EXPECT_FALSE(host.setObjectText("Unvan2", "yok"));
    host.document().findObject("Kosullar")->text = "[ReportFilterText]";
    host.setValue("ReportFilterText", "Tarih: 01.12.2026");
    const QStringList texts = recorded(host);
    EXPECT_TRUE(texts.contains("Otel Çınar"));
    EXPECT_TRUE(texts.contains("Tarih: 01.12.2026"));

    ReportObject logo;
    logo.kind = ObjectKind::Picture;
    logo.name = "Logo";
    logo.rect = QRectF(1500, 0, 300, 150);
    host.document().findBand("ReportTitle1")->objects << logo;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(env.path("LOGO.JPG"), "JPG"));
    // A missing file and a text object are both refused; only the picture object takes the image,
    // giving exactly one image item on page 1.
    EXPECT_FALSE(host.setObjectPicture("Logo", env.path("YOK.JPG")));
    EXPECT_FALSE(host.setObjectPicture("Unvan1", env.path("LOGO.JPG")));  // a text, not a picture
    ASSERT_TRUE(host.setObjectPicture("Logo", env.path("LOGO.JPG")));
    RecordingOutput out;
    QString error;
    ASSERT_TRUE(host.run(out, &error));
    int images = 0;
    for (const RecordedItem& item : out.pages[0])
        images += item.kind == print::ItemKind::Image;
    EXPECT_EQ(images, 1);
}

TEST_F(ReportHostTest, PreviewPrinterAndPdfGetTheSamePages)
{
    const QStringList expected = recorded(host);

    QString error;
    // Without a showPreview callback, preview fails and explains why.
    EXPECT_FALSE(host.preview(&error));  // no window given
    EXPECT_FALSE(error.isEmpty());
    QStringList shown;
    QString shownTitle;
    // The callback takes ownership of the paginator and counts it itself before recording, as
    // record does in the paginator tests.
    host.showPreview = [&](std::unique_ptr<Paginator> report, const QString& title) {
        report->countAll();
        RecordingOutput out;
        out.write(*report, nullptr);
        shown = out.allTexts();
        shownTitle = title;
    };
    ASSERT_TRUE(host.preview(&error));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shownTitle, "Rapor");

    // The spooler captures jobs in place of a real printer. The first print names MUHASEBE before
    // any chooser is set. The second passes no printer and asks the chooser once, which picks
    // LAZER.
    RecordingSpooler spooler;
    ASSERT_TRUE(host.print({"MUHASEBE"}, &error)) << error.toStdString();
    int asked = 0;
    host.choosePrinter = [&](print::PrintJob& job, int) {
        ++asked;
        job.printer = "LAZER";
        return true;
    };
    ASSERT_TRUE(host.print({}, &error)) << error.toStdString();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(spooler.jobs.size(), 2);
    EXPECT_EQ(spooler.jobs[0].job.printer, "MUHASEBE");
    EXPECT_EQ(spooler.jobs[1].job.printer, "LAZER");
    EXPECT_EQ(spooler.jobs[1].job.title, "Rapor");
    // An unknown printer name is refused with this exact message.
    EXPECT_FALSE(host.print({"YOK"}, &error));
    EXPECT_EQ(error, "Yazıcı bulunamadı: YOK");

    const QString pdf = env.path("adisyon.pdf");
    ASSERT_TRUE(host.exportTo(print::ReportFileKind::Pdf, pdf, &error)) << error.toStdString();
    QProcess reader;
    reader.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    for (const QString& t : {QString("Masa Bahçe 1 toplam 165,50"), QString("Köfte"), QString("Sayfa 1/1")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << " in\n" << text.toStdString();
}

TEST(ReportHostInstall, NoHostUntilAProgramInstallsOne)
{
    EXPECT_EQ(print::DesignedReportHost::installed(), nullptr);
    BandReportHost host;
    print::DesignedReportHost::install(&host);
    EXPECT_EQ(print::DesignedReportHost::installed(), &host);
    // The install is reset to nullptr so later tests do not find a pointer to this destroyed local
    // host.
    print::DesignedReportHost::install(nullptr);
}

}  // namespace
