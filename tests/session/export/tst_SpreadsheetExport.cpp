// The spreadsheet export: column and worksheet names, the workbook of a sample list read back cell
// by cell with its styles, the colours switch, opening, and the window kept alive on long lists.

#include "XlsxReader.h"
#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "session/ConfigStore.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "session/export/DesktopOpen.h"
#include "session/export/SpreadsheetExport.h"
#include "session/export/SpreadsheetNames.h"
#include "session/export/WorkbookExport.h"
#include "support/SessionFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct ColumnCase {
    int n;
    const char* letters;
};

class ColumnName : public ::testing::TestWithParam<ColumnCase> {};

// Columns are numbered in bijective base 26: 27 is AA (1×26+1), 53 is BA (2×26+1) and 702 is ZZ
// (26×26+26); numbers past 702 clamp to ZZ and those below 1 give A.
TEST_P(ColumnName, Table)
{
    EXPECT_EQ(SpreadsheetColumnName(GetParam().n), QString::fromLatin1(GetParam().letters));
}

INSTANTIATE_TEST_SUITE_P(Export, ColumnName,
                         ::testing::Values(ColumnCase{1, "A"}, ColumnCase{26, "Z"}, ColumnCase{27, "AA"}, ColumnCase{52, "AZ"},
                                           ColumnCase{53, "BA"}, ColumnCase{702, "ZZ"}, ColumnCase{703, "ZZ"},
                                           ColumnCase{5000, "ZZ"}, ColumnCase{0, "A"}, ColumnCase{-4, "A"}));

TEST(WorksheetName, DropsTheTwelveCharactersAndKeepsThirty)
{
    EXPECT_EQ(WorksheetName(QStringLiteral("Satış / Gün: (Mutfak) Listesi")), QStringLiteral("Satış  Gün Mutfak Listesi"));
    EXPECT_EQ(WorksheetName(QStringLiteral("a,b\\c*d[e]f?g\"h'i")), QStringLiteral("abcdefghi"));
    const QString forty = QStringLiteral("Günlük sipariş raporu / mutfak ve bar 12");
    ASSERT_EQ(forty.size(), 40);
    EXPECT_EQ(WorksheetName(forty), QStringLiteral("Günlük sipariş raporu  mutfak "));
}

// A list of five visible fields out of eight; one hidden field holds passwords.
class SampleList : public ::testing::Test {
protected:
    // Eight columns with ID, SIFRE and NOTLAR hidden leave five visible, in the order ADI, TUTAR,
    // TARIH, ADET, GARSON; the third row has a NULL name.
    SampleList()
        : s({QStringLiteral("CREATE TABLE SATIS (ID INTEGER, ADI NVARCHAR(40), TUTAR FLOAT, TARIH DATETIME, ADET INTEGER, "
                            "GARSON NVARCHAR(20), SIFRE NVARCHAR(20), NOTLAR NVARCHAR(40))"),
             QStringLiteral("INSERT INTO SATIS VALUES (1, 'Çay', 12.5, '2026-12-14 08:30:00', 2, 'Ali', 'gizli1', 'n1')"),
             QStringLiteral(
                 "INSERT INTO SATIS VALUES (2, 'Şiş \"kebap\"', 240.25, '2026-12-14 13:05:00', 1, 'Ayşe', 'gizli2', 'n2')"),
             QStringLiteral("INSERT INTO SATIS VALUES (3, NULL, 7, '2026-12-15 00:00:00', 3, 'Ali', 'gizli3', 'n3')")})
    {
        // Recorded paths let each test tell a saved workbook from an opened one.
        SetDesktopOpener([this](const QString& path) { opened << path; });
        sessionSettings().CompanyTitle = QStringLiteral("Deniz Otel");
        sessionSettings().ExcelBackgroundColours = true;
        list.setConnection(&s.db());
        list.setCommandText(QStringLiteral("SELECT ID, ADI, TUTAR, TARIH, ADET, GARSON, SIFRE, NOTLAR FROM SATIS ORDER BY ID"));
        list.open();
        for (const char* hidden : {"ID", "SIFRE", "NOTLAR"})
            list.fieldByName(QString::fromLatin1(hidden))->def().visible = false;
        list.fieldByName("ADI")->def().displayLabel = QStringLiteral("Ürün Adı");
    }
    // Sets the workstation option that saves the workbook without opening it, so opened stays
    // empty.
    void onlySave() { WriteConfigPC(QStringLiteral("Excel"), QStringLiteral("Exceli acmadan kaydet"), QStringLiteral("1")); }

    SessionFixture s;
    db::DataSet list;
    QStringList opened;
};

}  // namespace

TEST_F(SampleList, WorkbookReadsBackCellByCell)
{
    onlySave();
    // The padded title keeps its outer spaces in the file and sheet names while : ( ) are dropped;
    // the A3 title cell shows it trimmed with the punctuation intact.
    const QString path = ExportToSpreadsheet(list, QStringLiteral("  Günlük Satış: (Mutfak)  "));
    EXPECT_EQ(path, s.env.path(QStringLiteral("EXPORT/  Günlük Satış Mutfak  .xlsx")));
    EXPECT_TRUE(opened.isEmpty());
    const XlsxReader book(path);
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    EXPECT_EQ(book.sheetName, QStringLiteral("  Günlük Satış Mutfak  "));

    // Title block: five visible fields put the date and time in column E.
    EXPECT_EQ(book.cell("A1").value, "Novarta");
    EXPECT_EQ(book.cell("A1").style.fontSize, 8);
    // Z1, Z2 and Z3 lie beyond the five data columns yet carry the title styles, so the title rows
    // are styled across to column Z.
    EXPECT_EQ(book.cell("Z1").style.fontSize, 8);
    EXPECT_EQ(book.cell("A2").value, "Deniz Otel");
    EXPECT_EQ(book.cell("Z2").style.fontSize, 8);
    EXPECT_EQ(book.cell("E1").value, "14.12.2026");
    EXPECT_EQ(book.cell("E1").style.horizontal, "right");
    EXPECT_EQ(book.cell("E2").value, "19:30:15");
    EXPECT_EQ(book.cell("E2").style.horizontal, "right");
    EXPECT_EQ(book.merged, QStringList{"A3:E3"});
    const XlsxCell title = book.cell("A3");
    EXPECT_EQ(title.value, QStringLiteral("Günlük Satış: (Mutfak)"));
    EXPECT_EQ(title.style.horizontal, "center");
    EXPECT_EQ(title.style.fontSize, 14);
    EXPECT_EQ(title.style.fontColour, "000080");
    EXPECT_EQ(book.cell("Z3").style.fontColour, "000080");
    // Row 4 is left empty between the title and the column headers.
    EXPECT_FALSE(book.cells.contains("A4"));

    // Column titles in row 5: display labels of the visible fields, in field order.
    const QStringList titles{QStringLiteral("Ürün Adı"), "TUTAR", "TARIH", "ADET", "GARSON"};
    for (int c = 0; c < titles.size(); ++c) {
        const XlsxCell cell = book.cell(SpreadsheetColumnName(c + 1) + "5");
        EXPECT_EQ(cell.value, titles[c]);
        EXPECT_EQ(cell.style.fontName, "Arial");
        EXPECT_DOUBLE_EQ(cell.style.fontSize, 9.75);  // 13 pixels
        EXPECT_TRUE(cell.style.bold);
        EXPECT_EQ(cell.style.fontColour, "FFFFFF");
        EXPECT_EQ(cell.style.fill, "004080");
        EXPECT_EQ(cell.style.border, "thin");
    }
    EXPECT_FALSE(book.cells.contains("F5"));

    // Data from row 6: numbers as numbers, dates as date serials with the regional format.
    const QVector<QStringList> rows{
        {QStringLiteral("Çay"), "12.5", "46370.354166666664", "2", "Ali"},
        {QStringLiteral("Şiş \"kebap\""), "240.25", "46370.545138888891", "1", QStringLiteral("Ayşe")},
        {"", "7", "46371", "3", "Ali"}};
    // Times become day fractions: 08:30 is 510/1440 ≈ 0.354167 and 13:05 is 785/1440 ≈ 0.545139,
    // and the midnight date 46371 is one day after 46370. Serials are compared with a tolerance
    // because their decimal text may differ in the last digits.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5; ++c) {
            const QString ref = SpreadsheetColumnName(c + 1) + QString::number(6 + r);
            const XlsxCell cell = book.cell(ref);
            if (c == 2)
                EXPECT_NEAR(cell.value.toDouble(), rows[r][c].toDouble(), 1e-9) << ref.toStdString();
            else
                EXPECT_EQ(cell.value, rows[r][c]) << ref.toStdString();
            EXPECT_DOUBLE_EQ(cell.style.fontSize, 8.25) << ref.toStdString();  // 11 pixels
            EXPECT_FALSE(cell.style.bold);
            EXPECT_EQ(cell.style.fill, "FFFFCC");
            EXPECT_EQ(cell.style.border, "thin");
        }
    EXPECT_EQ(book.cell("B6").type, "n");
    // Numbers are written as numeric cells, and text goes as inline strings instead of shared
    // strings.
    EXPECT_EQ(book.cell("A6").type, "inlineStr");
    EXPECT_EQ(book.cell("C6").style.numberFormat, "dd.mm.yyyy hh:mm:ss");
    EXPECT_FALSE(book.cells.contains("F6"));
    // No cell anywhere may hold a value of the hidden SIFRE column, whose values all start with
    // gizli.
    for (const XlsxCell& cell : book.cells)
        EXPECT_FALSE(cell.value.startsWith("gizli")) << cell.value.toStdString();

    // Summary row: sums of the numeric columns.
    EXPECT_EQ(book.cell("B9").formula, "SUM(B6:B8)");
    // Row 9 follows the three data rows 6 to 8; 12.5 + 240.25 + 7 = 259.75 and 2 + 1 + 3 = 6 are
    // stored as cached values alongside the formulas.
    EXPECT_EQ(book.cell("B9").value, "259.75");
    EXPECT_EQ(book.cell("D9").formula, "SUM(D6:D8)");
    EXPECT_EQ(book.cell("D9").value, "6");
    // The text column A and the date column C get no sum, though A9 and E9 still carry the summary
    // style checked below.
    EXPECT_TRUE(book.cell("A9").formula.isEmpty());
    EXPECT_TRUE(book.cell("C9").formula.isEmpty());
    for (const char* ref : {"A9", "B9", "E9"}) {
        const XlsxStyle style = book.cell(ref).style;
        EXPECT_DOUBLE_EQ(style.fontSize, 11.25) << ref;  // 15 pixels
        EXPECT_TRUE(style.bold);
        EXPECT_TRUE(style.wrap);
        EXPECT_EQ(style.fontColour, "FFFFFF");
        EXPECT_EQ(style.fill, "800040");
        EXPECT_EQ(style.border, "double");
    }
    EXPECT_FALSE(book.cells.contains("A10"));
    // Widths follow the content: the label "Ürün Adı" is wider than "ADET".
    EXPECT_GT(book.columnWidths.value(1), book.columnWidths.value(4));
}

TEST_F(SampleList, WithoutBackgroundColoursNoCellHasAFill)
{
    onlySave();
    // The switch is turned off after the fixture turned it on, and only the fills disappear; the
    // white header font stays.
    sessionSettings().ExcelBackgroundColours = false;
    const XlsxReader book(ExportToSpreadsheet(list, QStringLiteral("Renksiz")));
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    for (const char* ref : {"A5", "B6", "B9"})
        EXPECT_TRUE(book.cell(ref).style.fill.isEmpty()) << ref;
    EXPECT_EQ(book.cell("A5").style.fontColour, "FFFFFF");
}

TEST_F(SampleList, ShownWorkbookGoesToTheDesktopHandler)
{
    // Without onlySave the workbook is handed to the desktop opener once, and the file exists on
    // disk.
    const QString path = ExportToSpreadsheet(list, QStringLiteral("Açık"));
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(list.recNo(), 1);  // the workbook export does not move the list
}

TEST_F(SampleList, OneVisibleFieldKeepsTheTitleInOneCell)
{
    onlySave();
    // Only TUTAR stays visible, so the title covers one column and is not merged.
    for (int i = 0; i < list.fieldCount(); ++i)
        list.field(i)->def().visible = list.field(i)->name() == QLatin1String("TUTAR");
    const XlsxReader book(ExportToSpreadsheet(list, QStringLiteral("Tek")));
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    EXPECT_TRUE(book.merged.isEmpty());
    EXPECT_EQ(book.cell("A3").value, "Tek");
    EXPECT_EQ(book.cell("A5").value, "TUTAR");
    EXPECT_EQ(book.cell("A9").formula, "SUM(A6:A8)");
}

TEST(LongList, WindowIsServedWhileTheRowsAreWritten)
{
    SessionFixture s;
    WriteConfigPC(QStringLiteral("Excel"), QStringLiteral("Exceli acmadan kaydet"), QStringLiteral("1"));
    db::DataSet list;
    list.setConnection(&s.db());
    list.setCommandText(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                       "SELECT i AS NO, 'Ürün ' || i AS ADI, i * 1.5 AS TUTAR FROM n"));
    list.open();
    ASSERT_EQ(list.recordCount(), 30000);
    // A zero-interval timer fires only when the event loop runs, so a positive tick count taken
    // right after the export shows that events were processed while the rows were written.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(0);
    const XlsxReader book(ExportToSpreadsheet(list, QStringLiteral("Uzun")));
    const int ticksDuringExport = ticks;
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    EXPECT_GT(ticksDuringExport, 0);
    // The fixture's dialogs record each please-wait text; the first announces the export and a
    // later one the saving of the file.
    const QStringList texts = s.dialogs.pleaseWaitTexts;
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), QStringLiteral("Excel'e Aktarılıyor."));
    EXPECT_TRUE(texts.contains(QStringLiteral("Excel Dosyası Kaydediliyor.")));
    EXPECT_EQ(book.cell("C30006").value, "675022500");  // 1.5 × (1 + … + 30000)
    // The summary sits at row 30006, one after the last data row (6 + 30000 - 1 = 30005), and sums
    // C6:C30005.
    EXPECT_EQ(book.cell("C30006").formula, "SUM(C6:C30005)");
}
