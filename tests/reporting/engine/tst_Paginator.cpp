// The paginator over tables of band heights (no band crosses the page footer, a group header stays
// with its first row, rows are neither lost nor doubled), totals of every scope against SQLite over
// the same rows (NULLs included), deferred page counts and forward totals, pages rebuilt on demand
// the same as counted, and counting in slices that can be stopped.

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "reporting/engine/Paginator.h"
#include "reporting/output/PdfOutput.h"
#include "reporting/output/RecordingOutput.h"
#include "support/GuiApp.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QProcess>

using namespace reporting;

namespace {

// Units are tenths of a millimetre. The printable body runs from y 100 to 900, so the page header
// fills 100 to 200 and the page footer fills 800 to 900. Every other band must end by 800.
constexpr double kPageHeaderHeight = 100;
constexpr double kPageFooterHeight = 100;
// A page 100 mm high with 10 mm margins: 60 mm of room between page header and page footer.
constexpr double kFooterTop = 900 - kPageFooterHeight;

// Builds a band of the given kind and height. A non-empty text adds one text object named after
// the band plus "Text", such as "MasterData1Text", so tests can find it later with findObject. The
// object spans the full 1900-unit width between the margins and the band's height. An empty text
// gives a band with no objects.
Band makeBand(BandKind kind, const QString& name, double height, const QString& text)
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    if (!text.isEmpty()) {
        ReportObject o;
        o.name = name + "Text";
        o.rect = QRectF(0, 0, 1900, height);
        o.text = text;
        b.objects << o;
    }
    return b;
}

// A zero height leaves that band out of the layout. The data height keeps a non-zero default, so
// the master data band is always present.
struct Heights {
    double title = 0;
    double groupHeader = 0;  // 0: no groups
    double data = 100;
    double groupFooter = 0;
    double summary = 0;
    double columnHeader = 0;
};

// Builds one 2100 by 1000 page with 100-unit margins. The page header and page footer are always
// there: the header prints "H" and the page number, and the footer prints "P<page>/<total>".
// Optional bands are added only for non-zero heights, in the order title, column header, group
// header, master data, group footer, summary. The master data band reads dataset frDB and prints
// "R:" and NO, so rows can be picked out of the output by text.
ReportDocument layout(const Heights& h)
{
    ReportDocument doc;
    ReportPageDef page;
    page.name = "Page1";
    page.size = QSizeF(2100, 1000);
    page.margins = QMarginsF(100, 100, 100, 100);
    page.bands << makeBand(BandKind::PageHeader, "PageHeader1", kPageHeaderHeight, "H[Page#]");
    page.bands << makeBand(BandKind::PageFooter, "PageFooter1", kPageFooterHeight, "P[Page#]/[TotalPages#]");
    if (h.title > 0)
        page.bands << makeBand(BandKind::ReportTitle, "ReportTitle1", h.title, "T");
    if (h.columnHeader > 0) {
        page.bands << makeBand(BandKind::Header, "Header1", h.columnHeader, "C");
        // ColumnHeaderOnEveryPage relies on this flag: its 100 units on each page leave room for
        // five rows, so 12 rows need 5+5+2 = 3 pages.
        page.bands.last().printOnEveryPage = true;
    }
    if (h.groupHeader > 0) {
        page.bands << makeBand(BandKind::GroupHeader, "GroupHeader1", h.groupHeader, "G:[frDB.\"GRUP\"]");
        // The group breaks whenever GRUP changes between rows, and the header prints "G:" and the
        // group's value.
        page.bands.last().condition = "frDB.\"GRUP\"";
    }
    page.bands << makeBand(BandKind::MasterData, "MasterData1", h.data, "R:[frDB.\"NO\"]");
    page.bands.last().dataset = "frDB";
    if (h.groupFooter > 0)
        page.bands << makeBand(BandKind::GroupFooter, "GroupFooter1", h.groupFooter, "F:[frDB.\"GRUP\"]");
    if (h.summary > 0)
        page.bands << makeBand(BandKind::ReportSummary, "ReportSummary1", h.summary, "S");
    doc.pages << page;
    return doc;
}

// Row i gets NO = i and GRUP "G" followed by i / groupSize as two zero-padded digits. With
// groupSize 4, row 5 falls in "G01". A groupSize of 0 is raised to 1, which avoids dividing by
// zero and puts each row in its own group.
TableSource numberedRows(int rows, int groupSize)
{
    QVector<QVariantList> data;
    for (int i = 0; i < rows; ++i)
        data << QVariantList{i, QStringLiteral("G%1").arg(i / std::max(1, groupSize), 2, 10, QLatin1Char('0'))};
    return TableSource({"NO", "GRUP"}, data);
}

// Counts every page before writing, so the total page count is known when footers print.
// TheFirstPageComesBeforeTheRestIsCounted shows the footer without that count. A failed write
// flags the current test with the error text, but the recording is still returned.
RecordingOutput record(Paginator& pages)
{
    pages.countAll();
    RecordingOutput out;
    QString error;
    EXPECT_TRUE(out.write(pages, &error)) << error.toStdString();
    return out;
}

// One table row: the page count expected when rows numbered from 0 are laid out with the given
// heights, in groups of groupSize rows.
struct HeightCase {
    const char* name;
    Heights heights;
    int rows;
    int groupSize;
    int pages;
};

// Lets gtest print the case's name in failure messages instead of the raw bytes of the struct.
void PrintTo(const HeightCase& c, std::ostream* os)
{
    *os << c.name;
}

class BandHeights : public ::testing::TestWithParam<HeightCase> {
protected:
    TestEnvironment env;
};

TEST_P(BandHeights, BandsStayAboveThePageFooterAndRowsComeOnceInOrder)
{
    const HeightCase& c = GetParam();
    const TableSource rows = numberedRows(c.rows, c.groupSize);
    Paginator paginator(layout(c.heights), {{"frDB", &rows}});
    const RecordingOutput out = record(paginator);
    EXPECT_TRUE(paginator.problems().isEmpty()) << paginator.problems().join("; ").toStdString();
    ASSERT_EQ(out.pages.size(), c.pages);
    // nextRow runs across all pages, so rows must appear as 0, 1, 2 and so on with no gap or
    // repeat at a page break. The check after the loop then makes sure the count is complete.
    int nextRow = 0;
    for (int p = 0; p < out.pages.size(); ++p) {
        const QVector<RecordedItem>& items = out.pages[p];
        // Reset on each page. Each later item must start at or below the bottom of the one before,
        // allowing 0.01 for rounding.
        double lastBottom = 0;
        for (int i = 0; i < items.size(); ++i) {
            const RecordedItem& item = items[i];
            // Page footer items are checked by exact text and by position instead. They are kept
            // out of the overlap check because they sit at the footer top whatever was printed
            // before them.
            if (item.text.startsWith('P')) {
                EXPECT_EQ(item.text, QStringLiteral("P%1/%2").arg(p + 1).arg(c.pages));
                EXPECT_DOUBLE_EQ(item.rect.top(), kFooterTop);
                continue;
            }
            EXPECT_LE(item.rect.bottom(), kFooterTop + 0.01) << item.text.toStdString() << " on page " << p + 1;
            EXPECT_GE(item.rect.top(), lastBottom - 0.01) << item.text.toStdString() << " overlaps on page " << p + 1;
            lastBottom = item.rect.bottom();
            if (item.text.startsWith("R:")) {
                EXPECT_EQ(item.text, QStringLiteral("R:%1").arg(nextRow++));
            }
            if (item.text.startsWith("G:")) {
                // The next band after the group's header(s) on this page is its first row.
                int j = i + 1;
                while (j < items.size() && items[j].text.startsWith("G:"))
                    ++j;
                // Fails when a group header is the last item on its page, which would mean the
                // header was left without its first row.
                ASSERT_LT(j, items.size());
                EXPECT_TRUE(items[j].text.startsWith("R:")) << "group header left alone on page " << p + 1;
            }
        }
        // The page header tops every page but the first of a report with a title, which it opens.
        const bool titled = p == 0 && c.heights.title > 0;
        // QVector::value returns a default item for an index out of range, so an empty page fails
        // this comparison instead of crashing.
        EXPECT_EQ(items.value(titled ? 1 : 0).text, QStringLiteral("H%1").arg(p + 1));
        if (titled) {
            EXPECT_EQ(items.value(0).text, "T");
        }
    }
    EXPECT_EQ(nextRow, c.rows);
}

// Page counts follow from the 600 units of room. Rows of 100 fit six to a page, so 12 rows make 2
// pages. Rows of 110 fit five (550), so 12 rows need 5+5+2 = 3 pages. Groups of 4 with a 50 header
// and 100 footer take 550, leaving exactly 50: the next header would fit but still moves, since
// its row cannot follow. With a 50 footer a group takes 500, and the 100 left holds the header but
// not the header plus a row. Rows of 700 never fit, so each of the 3 rows gets its own page.
const HeightCase kHeights[] = {
    {"RowsFillPagesExactly", {.data = 100}, 12, 0, 2},
    {"ARowThatDoesNotFitMoves", {.data = 110}, 12, 0, 3},
    {"GroupHeaderExactlyFillsTheRest", {.groupHeader = 50, .data = 100, .groupFooter = 100}, 12, 4, 3},
    {"GroupHeaderAndFirstRowMoveTogether", {.groupHeader = 50, .data = 100, .groupFooter = 50}, 12, 4, 3},
    {"BandTallerThanThePageIsCut", {.data = 700}, 3, 0, 3},
    {"TitleAndSummary", {.title = 300, .data = 100, .summary = 200}, 10, 0, 3},
    {"SummaryThatDoesNotFitGoesAlone", {.data = 100, .summary = 100}, 6, 0, 2},
    {"ColumnHeaderOnEveryPage", {.data = 100, .columnHeader = 100}, 12, 0, 3},
    {"NoRowsStillOnePage", {.title = 100, .data = 100, .summary = 100}, 0, 0, 1},
    {"ManySmallGroups", {.groupHeader = 30, .data = 40, .groupFooter = 30}, 200, 3, 23},
};

// TitleAndSummary: the 300 title and the page header leave 300 units on page 1 for 3 rows. Page 2
// holds 6 rows, and page 3 holds the last row and the 200 summary. ManySmallGroups: a group of 3
// takes 30+120+30 = 180 and three groups fill 540. The 60 left is short of a header plus a row
// (70), so 67 groups at three a page give 23 pages.
INSTANTIATE_TEST_SUITE_P(Tables, BandHeights, ::testing::ValuesIn(kHeights), [](const auto& info) { return std::string(info.param.name); });

TEST(BandHeightsRepeat, TheColumnHeaderRepeatsAndAGroupMayStartANewPage)
{
    TestEnvironment env;
    const TableSource rows = numberedRows(8, 4);
    ReportDocument doc = layout({.groupHeader = 50, .data = 50, .columnHeader = 60});
    // startNewPage alone moves G01 to page 2. Page 1 has used only 310 of its 600 units (60 column
    // header, 50 group header, four 50-unit rows), and the next group's 250 would still fit.
    doc.findBand("GroupHeader1")->startNewPage = true;
    Paginator paginator(doc, {{"frDB", &rows}});
    const RecordingOutput out = record(paginator);
    ASSERT_EQ(out.pages.size(), 2) << out.allTexts().join(" ").toStdString();
    EXPECT_EQ(out.textsOf(0), (QStringList{"H1", "C", "G:G00", "R:0", "R:1", "R:2", "R:3", "P1/2"}));
    EXPECT_EQ(out.textsOf(1), (QStringList{"H2", "G:G01", "R:4", "R:5", "R:6", "R:7", "P2/2"}));
}

// ---- totals against SQL

class Totals : public ::testing::Test {
protected:
    // Each test gets a fresh SQLite file holding 40 rows of T and an open dataset over them. The
    // report and the SQL checks read the same table.
    void SetUp() override
    {
        connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("totals.sqlite")));
        connection.execute("CREATE TABLE T (NO INTEGER PRIMARY KEY, GRUP NVARCHAR(10), A INT, B FLOAT)");
        // Group C holds only NULLs in A; D has one row; B has NULLs here and there.
        QStringList values;
        // Rows 0 to 14 are group A, 15 to 29 B, 30 to 34 C, 35 D and 36 to 39 E. A is
        // (i*37)%101-30, so i = 1 gives 7; it is NULL in group C and whenever i%7 == 3. B is
        // i*1.25-7.5 with two decimals, so i = 1 gives -6.25; it is NULL whenever i%5 == 2.
        for (int i = 0; i < 40; ++i) {
            const QString grup = i < 15 ? "A" : i < 30 ? "B" : i < 35 ? "C" : i < 36 ? "D" : "E";
            const QString a = grup == "C" || i % 7 == 3 ? "NULL" : QString::number((i * 37) % 101 - 30);
            const QString b = i % 5 == 2 ? "NULL" : QString::number(i * 1.25 - 7.5, 'f', 2);
            values << QStringLiteral("(%1, '%2', %3, %4)").arg(i).arg(grup, a, b);
        }
        connection.execute("INSERT INTO T VALUES " + values.join(','));
        data.setConnection(&connection);
        // Sorting by GRUP makes each group one unbroken run of rows, so each group header break
        // matches one GROUP BY group. Sorting by NO fixes the row order within a group.
        data.setCommandText("SELECT NO, GRUP, A, B FROM T ORDER BY GRUP, NO");
        data.open();
    }

    // Runs a query on the same connection and formats every cell with the same "#,##0.000" mask
    // that totalsLayout gives to report objects. Cells are joined with '|' like totalsText, so a
    // whole SQL row compares with a printed text as one string.
    QStringList sqlRows(const QString& sql)
    {
        db::DataSet q;
        q.setConnection(&connection);
        q.setCommandText(sql);
        q.open();
        QStringList rows;
        for (int r = 0; r < q.recordCount(); ++r) {
            QStringList cells;
            for (int f = 0; f < q.fieldCount(); ++f)
                cells << formatValue(q.valueAt(r, f), "#,##0.000");
            rows << cells.join('|');
        }
        return rows;
    }

    // Lists the same six aggregates in the same order as the SQL select list, each over
    // MasterData1's rows within the scope of the band that shows it. COUNT of the band counts its
    // rows, matching COUNT(*).
    static QString totalsText(const QString& band)
    {
        return QStringLiteral("[SUM(<frDB.\"A\">,%1)]|[AVG(<frDB.\"A\">,%1)]|[MIN(<frDB.\"B\">,%1)]|[MAX(<frDB.\"B\">,%1)]|"
                              "[COUNT(%1)]|[SUM(<frDB.\"B\">,%1)]")
            .arg(band);
    }

    // The same totals appear in the title, group header, group footer, summary and page footer,
    // each behind its own tag so withPrefix can pick them out. The title and group header have to
    // show totals of rows printed after them. The page header shows only SUM(A). The loop gives
    // every object, the rows included, the number mask.
    ReportDocument totalsLayout()
    {
        ReportDocument doc = layout({.title = 100, .groupHeader = 100, .data = 100, .groupFooter = 100, .summary = 100});
        const QString all = totalsText("MasterData1");
        doc.findObject("ReportTitle1Text")->text = "T:" + all;
        doc.findObject("GroupHeader1Text")->text = "G:" + all;
        doc.findObject("GroupFooter1Text")->text = "F:" + all;
        doc.findObject("ReportSummary1Text")->text = "S:" + all;
        doc.findObject("PageFooter1Text")->text = "P:" + all;
        doc.findObject("PageHeader1Text")->text = "H:[SUM(<frDB.\"A\">,MasterData1)]";
        for (ReportPageDef& p : doc.pages)
            for (Band& b : p.bands)
                for (ReportObject& o : b.objects)
                    o.format = "#,##0.000";
        return doc;
    }

    // Keeps only the texts that start with the prefix, with the prefix cut off, in print order.
    // Group lists therefore compare in order A to E.
    static QStringList withPrefix(const QStringList& texts, const QString& prefix)
    {
        QStringList out;
        for (const QString& t : texts)
            if (t.startsWith(prefix))
                out << t.mid(prefix.size());
        return out;
    }

    TestEnvironment env;
    TNovartaDB connection;
    db::DataSet data;
};

TEST_F(Totals, GroupAndReportTotalsEqualSqlInHeadersAndFooters)
{
    const DataSetSource rows(data);
    Paginator paginator(totalsLayout(), {{"frDB", &rows}});
    const RecordingOutput out = record(paginator);
    EXPECT_TRUE(paginator.problems().isEmpty()) << paginator.problems().join("; ").toStdString();
    const QString aggregates = "SUM(A), AVG(A), MIN(B), MAX(B), COUNT(*), SUM(B)";
    // ORDER BY GRUP returns the groups in the order the report prints them, because the dataset is
    // sorted by GRUP too.
    const QStringList perGroup = sqlRows("SELECT " + aggregates + " FROM T GROUP BY GRUP ORDER BY GRUP");
    const QStringList report = sqlRows("SELECT " + aggregates + " FROM T");
    const QStringList texts = out.allTexts();
    // Groups A, B, C, D and E: five rows, one for each group header and group footer.
    ASSERT_EQ(perGroup.size(), 5);
    EXPECT_EQ(withPrefix(texts, "G:"), perGroup);
    EXPECT_EQ(withPrefix(texts, "F:"), perGroup);
    EXPECT_EQ(withPrefix(texts, "T:"), report);
    EXPECT_EQ(withPrefix(texts, "S:"), report);
    EXPECT_TRUE(perGroup[2].startsWith("||"));  // group C: SUM and AVG of nothing but NULLs are NULL
}

TEST_F(Totals, PageTotalsFollowTheRowsOnThePageAndHeadersGetThemDeferred)
{
    const DataSetSource rows(data);
    ReportDocument doc = totalsLayout();
    // The row text becomes the bare NO without the number mask, so a page's row numbers can be
    // joined directly into a SQL IN list.
    doc.findObject("MasterData1Text")->text = "R:[frDB.\"NO\"]";
    doc.findObject("MasterData1Text")->format.clear();
    Paginator paginator(doc, {{"frDB", &rows}});
    const RecordingOutput out = record(paginator);
    ASSERT_GT(out.pages.size(), 3);
    for (int p = 0; p < out.pages.size(); ++p) {
        const QStringList texts = out.textsOf(p);
        const QStringList numbers = withPrefix(texts, "R:");
        // On a page without rows, "-1" matches no NO (they run from 0 to 39). SQL then aggregates
        // an empty set, where COUNT gives 0.
        const QString in = numbers.isEmpty() ? "-1" : numbers.join(',');
        const QString expected = sqlRows("SELECT SUM(A), AVG(A), MIN(B), MAX(B), COUNT(*), SUM(B) FROM T WHERE NO IN (" + in + ")").value(0);
        const QStringList footer = withPrefix(texts, "P:");
        ASSERT_EQ(footer.size(), 1);
        EXPECT_EQ(footer[0], expected) << "page " << p + 1;
        // The page header shows the page's SUM(A), the first field of the footer's text, even
        // though the rows print below it.
        EXPECT_EQ(withPrefix(texts, "H:"), QStringList{expected.section('|', 0, 0)}) << "page " << p + 1;
    }
}

// ---- pages on demand

TEST(PagesOnDemand, PagesRebuiltInAnyOrderEqualThePagesCounted)
{
    TestEnvironment env;
    const TableSource rows = numberedRows(400, 7);
    const ReportDocument doc = layout({.title = 120, .groupHeader = 40, .data = 45, .groupFooter = 35, .summary = 60, .columnHeader = 50});
    Paginator forward(doc, {{"frDB", &rows}});
    const RecordingOutput expected = record(forward);
    ASSERT_GT(expected.pages.size(), 20);

    Paginator backward(doc, {{"frDB", &rows}});
    // Counts everything first, then fetches pages from the last to the first, so each page is
    // built again out of order.
    backward.countAll();
    ASSERT_EQ(backward.pageCount(), expected.pages.size());
    for (int p = backward.pageCount() - 1; p >= 0; --p) {
        QStringList texts;
        // Page texts still hold deferred keys. fillDeferred replaces each key through
        // resolveDeferred for this page, so page totals and the total count match what the counted
        // run recorded. Non-text items and empty texts are left out before comparing.
        const print::Page page = backward.page(p);
        for (const print::PageItem& item : page.items)
            if (item.kind == print::ItemKind::Text && !item.text.isEmpty())
                texts << print::fillDeferred(item.text, [&](const QString& k) { return print::resolveDeferred(backward, page, p, k); });
        EXPECT_EQ(texts, expected.textsOf(p)) << "page " << p + 1;
    }
}

TEST(PagesOnDemand, TheFirstPageComesBeforeTheRestIsCounted)
{
    TestEnvironment env;
    const TableSource rows = numberedRows(3000, 50);
    Paginator paginator(layout({.groupHeader = 40, .data = 45, .groupFooter = 35}), {{"frDB", &rows}});
    // Asking only for page 0 counts no further than needed. The paginator is therefore not
    // complete afterwards and knows fewer than 5 pages.
    const print::Page first = paginator.page(0);
    EXPECT_FALSE(paginator.complete());
    EXPECT_LT(paginator.pageCount(), 5);
    QStringList texts;
    for (const print::PageItem& item : first.items)
        texts << print::fillDeferred(item.text, [&](const QString& k) { return paginator.deferredValue(k, 0); });
    EXPECT_TRUE(texts.contains("G:G00"));
    EXPECT_TRUE(texts.contains("P1/…"));  // the count is not known yet
    paginator.countAll();
    // After countAll, the same total-page key resolves to the final count.
    EXPECT_EQ(paginator.deferredValue(print::kTotalPagesKey, 0), QString::number(paginator.pageCount()));
}

TEST(PagesOnDemand, CountingInSlicesReachesTheSameCountAndStops)
{
    TestEnvironment env;
    const TableSource rows = numberedRows(5000, 250);
    const ReportDocument doc = layout({.groupHeader = 40, .data = 45, .groupFooter = 35});
    Paginator whole(doc, {{"frDB", &rows}});
    whole.countAll();

    Paginator sliced(doc, {{"frDB", &rows}});
    int slices = 0;
    int lastCount = 0;
    // work returns false while counting is unfinished, and each slice must leave pageCount no
    // lower than before. The 100000 cap keeps a paginator that never finishes from hanging the
    // test.
    while (!sliced.work(std::chrono::milliseconds(0))) {
        ++slices;
        EXPECT_GE(sliced.pageCount(), lastCount);
        lastCount = sliced.pageCount();
        ASSERT_LT(slices, 100000);
    }
    // More than 10 slices shows that a zero-time slice does not count all 5000 rows at once.
    EXPECT_GT(slices, 10);
    EXPECT_EQ(sliced.pageCount(), whole.pageCount());

    Paginator stopped(doc, {{"frDB", &rows}});
    for (int i = 0; i < 20; ++i)
        stopped.work(std::chrono::milliseconds(0));
    // After cancel, work returns false even with a full second, and countAll adds no pages. The
    // count stays below the full one, yet the last counted page still has items.
    stopped.cancel();
    const int counted = stopped.pageCount();
    EXPECT_FALSE(stopped.work(std::chrono::milliseconds(1000)));
    stopped.countAll();
    EXPECT_EQ(stopped.pageCount(), counted);
    EXPECT_LT(counted, whole.pageCount());
    EXPECT_FALSE(stopped.page(counted - 1).items.isEmpty());
}

// ---- data bands

TEST(DataBands, DetailRowsFollowTheirMasterRowAndLinesAlternate)
{
    TestEnvironment env;
    const TableSource orders({"FISNO", "MASA"}, {{1, "A1"}, {2, "B2"}, {3, "C3"}});
    // Lines are listed out of FISNO order, with order 1's lines after order 2's first line.
    const TableSource lines({"FISNO", "URUN"}, {{2, "Çay"}, {1, "Çorba"}, {2, "Simit"}, {1, "Köfte"}});
    ReportDocument doc = layout({.data = 60});
    doc.findObject("MasterData1Text")->text = "Masa [frDB.\"MASA\"]";
    Band detail = makeBand(BandKind::DetailData, "DetailData1", 50, "  [Line#]. [frDB2.\"URUN\"]");
    detail.dataset = "frDB2";
    detail.masterFields = "FISNO";
    detail.detailFields = "FISNO";
    detail.oddColor = QColor(0xF0, 0xF0, 0xF0);
    doc.pages[0].bands << detail;
    Paginator paginator(doc, {{"frDB", &orders}, {"frDB2", &lines}});
    const RecordingOutput out = record(paginator);
    EXPECT_TRUE(paginator.problems().isEmpty()) << paginator.problems().join("; ").toStdString();
    // Each detail line follows the master row with the same FISNO, in the table's order: Çorba
    // before Köfte for order 1. [Line#] restarts at 1 for each order. Order 3 has no lines and
    // prints alone.
    EXPECT_EQ(out.allTexts(), (QStringList{"H1", "Masa A1", "  1. Çorba", "  2. Köfte", "Masa B2", "  1. Çay", "  2. Simit", "Masa C3", "P1/1"}));
    int filled = 0;
    for (const RecordedItem& item : out.pages[0])
        filled += item.kind == print::ItemKind::Rect && item.style.fill == QColor(0xF0, 0xF0, 0xF0);
    EXPECT_EQ(filled, 2);  // the first line of each order
}

TEST(DataBands, UnknownNamesAreReportedOnceAndPrintNothing)
{
    TestEnvironment env;
    const TableSource rows = numberedRows(3, 0);
    ReportDocument doc = layout({.data = 60});
    doc.findObject("MasterData1Text")->text = "[frDB.\"YOK\"]|[Bilinmeyen]|[SUM(]";
    Paginator paginator(doc, {{"frDB", &rows}});
    const RecordingOutput out = record(paginator);
    // value(1) is the first row's text after "H1". The unknown field and the unknown name print
    // empty, and the unfinished "[SUM(" stays as literal text.
    EXPECT_EQ(out.textsOf(0).value(1), "||[SUM(]");
    // Three rows with three bad expressions each would give nine problems if each row were
    // reported. Three problems means one for each expression.
    EXPECT_EQ(paginator.problems().size(), 3) << paginator.problems().join("; ").toStdString();
}

// ---- totals of detail bands

struct DetailTotalCase {
    const char* name;
    const char* object;  // the text object that shows the totals
    QString text;
    QString prefix;
    QStringList expected;
};

void PrintTo(const DetailTotalCase& c, std::ostream* os)
{
    *os << c.name;
}

class DetailTotals : public ::testing::TestWithParam<DetailTotalCase> {
protected:
    TestEnvironment env;
};

// Six orders in two groups; their lines: order 1 has none, order 3 one line without a value.
TEST_P(DetailTotals, ADetailBandsTotalCoversTheLinesOfTheRowsInScope)
{
    const DetailTotalCase& c = GetParam();
    const TableSource orders = numberedRows(6, 3);
    const TableSource lines({"NO", "V"}, {{0, 10}, {0, 24}, {2, 5}, {3, 7}, {3, QVariant()}, {4, 1}, {4, 2}, {4, 3}, {5, 100}});
    ReportDocument doc = layout({.groupHeader = 50, .data = 50, .groupFooter = 50, .summary = 50});
    // A4 paper replaces the small test page, giving the groups and detail lines more room.
    doc.pages[0].setPaper(QPageSize::A4);
    Band detail = makeBand(BandKind::DetailData, "DetailData1", 40, "D:[frDB2.\"V\"]");
    detail.dataset = "frDB2";
    detail.masterFields = "NO";
    detail.detailFields = "NO";
    doc.pages[0].bands << detail;
    // The case's text replaces the text of the object named in the case, so one layout serves
    // every scope.
    doc.findObject(c.object)->text = c.text;
    Paginator paginator(doc, {{"frDB", &orders}, {"frDB2", &lines}});
    const RecordingOutput out = record(paginator);
    EXPECT_TRUE(paginator.problems().isEmpty()) << paginator.problems().join("; ").toStdString();
    QStringList found;
    for (const QString& t : out.allTexts())
        if (t.startsWith(c.prefix))
            found << t;
    EXPECT_EQ(found, c.expected);
}

const QString kDetailSum = QStringLiteral("[SUM(<frDB2.\"V\">,DetailData1)]");
// Group G00 holds orders 0 to 2: 34+5 = 39 over 3 lines. G01 holds orders 3 to 5: 7+6+100 = 113
// over 6 lines, the NULL line included. The whole report gives 152 over 9 lines, MIN 1 and MAX
// 100. AVG is 19 = 152/8, because the NULL line is left out of AVG but counted by COUNT. Order 1
// prints an empty sum and a count of 0. The master totals over NO 0 to 5 stay 15 and 6.
const DetailTotalCase kDetailTotals[] = {
    {"BesideEachMasterRow", "MasterData1Text", "R:[frDB.\"NO\"]=" + kDetailSum + "/[COUNT(DetailData1)]", "R:",
     {"R:0=34/2", "R:1=/0", "R:2=5/1", "R:3=7/2", "R:4=6/3", "R:5=100/1"}},
    {"OnEachLineOfTheDetail", "DetailData1Text", "D:[frDB2.\"NO\"]:" + kDetailSum, "D:",
     {"D:0:34", "D:0:34", "D:2:5", "D:3:7", "D:3:7", "D:4:6", "D:4:6", "D:4:6", "D:5:100"}},
    {"PerGroup", "GroupFooter1Text", "F:" + kDetailSum + "/[COUNT(DetailData1)]", "F:", {"F:39/3", "F:113/6"}},
    {"InTheGroupHeaderBeforeTheLines", "GroupHeader1Text", "G:" + kDetailSum, "G:", {"G:39", "G:113"}},
    {"WholeReport", "ReportSummary1Text",
     "S:" + kDetailSum + "|[COUNT(DetailData1)]|[MIN(<frDB2.\"V\">,DetailData1)]|[MAX(<frDB2.\"V\">,DetailData1)]|"
         "[AVG(<frDB2.\"V\">,DetailData1)]",
     "S:", {"S:152|9|1|100|19"}},
    {"MasterTotalsStayMasterTotals", "ReportSummary1Text", "S:[SUM(<frDB.\"NO\">,MasterData1)]|[COUNT(MasterData1)]", "S:",
     {"S:15|6"}},
};

INSTANTIATE_TEST_SUITE_P(Tables, DetailTotals, ::testing::ValuesIn(kDetailTotals), [](const auto& info) { return std::string(info.param.name); });

// ---- paper sizes

struct PaperCase {
    const char* name;
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
    // Expected page size in tenths of a millimetre.
    QSizeF units;
    int rowsPerPage;  // 20 mm of page header and footer, 10 mm margins, 10 mm rows
    // PDF points are 1/72 inch, so 2100 units, which is 210 mm, come to 595.3 points.
    QSizeF points;    // as a PDF reader reports the page
};

void PrintTo(const PaperCase& c, std::ostream* os)
{
    *os << c.name;
}

class PaperSizes : public ::testing::TestWithParam<PaperCase> {
protected:
    TestEnvironment env;
};

TEST_P(PaperSizes, PagesTakeThePapersSizeAndRoom)
{
    const PaperCase& c = GetParam();
    const TableSource rows = numberedRows(60, 0);
    ReportDocument doc = layout({.data = 100});
    doc.pages[0].setPaper(c.paper, c.orientation);
    Paginator paginator(doc, {{"frDB", &rows}});
    const RecordingOutput out = record(paginator);
    // Rounds the division up: 25 rows a page on A4 make 3 pages for 60 rows.
    const int pages = (60 + c.rowsPerPage - 1) / c.rowsPerPage;
    ASSERT_EQ(out.pages.size(), pages);
    for (const QSizeF& size : out.sizes) {
        EXPECT_NEAR(size.width(), c.units.width(), 0.5);
        EXPECT_NEAR(size.height(), c.units.height(), 0.5);
    }
    int onFirst = 0;
    for (const QString& t : out.textsOf(0))
        onFirst += t.startsWith("R:");
    EXPECT_EQ(onFirst, c.rowsPerPage);

    const QString path = env.path("kagit.pdf");
    PdfOutput pdf(path);
    QString error;
    ASSERT_TRUE(pdf.write(paginator, &error)) << error.toStdString();
    QProcess info;
    info.start("pdfinfo", {path});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo prints "Page size:" and then the width, "x", the height and the unit. The text after
    // the 10-character label, cut at the line end and split on spaces, gives the width at index 0
    // and the height at index 2.
    const QStringList size = text.mid(text.indexOf("Page size:") + 10).section('\n', 0, 0).simplified().split(' ');
    ASSERT_GE(size.size(), 3) << text.toStdString();
    EXPECT_NEAR(size[0].toDouble(), c.points.width(), 1.0) << text.toStdString();
    EXPECT_NEAR(size[2].toDouble(), c.points.height(), 1.0) << text.toStdString();
}

// rowsPerPage is the height minus 200 of margins and 200 of page header and footer, divided by 100
// and rounded down. A4 2970 gives 25, A5 landscape 1480 gives 10, and Letter 2794 leaves 2394,
// which gives 23.
const PaperCase kPapers[] = {
    {"A4", QPageSize::A4, QPageLayout::Portrait, {2100, 2970}, 25, {595.3, 841.9}},
    {"A4Landscape", QPageSize::A4, QPageLayout::Landscape, {2970, 2100}, 17, {841.9, 595.3}},
    {"A5", QPageSize::A5, QPageLayout::Portrait, {1480, 2100}, 17, {419.5, 595.3}},
    {"A5Landscape", QPageSize::A5, QPageLayout::Landscape, {2100, 1480}, 10, {595.3, 419.5}},
    {"Letter", QPageSize::Letter, QPageLayout::Portrait, {2159, 2794}, 23, {612, 792}},
    {"LetterLandscape", QPageSize::Letter, QPageLayout::Landscape, {2794, 2159}, 17, {792, 612}},
};

INSTANTIATE_TEST_SUITE_P(Tables, PaperSizes, ::testing::ValuesIn(kPapers), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
