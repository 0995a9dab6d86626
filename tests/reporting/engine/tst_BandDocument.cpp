// The band document's XML: everything a design holds comes back from a round trip, elements of a
// newer program survive it unchanged, and files that are not ours or are of a newer major version
// are refused with a message. The built-in layout carries the names hosts fill.

#include "reporting/engine/BandDocument.h"
#include "support/GuiApp.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

using namespace reporting;

namespace {

// Starts from the built-in layout and adds one of each part the format must carry. These include a
// child band linked from the data band, a check box, a line, picture bytes, marked-up text, a
// group condition, variables and a script.
ReportDocument sample()
{
    ReportDocument doc = builtInLayout();
    Band& data = *doc.findBand("MasterData1");
    data.evenColor = QColor(0xEE, 0xEE, 0xFF);
    data.child = QStringLiteral("Child1");
    data.stretch = true;
    Band child;
    child.kind = BandKind::Child;
    child.name = QStringLiteral("Child1");
    child.height = 40;
    ReportObject box;
    box.kind = ObjectKind::CheckBox;
    box.name = QStringLiteral("Aktif");
    box.rect = QRectF(10, 5, 30, 30);
    box.text = QStringLiteral("<frDB.\"AKTIF\"> = 1");
    ReportObject line;
    line.kind = ObjectKind::Line;
    line.name = QStringLiteral("Cizgi");
    line.rect = QRectF(0, 39, 1900, 0);
    ReportObject picture;
    picture.kind = ObjectKind::Picture;
    picture.name = QStringLiteral("Logo");
    picture.picture = QByteArray("\x89PNG\r\n\x1a\n-not-really", 19);
    child.objects = {box, line, picture};
    // Inserted at index 5 of the page's bands, which the round trip test uses to find the picture
    // again.
    doc.pages[0].bands.insert(5, child);
    // The ampersand and the "<b>" tags must be escaped in the XML and come back as plain text.
    doc.findObject("GMemo")->text = QStringLiteral("Grup : [frDB.\"GRUP\"] & <b>ş</b>");
    doc.findBand("GroupHeader1")->condition = QStringLiteral("frDB.\"GRUP\"");
    doc.findBand("GroupHeader1")->startNewPage = true;
    doc.variables = {{"SQLD", "SELECT * FROM HAREKET WHERE FISNO = :FISNO"}, {"Kdv", "0.18"}};
    doc.scripts = {QStringLiteral("procedure Memo1OnBeforePrint(Sender: TfrxComponent); begin end;")};
    return doc;
}

TEST(BandDocumentXml, ARoundTripKeepsTheDesign)
{
    TestEnvironment env;
    const ReportDocument doc = sample();
    // One document is written and read back. If the read fails, the test stops with the reader's
    // error message.
    const QByteArray xml = writeReportXml(doc);
    QString error;
    const auto back = readReportXml(xml, &error);
    ASSERT_TRUE(back) << error.toStdString();
    // Written again, the document is the same text: nothing was lost or changed on the way.
    EXPECT_EQ(writeReportXml(*back), xml);
    EXPECT_EQ(back->pages[0].bands.size(), doc.pages[0].bands.size());
    EXPECT_EQ(back->findObject("GMemo")->text, "Grup : [frDB.\"GRUP\"] & <b>ş</b>");
    // The child band sits at index 5, and the picture is its third object.
    EXPECT_EQ(back->findObject("Logo")->picture, doc.pages[0].bands[5].objects[2].picture);
    // The highlight on Memo4 comes from the built-in layout itself, not from sample().
    EXPECT_EQ(back->findObject("Memo4")->highlights.value(0).condition, "<Line#> mod 2");
    EXPECT_TRUE(back->findBand("GroupHeader1")->startNewPage);
    EXPECT_EQ(back->findBand("MasterData1")->evenColor, QColor(0xEE, 0xEE, 0xFF));
    // The variable was stored as "SQLD" and is found as "sqld", so lookup ignores case.
    EXPECT_EQ(back->variable("sqld").value_or(""), "SELECT * FROM HAREKET WHERE FISNO = :FISNO");
    EXPECT_EQ(back->scripts, doc.scripts);
    EXPECT_EQ(back->style("Title")->pointSize, doc.style("Title")->pointSize);
}

TEST(BandDocumentXml, ElementsOfANewerProgramSurvive)
{
    TestEnvironment env;
    // Unknown elements sit at report, page, band and object level, so each level must keep what it
    // cannot read.
    const QByteArray xml = R"(<?xml version="1.0"?>
<report version="1.3">
 <barcode name="B1" kind="ean13"><value>869</value></barcode>
 <page name="Page1" width="2100" height="2970">
  <band kind="MasterData" name="MasterData1" height="50" dataset="frDB">
   <text name="Memo1" left="0" top="0" width="100" height="50"><value>[frDB."A"]</value><shadow depth="3"/></text>
   <gauge name="G1" max="10"/>
  </band>
  <watermark text="TASLAK"/>
 </page>
</report>)";
    QString error;
    auto doc = readReportXml(xml, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    const QString written = QString::fromUtf8(writeReportXml(*doc));
    // Each unknown element must appear in the output text exactly as it was read, attributes and
    // children included.
    for (const char* kept : {"<barcode name=\"B1\" kind=\"ean13\"><value>869</value></barcode>", "<shadow depth=\"3\"/>",
                             "<gauge name=\"G1\" max=\"10\"/>", "<watermark text=\"TASLAK\"/>"})
        EXPECT_TRUE(written.contains(QString::fromUtf8(kept))) << kept << "\n" << written.toStdString();
    // The known object beside the unknown ones is still read normally.
    EXPECT_EQ(doc->findObject("Memo1")->text, "[frDB.\"A\"]");
}

// name names the generated test, and says is a piece of text the error message must contain.
struct RefusedCase {
    const char* name;
    QByteArray xml;
    const char* says;
};

class BandDocumentRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(BandDocumentRefused, WithAMessageAndNoDocument)
{
    TestEnvironment env;
    QString error;
    // A refused file gives no document and fills the error text.
    EXPECT_FALSE(readReportXml(GetParam().xml, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().says))) << error.toStdString();
}

// The four cases cover a foreign root element, a newer major version, bytes that are not XML and
// XML cut off mid-element.
INSTANTIATE_TEST_SUITE_P(
    Files, BandDocumentRefused,
    ::testing::Values(RefusedCase{"ForeignEngine", R"(<?xml version="1.0"?><TfrxReport Version="5.1"><TfrxReportPage/></TfrxReport>)",
                                  "rapor tasarımı değil (TfrxReport)"},
                      RefusedCase{"NewerMajor", R"(<report version="2"><page/></report>)", "daha yeni bir sürümüyle"},
                      RefusedCase{"NotXml", "FRF\x01\x02binary", "okunamadı"},
                      RefusedCase{"Truncated", R"(<report version="1"><page name="P"><band kind="Header")", "okunamadı"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuiltInLayout, HasTheNamedBandsObjectsAndStyles)
{
    TestEnvironment env;
    // Built fresh on each call, so the names checked here are the ones a host can rely on filling.
    ReportDocument doc = builtInLayout();
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_EQ(doc.pages[0].name, "Page1");
    EXPECT_EQ(doc.pages[0].size, QSizeF(2100, 2970));
    EXPECT_EQ(doc.pages[0].margins, QMarginsF(100, 100, 100, 100));
    for (const char* band : {"ReportTitle1", "PageHeader1", "Header1", "MasterData1", "Footer1", "GroupHeader1", "GroupFooter1",
                             "PageFooter1"})
        EXPECT_TRUE(doc.findBand(band)) << band;
    for (const char* object : {"Memo1", "Unvan1", "Kosullar", "Memo4", "Memo3", "GMemo", "Memo2", "Memo36", "Yetkili", "Memo34", "Memo5"})
        EXPECT_TRUE(doc.findObject(object)) << object;
    EXPECT_EQ(doc.findObject("Memo1")->text, "Report");
    EXPECT_EQ(doc.findObject("Memo36")->text, " [Page#]");
    EXPECT_EQ(doc.findBand("MasterData1")->dataset, "frDB");
    EXPECT_TRUE(doc.style("Title")->bold);
    EXPECT_EQ(doc.style("Header line")->frameLines, print::FrameBottom);
}

}  // namespace

// Edits made through pointers returned by findObject and findBand change only the copy. The
// original still writes the same XML as before.
TEST(BandDocumentCopies, AChangeThroughALookupLeavesACopyAsItWas)
{
    const ReportDocument original = builtInLayout();
    ReportDocument changed = original;
    const QByteArray before = writeReportXml(original);
    changed.findObject("Memo36")->text = QStringLiteral("changed");
    changed.findBand("GroupHeader1")->height = 999;
    EXPECT_EQ(writeReportXml(original), before);
    EXPECT_EQ(changed.findObject("Memo36")->text, "changed");
    EXPECT_EQ(changed.findBand("GroupHeader1")->height, 999);
    // Unknown names give null pointers instead of throwing.
    EXPECT_EQ(changed.findObject("NoSuchObject"), nullptr);
    EXPECT_EQ(changed.findBand("NoSuchBand"), nullptr);
}
