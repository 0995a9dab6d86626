// The page outputs besides the PDF, read back as text: the web page of positioned pages, the
// fixed-pitch text of the dot-matrix route and its raw print job, and the PDF sent by mail.

#include "OutputFixture.h"
#include "SmtpTestServer.h"
#include "reporting/output/HtmlPageOutput.h"
#include "reporting/output/MailOutput.h"
#include "reporting/output/TextPageOutput.h"
#include "session/mail/MailService.h"
#include "support/SessionFixture.h"
#include "text_printing/Iconv.h"
#include "text_printing/RecordingPrinter.h"
#include "text_printing/ReportMail.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

using namespace reporting;

namespace {

// Reads as UTF-8; a file that cannot be opened gives "<unreadable>", which no expected text
// contains.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<unreadable>");
}

// One page with texts placed where the fixed-pitch grid puts them: a column is 25.4 units (10 an
// inch), a line 42.33 units (6 an inch).
print::PageDocument smallPages()
{
    print::PageDocument doc;
    print::Page page;
    // Adds a text item 40 units high; flags carry the Qt alignment, and deferred marks a text
    // whose placeholder, here the total page count, is filled once all pages are known.
    auto text = [&page](double left, double top, double width, const QString& t, int flags = 0, bool deferred = false) {
        print::PageItem item;
        item.rect = QRectF(left, top, width, 40);
        item.text = t;
        item.flags = flags;
        item.deferred = deferred;
        page.items.append(item);
    };
    text(0, 0, 254, "Başlık");                                     // line 0, columns 0-9
    text(254, 0, 254, "Sağda", Qt::AlignRight);                    // line 0, columns 10-19, right
    text(0, 127, 127, "Uzun bir metin kesilir");                   // line 3, 5 columns
    text(508, 127, 508, "<b>&amp;</b>", Qt::AlignHCenter);        // line 3, columns 20-39, centred
    text(0, 254, 508, "Sayfa " + print::deferredKey(print::kTotalPagesKey), 0, true);  // line 6
    // A line item without text; the fixed-pitch text expected below shows no trace of it.
    print::PageItem line;
    line.kind = print::ItemKind::Line;
    line.rect = QRectF(0, 200, 1000, 0);
    page.items.append(line);
    // The same page goes in twice, so the deferred total resolves to 2 and each output repeats the
    // page.
    doc.pages << page << page;
    return doc;
}

}  // namespace

using PageFileOutputs = OutputFixture;

// The report must give one page div per page, an escaped title, the resolved page total on every
// page, the fixture's formatted total and A4 pages in millimetres; the small document then checks
// escaping and placement.
TEST_F(PageFileOutputs, TheWebPageHoldsEveryPagePositionedWithItsTextsEscaped)
{
    const QString path = env.path("rapor.html");
    HtmlPageOutput html(path, "Müşteri <Listesi>");
    QString error;
    ASSERT_TRUE(html.write(*paginator, &error)) << error.toStdString();
    const QString text = readText(path);
    EXPECT_EQ(text.count("<div class=\"page\""), paginator->pageCount());
    EXPECT_TRUE(text.contains("<title>Müşteri &lt;Listesi&gt;</title>"));
    EXPECT_TRUE(text.contains("  Çağrı Işıkçı Şükrü Öğün 120</div>"));
    EXPECT_TRUE(text.contains(QStringLiteral(">Sayfa %1/%1</div>").arg(paginator->pageCount())));
    EXPECT_TRUE(text.contains(">Toplam 10.890,00</div>"));
    EXPECT_TRUE(text.contains("width:210.00mm;height:297.00mm"));

    print::PageDocument small = smallPages();
    ASSERT_TRUE(HtmlPageOutput(path, {}).write(small, &error));
    const QString escaped = readText(path);
    // Item text is written as text, not markup: "<b>&amp;</b>" becomes
    // "&lt;b&gt;&amp;amp;&lt;/b&gt;", so no raw <b> may appear.
    EXPECT_TRUE(escaped.contains(">&lt;b&gt;&amp;amp;&lt;/b&gt;</div>"));
    EXPECT_FALSE(escaped.contains("<b>"));
    // 508 units become 50.80mm and 127 become 12.70mm, so a unit is a tenth of a millimetre.
    EXPECT_TRUE(escaped.contains("position:absolute;overflow:hidden;left:50.80mm;top:12.70mm;width:50.80mm;"))
        << escaped.toStdString();
}

TEST_F(PageFileOutputs, TheFixedPitchTextPutsEachTextAtItsLineAndColumn)
{
    print::PageDocument pages = smallPages();
    const QString path = env.path("rapor.txt");
    TextPageOutput output(path);
    QString error;
    ASSERT_TRUE(output.write(pages, &error)) << error.toStdString();
    // Traced through the grid: the five letters of Sağda right-aligned in columns 10-19 start at
    // column 15; the 5-column cell cuts the long text to "Uzun"; the 12 characters centred in
    // columns 20-39 start at 20 + (20 - 12) / 2 = 24; empty lines stay bare CRLF, the markup stays
    // literal and the page ends with a form feed.
    const QString page = QStringLiteral("Başlık").leftJustified(15) + "Sağda\r\n\r\n\r\n" + QStringLiteral("Uzun").leftJustified(24)
        + "<b>&amp;</b>\r\n\r\n\r\nSayfa 2\r\n\f";
    EXPECT_EQ(output.text(), page + page);
    EXPECT_EQ(readText(path), page + page);
}

TEST_F(PageFileOutputs, TheFixedPitchTextOfAReportKeepsItsRowsAndPages)
{
    TextPageOutput output;
    QString error;
    ASSERT_TRUE(output.write(*paginator, &error));
    // One form feed per page.
    EXPECT_EQ(output.text().count('\f'), paginator->pageCount());
    const QStringList lines = output.text().split("\r\n");
    EXPECT_TRUE(lines.contains("Müşteri Listesi") || output.text().contains("Müşteri Listesi"));
    // Each of the 120 rows must be a line of its own (number, two spaces, name), so no row is lost
    // or split.
    EXPECT_EQ(lines.filter(QRegularExpression("^\\s*\\d+  Çağrı Işıkçı Şükrü Öğün \\d+$")).size(), 120);
    EXPECT_TRUE(output.text().contains("Toplam 10.890,00"));
}

// The job must reach the recorded raw printer as the bytes toCp857 gives for the text, under the
// printer's name.
TEST_F(PageFileOutputs, TheTextGoesToTheRawPrinterInThePrintersCodePage)
{
    ScopedRecordingPrinter recording;
    QString error;
    ASSERT_TRUE(printTextPages("EPSON-LX", "Müşteri Listesi", "Şükrü Öğün\r\n\f", &error));
    ASSERT_EQ(recording.printer.jobs.size(), 1);
    EXPECT_EQ(recording.printer.jobs[0].printer, "EPSON-LX");
    EXPECT_EQ(recording.printer.jobs[0].data, toCp857("Şükrü Öğün\r\n\f"));

    // The next job fails to open its printer, which must return false and name the printer in the
    // error.
    recording.printer.nextStatus = RawPrintStatus::OpenPrinterFailed;
    EXPECT_FALSE(printTextPages("YOK", "x", "x", &error));
    EXPECT_EQ(error, "Yazıcıya gönderilemedi: YOK");
}

// Pairs an output's write call with the error prefix it must give for a folder that is not there.
struct UnwritableCase {
    const char* name;
    std::function<bool(print::PageSource&, const QString&, QString*)> write;
    const char* reason;
};

class PageFileOutputFailure : public OutputFixture, public ::testing::WithParamInterface<UnwritableCase> {};

// The error is the prefix followed by the exact path; an empty page document fails with its own
// message and creates no file.
TEST_P(PageFileOutputFailure, AFolderThatCannotBeWrittenIsSaidAndAStopLeavesNoFile)
{
    const QString missing = env.path("yok/klasor/rapor");
    QString error;
    EXPECT_FALSE(GetParam().write(*paginator, missing, &error));
    EXPECT_EQ(error, QString(GetParam().reason) + missing);

    print::PageDocument none;
    EXPECT_FALSE(GetParam().write(none, env.path("bos"), &error));
    EXPECT_EQ(error, "Rapor sayfası yok.");
    EXPECT_FALSE(QFile::exists(env.path("bos")));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, PageFileOutputFailure,
    ::testing::Values(UnwritableCase{"Html",
                                     [](print::PageSource& p, const QString& path, QString* e) {
                                         return HtmlPageOutput(path, {}).write(p, e);
                                     },
                                     "Web sayfası yazılamıyor: "},
                      UnwritableCase{"Text",
                                     [](print::PageSource& p, const QString& path, QString* e) {
                                         return TextPageOutput(path).write(p, e);
                                     },
                                     "Metin dosyası yazılamıyor: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageFileOutputs, AStoppedWebPageLeavesNoFile)
{
    const QString path = env.path("durdu.html");
    HtmlPageOutput html(path, {});
    // The callback returns false from page 1 on, which must end the write with "Durduruldu." and
    // leave no file behind.
    html.progress = [](int page) { return page < 1; };
    QString error;
    EXPECT_FALSE(html.write(*paginator, &error));
    EXPECT_EQ(error, "Durduruldu.");
    EXPECT_FALSE(QFile::exists(path));
}

// Against a local SMTP test server, the form runner stands in for the dialog and fills the
// recipient; the server must get one mail whose subject is the title and whose only attachment is
// the PDF named after it, byte for byte the file at mail.attachment().
TEST_F(PageFileOutputs, MailSendsThePdfThroughTheMailServer)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    SessionFixture s;
    configureMailFor(server);
    SetMailFormRunner([](const MailFormData& initial) -> std::optional<MailFormData> {
        MailFormData typed = initial;
        typed.to = QStringLiteral("sef@otel.example");
        return typed;
    });
    MailOutput mail(QStringLiteral("Günlük Satış"));
    QString error;
    ASSERT_TRUE(mail.write(*paginator, &error)) << error.toStdString() << s.dialogs.texts().join('|').toStdString();
    // Cleared so the runner set here does not apply to later tests.
    SetMailFormRunner({});

    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0]["subject"].toString(), QStringLiteral("Günlük Satış"));
    const QJsonArray files = mails[0]["attachments"].toArray();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0]["filename"].toString(), QStringLiteral("Günlük Satış.pdf"));
    const QByteArray pdf = QByteArray::fromBase64(files[0]["content"].toString().toLatin1());
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    QFile sent(mail.attachment());
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    EXPECT_EQ(sent.readAll(), pdf);
    EXPECT_TRUE(pdfText(mail.attachment()).contains("Çağrı Işıkçı Şükrü Öğün 120"));
}

// Without configureMailFor the write goes to the desktop mailer hook, which gets the subject and a
// PDF written to Temp under the title's name.
TEST_F(PageFileOutputs, WithoutAMailServerTheDesktopMailProgramGetsThePdf)
{
    SessionFixture s;
    QString subject, attached;
    bool starts = true;
    SetDesktopMailer([&](const QString& sub, const QString& file) {
        subject = sub;
        attached = file;
        return starts;
    });
    MailOutput mail(QStringLiteral("Kasa Raporu"));
    QString error;
    EXPECT_TRUE(mail.write(*paginator, &error)) << error.toStdString();
    EXPECT_EQ(subject, "Kasa Raporu");
    EXPECT_EQ(attached, s.env.path("Temp/Kasa Raporu.pdf"));
    EXPECT_TRUE(pdfText(attached).contains("Müşteri Listesi"));

    // The same hook now reports failure: the write must fail and a dialog text must end with the
    // file's path.
    starts = false;
    EXPECT_FALSE(mail.write(*paginator, &error));
    EXPECT_EQ(error, "Rapor e-posta ile gönderilemedi.");
    EXPECT_TRUE(s.dialogs.texts().value(0).endsWith(attached)) << s.dialogs.texts().join('|').toStdString();
    SetDesktopMailer({});
}
