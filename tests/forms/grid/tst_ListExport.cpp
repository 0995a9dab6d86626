// Lists written to text, HTML and XML files and to clipboard text, from a real dataset.

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "forms/grid/ListExport.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace grid;

namespace {

// The rows hold characters that each format must handle: an ampersand, angle brackets, double
// quotes, a tab and a newline. The second row also has null amount and date.
class ListExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("company.sqlite")));
        connection.execute(
            "CREATE TABLE GARSON (GARSONID INTEGER PRIMARY KEY, GADI NVARCHAR(25), GSIFRE NVARCHAR(50), "
            "TUTAR FLOAT, GIRIS DATETIME, NOTU NVARCHAR(50))");
        connection.execute(
            "INSERT INTO GARSON VALUES (1, 'Ali & <Veli>', 'gizli', 12.5, '2026-03-01 08:30:00', 'a\tb'), "
            "(2, 'Şükrü \"Usta\"', 'gizli2', NULL, NULL, 'x\ny')");
        list.setConnection(&connection);
        list.eTableName = "GARSON";
        // Ordering by GARSONID keeps the exported rows in id order.
        list.eOrder = "GARSONID";
        list.open();
        // The layout order differs from the table's. NOTU is hidden, GSIFRE is visible, and YOK
        // names a field the table does not have.
        layout.columns = {{"GADI", "Garson Adı", 100, true}, {"GARSONID", "No", 40, true}, {"GSIFRE", "Şifre", 50, true},
                          {"NOTU", "Not", 80, false},        {"TUTAR", "Tutar", 60, true}, {"GIRIS", "Giriş", 90, true},
                          {"YOK", "Missing", 50, true}};
    }

    TestEnvironment env;
    ScriptedDialogs dialogs;
    TNovartaDB connection;
    TDDSet list;
    GridLayout layout;
};

}  // namespace

// Hidden NOTU is left out, and so is GSIFRE although it is marked visible. YOK is still listed
// here; it drops out only when the export finds no such field in the dataset.
TEST_F(ListExportTest, ColumnsAreTheVisibleOnesInLayoutOrderWithoutSecrets)
{
    EXPECT_EQ(exportColumnsOf(layout),
              (QVector<ExportColumn>{
                  {"GADI", "Garson Adı"}, {"GARSONID", "No"}, {"TUTAR", "Tutar"}, {"GIRIS", "Giriş"}, {"YOK", "Missing"}}));
}

// A header line comes first, then one line per row, each ended by CRLF. There is no YOK column.
// Values are display texts, with a decimal comma and a dd.MM.yyyy hh:mm:ss date, and nulls become
// empty cells.
TEST_F(ListExportTest, TextFileIsTabSeparatedWithHeadersAndDisplayedValues)
{
    const QString path = env.path("liste.txt");
    ASSERT_TRUE(ExportListToText(path, list, exportColumnsOf(layout)));
    EXPECT_EQ(readTextFile(path),
              "Garson Adı\tNo\tTutar\tGiriş\r\n"
              "Ali & <Veli>\t1\t12,5\t01.03.2026 08:30:00\r\n"
              "Şükrü \"Usta\"\t2\t\t\r\n");
}

// The title, the headers and every cell are HTML-escaped, and the GSIFRE values appear nowhere in
// the file.
TEST_F(ListExportTest, HtmlFileEscapesEveryText)
{
    const QString path = env.path("liste.html");
    ASSERT_TRUE(ExportListToHtml(path, list, exportColumnsOf(layout), "Garsonlar <1>"));
    const QString html = readTextFile(path);
    EXPECT_TRUE(html.contains("<title>Garsonlar &lt;1&gt;</title>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<tr><th>Garson Adı</th><th>No</th><th>Tutar</th><th>Giriş</th></tr>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<tr><td>Ali &amp; &lt;Veli&gt;</td><td>1</td><td>12,5</td><td>01.03.2026 08:30:00</td></tr>"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("<td>Şükrü &quot;Usta&quot;</td>")) << html.toStdString();
    EXPECT_FALSE(html.contains("gizli"));
}

// XML keeps stored values rather than display texts: a dot decimal and an ISO date-time. The loop
// collects Kolon and Deger start elements in document order.
TEST_F(ListExportTest, XmlFileHoldsStoredValuesAndReadsBack)
{
    const QString path = env.path("liste.xml");
    ASSERT_TRUE(ExportListToXml(path, list, exportColumnsOf(layout), "Garsonlar"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList columns, values;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("Kolon"))
            columns << xml.attributes().value("Alan").toString() + "=" + xml.attributes().value("Baslik").toString();
        if (xml.name() == QLatin1String("Deger")) {
            const QString field = xml.attributes().value("Alan").toString();
            // Bos="1" marks a null, which keeps it apart from an empty string.
            const bool empty = xml.attributes().value("Bos") == QLatin1String("1");
            values << field + "=" + (empty ? QStringLiteral("<bos>") : xml.readElementText());
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(columns, QStringList({"GADI=Garson Adı", "GARSONID=No", "TUTAR=Tutar", "GIRIS=Giriş"}));
    EXPECT_EQ(values,
              QStringList({"GADI=Ali & <Veli>", "GARSONID=1", "TUTAR=12.5", "GIRIS=2026-03-01T08:30:00", "GADI=Şükrü \"Usta\"",
                           "GARSONID=2", "TUTAR=<bos>", "GIRIS=<bos>"}));
}

// Rows are chosen by index. The added NOTU column shows that a tab or newline inside a cell
// becomes a space, so each row stays one line. The header comes only when the last flag is true.
// Rows are joined by CRLF with no line break after the last one.
TEST_F(ListExportTest, ClipboardTextOfTheChosenRowsKeepsEachCellOnItsLine)
{
    QVector<ExportColumn> columns = exportColumnsOf(layout);
    columns << ExportColumn{"NOTU", "Not"};
    EXPECT_EQ(ListClipboardText(list, columns, {1}, false), "Şükrü \"Usta\"\t2\t\t\tx y");
    EXPECT_EQ(ListClipboardText(list, columns, {0, 1}, true),
              "Garson Adı\tNo\tTutar\tGiriş\tNot\r\nAli & <Veli>\t1\t12,5\t01.03.2026 08:30:00\ta b\r\n"
              "Şükrü \"Usta\"\t2\t\t\tx y");
}

// A path whose folder does not exist gives false instead of an exception.
TEST_F(ListExportTest, FileThatCannotBeWrittenIsReported)
{
    EXPECT_FALSE(ExportListToText(env.path("no/such/folder/liste.txt"), list, exportColumnsOf(layout)));
}
