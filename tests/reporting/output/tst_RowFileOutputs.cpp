// The row outputs of a report read back by outside readers: the workbook by openpyxl (typed cells
// under the grid's captions), the CSV and the web table as text. A real dataset on the embedded
// database, with the grid layout's captions and hidden columns.

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "reporting/output/RowOutput.h"
#include "reporting/run/ReportPages.h"
#include "support/OpenpyxlReader.h"
#include "support/SessionFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Each test gets a fresh two-row SATIS table opened as a dataset with the grid layout applied.
// URUN and TUTAR take captions, NOTU is hidden, and ADET and TARIH keep their field names as
// headers.
class RowFileOutputs : public ::testing::Test {
protected:
    RowFileOutputs()
        : s({"CREATE TABLE SATIS (URUN NVARCHAR(50), ADET INTEGER, TUTAR FLOAT, TARIH DATETIME, NOTU NVARCHAR(50))"})
    {
        // This product mixes quotes, angle brackets and an ampersand, so each output's escaping is
        // exercised. Its NOTU holds "gizli", which the web table must not show because the column
        // is hidden.
        s.db().execute("INSERT INTO SATIS VALUES ('Şiş <Kebap> & \"Ayran\"', 2, 12.5, '2026-03-01 19:30:00', 'gizli')");
        s.db().execute("INSERT INTO SATIS VALUES ('Çay', 10, 3.25, '2026-03-02 08:00:00', NULL)");
        rows.setConnection(&s.db());
        rows.setCommandText("SELECT URUN, ADET, TUTAR, TARIH, NOTU FROM SATIS ORDER BY ADET");
        rows.open();
        GridDesign grid;
        grid.column("URUN").caption = QStringLiteral("Ürün");
        grid.column("TUTAR").caption = QStringLiteral("Tutar (₺)");
        grid.column("NOTU").visible = false;
        // The layout is applied to the opened dataset, so captions and visibility land on the
        // fields the query produced.
        applyGridLayout(rows, grid);
    }
    QString read(const QString& path)
    {
        QFile file(path);
        // An unreadable file gives an empty string, which then fails the content checks instead of
        // stopping the test.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    SessionFixture s;
    db::DataSet rows;
};

}  // namespace

TEST_F(RowFileOutputs, TheWorkbookHasTheCaptionsAndTypedCells)
{
    if (!PythonForWorkbooksPresent())
        GTEST_SKIP() << kNoPythonForWorkbooks;
    const QString path = s.env.path("satis.xlsx");
    QString error;
    ASSERT_TRUE(XlsxRowOutput(path, QStringLiteral("Ürün Satışları")).write(rows, &error)) << error.toStdString();
    // Compared as JSON text, so a difference reads plainly.
    const auto read = [&path](const QString& expression) {
        QString failure;
        const QJsonValue value = ReadWithOpenpyxl(path, expression, &failure);
        return failure.isEmpty() ? QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)) : failure;
    };
    // The header row is sheet row 5, above data rows 6 and 7. Only four columns are read, because
    // NOTU is hidden.
    EXPECT_EQ(read("[c.value for c in sheet[5][:4]]"), QStringLiteral(R"j([["Ürün","ADET","Tutar (₺)","TARIH"]])j"));
    // openpyxl reports datetime for TARIH, so the workbook stores a real date, not text, next to
    // an int quantity and a float amount.
    EXPECT_EQ(read("[[type(c.value).__name__ for c in r] for r in sheet.iter_rows(min_row=6, max_row=7, max_col=4)]"),
              R"j([[["str","int","float","datetime"],["str","int","float","datetime"]]])j");
    // The special characters come back as typed, since workbook cells hold text without HTML
    // escaping.
    EXPECT_EQ(read("[c.value for c in sheet[6][:4]]"), QStringLiteral(R"j([["Şiş <Kebap> & \"Ayran\"",2,12.5,"2026-03-01 19:30:00"]])j"));
    EXPECT_EQ(read("sheet['A3'].value"), QStringLiteral(R"j(["Ürün Satışları"])j"));
}

TEST_F(RowFileOutputs, TheCsvIsUtf8WithAByteOrderMarkCaptionsAndQuotedFields)
{
    const QString path = s.env.path("satis.csv");
    QString error;
    ASSERT_TRUE(CsvRowOutput(path).write(rows, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The UTF-8 byte order mark comes first, and mid(3) drops it before decoding.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    ASSERT_GE(lines.size(), 3);
    // Every field is quoted, separated by semicolons and followed by one, including the last.
    // Unlike the web table, the CSV keeps the hidden NOTU column under its field name.
    EXPECT_EQ(lines[0], QStringLiteral("\"Ürün\";\"ADET\";\"Tutar (₺)\";\"TARIH\";\"NOTU\";"));
    // Quotes inside a field are doubled: "Ayran" becomes ""Ayran"" within the outer quotes.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"Şiş <Kebap> & \"\"Ayran\"\"\";\"2\";")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\"Çay\";\"10\";")));
    // The dataset is left where it was: the file holds every row whatever the cursor.
    EXPECT_EQ(rows.currentRow(), 0);
}

TEST_F(RowFileOutputs, TheWebTableEscapesEveryValueAndLeavesHiddenColumnsOut)
{
    const QString path = s.env.path("satis.html");
    QString error;
    // The title holds angle brackets, so the heading's escaping is checked as well as the cells'.
    ASSERT_TRUE(HtmlRowOutput(path, QStringLiteral("Satış <Özet>")).write(rows, &error)) << error.toStdString();
    const QString html = read(path);
    EXPECT_TRUE(html.contains("<h1>Satış &lt;Özet&gt;</h1>"));
    EXPECT_TRUE(html.contains(QStringLiteral("<th>Ürün</th><th>ADET</th><th>Tutar (₺)</th><th>TARIH</th></tr>")));
    EXPECT_TRUE(html.contains("<td>Şiş &lt;Kebap&gt; &amp; &quot;Ayran&quot;</td>"));
    // "gizli" exists only in the hidden NOTU column, so its absence shows the column was left out.
    EXPECT_FALSE(html.contains("gizli"));
    EXPECT_FALSE(html.contains("<Kebap>"));
}

// Wraps one output's write in a function, so the same failure test runs for every format.
struct RowFailureCase {
    const char* name;
    std::function<bool(const db::DataSet&, const QString&, QString*)> write;
};

class RowFileOutputFailure : public RowFileOutputs, public ::testing::WithParamInterface<RowFailureCase> {};

TEST_P(RowFileOutputFailure, AFileThatCannotBeWrittenIsSaid)
{
    QString error;
    // Nothing creates the "yok/klasor" folders, so the output cannot create its file. Each writer
    // must return false and fill the error text.
    EXPECT_FALSE(GetParam().write(rows, s.env.path("yok/klasor/satis"), &error));
    EXPECT_FALSE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RowFileOutputFailure,
    ::testing::Values(RowFailureCase{"Xlsx", [](const db::DataSet& d, const QString& p, QString* e) {
                                         return XlsxRowOutput(p, "x").write(d, e);
                                     }},
                      RowFailureCase{"Csv", [](const db::DataSet& d, const QString& p, QString* e) {
                                         return CsvRowOutput(p).write(d, e);
                                     }},
                      RowFailureCase{"Html", [](const db::DataSet& d, const QString& p, QString* e) {
                                         return HtmlRowOutput(p, "x").write(d, e);
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });
