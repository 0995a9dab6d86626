// The list painter's pages, recorded on a paint device that keeps the texts drawn on each page:
// heading with title, date and time on every page, "Sayfa n / N" below, rows split over pages the
// same at any resolution, wide grids shrunk to the page width, groups and footers printed. The same
// pages as page model in the preview window and in its PDF.

#include "GridFixture.h"
#include "forms/ui/grid/DataSetGridSource.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridPainter.h"
#include "forms/ui/grid/GridTexts.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "session/SessionState.h"
#include "forms/ui/print/PagePreviewDialog.h"
#include "forms/ui/print/PageView.h"
#include "support/PageRecorder.h"

#include <QPainter>
#include <QProcess>

using namespace grid;

namespace {

PrintTable table(int lines, int columnWidth = 150)
{
    // Two columns of the same width, and one data row per line numbered from 1 with the text
    // "Satır n", so the rows can be counted on the recorded pages.
    PrintTable t;
    t.columns = {{"No", columnWidth, Qt::AlignRight}, {"Adı", columnWidth, Qt::AlignLeft}};
    for (int i = 1; i <= lines; ++i)
        t.lines << PrintLine{GroupRowKind::Data, 0, {QString::number(i), QStringLiteral("Satır %1").arg(i)}, {}};
    return t;
}

int paint(PageRecorder& device, const PrintTable& t)
{
    QPainter painter(&device);
    // A fixed title and time keep the heading texts predictable; the callback starts each new page
    // on the recorder, and the return value is the page count.
    return paintGrid(painter, t, {"Müşteri Listesi", QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))}, [&] { device.newPage(); });
}

// The parameter is the recorder's resolution, in dots per inch.
class GridPages : public ::testing::TestWithParam<int> {
protected:
    TestEnvironment env;
};

TEST_P(GridPages, EveryPageHasItsHeadingRowsAndNumber)
{
    PageRecorder device(GetParam());
    // 100 rows at 37 to a page make 37 + 37 + 26 rows, so three pages.
    const int pages = paint(device, table(100));
    ASSERT_EQ(device.pages.size(), pages);
    ASSERT_EQ(pages, 3);  // 37 rows fit on an A4 landscape page
    int rows = 0;
    for (int p = 0; p < pages; ++p) {
        const QStringList texts = device.textsOf(p);
        EXPECT_EQ(texts.first(), "Müşteri Listesi");
        // The date and the time are separated by two spaces.
        EXPECT_TRUE(texts.contains("16.12.2026  14:05:09"));
        EXPECT_TRUE(texts.contains("Adı"));
        // The page number is the last text drawn on every page, counted out of the total.
        EXPECT_EQ(texts.last(), QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(pages));
        for (const QString& t : texts)
            rows += t.startsWith("Satır ");
    }
    EXPECT_EQ(rows, 100);
    // Page 2 (index 1) begins with row 38, right after the 37 rows of page 1.
    EXPECT_TRUE(device.textsOf(1).contains("Satır 38"));
}

// Both resolutions must split the rows over the same pages.
INSTANTIATE_TEST_SUITE_P(Resolutions, GridPages, ::testing::Values(96, 300));

TEST(GridPagesFit, AWideGridIsShrunkToThePageWidth)
{
    TestEnvironment env;
    PageRecorder device(96);
    paint(device, table(3, 2000));  // 4000 pixels of columns on a 1122-pixel page
    double right = 0;
    for (const DrawnText& t : device.pages[0])
        if (t.text.startsWith("Satır "))
            right = std::max(right, t.at.x());
    // Shrunk by a factor of 1122/4000, the second column starts near 561 pixels, so its texts land
    // past the middle of the page yet inside it.
    EXPECT_GT(right, 1122 / 2.0);
    EXPECT_LT(right, 1122);
}

TEST(GridPagesEmpty, AnEmptyListPrintsOnePage)
{
    TestEnvironment env;
    PageRecorder device(96);
    // An empty list still gives one page, with its heading and the number "1 / 1".
    EXPECT_EQ(paint(device, table(0)), 1);
    EXPECT_EQ(device.textsOf(0).last(), "Sayfa 1 / 1");
}

// The language is the session's: the next test starts from a fresh session.
class GridPagesLanguage : public ::testing::Test {
protected:
    // The destructor runs after the test, so the English texts it switched to do not reach the
    // next test.
    ~GridPagesLanguage() override { resetSessionState(); }
    TestEnvironment env;
};

TEST_F(GridPagesLanguage, AnEnglishSessionPrintsPageInEnglish)
{
    // false selects the English texts for the grids opened after this call.
    setTurkishGridTexts(false);
    PageRecorder device(96);
    const int pages = paint(device, table(40));
    EXPECT_EQ(device.textsOf(0).last(), QStringLiteral("Page 1 / %1").arg(pages));
}

class GridPrintTable : public GridFixture {};

TEST_F(GridPrintTable, PrintsWhatTheGridShows)
{
    fill(6);
    openDataSet();
    DataSetGridSource source(&list);
    GridWidget grid(&source);
    grid.resize(800, 400);
    GridLayout layout = grid.readLayout();
    layout.columns[0].visible = false;  // ID
    // Swapping columns 1 and 3 of the read layout changes the print order as well, so the print
    // follows the layout rather than the field order.
    std::swap(layout.columns[1], layout.columns[3]);
    layout.grouping = {"GRUP"};
    grid.applyLayout(layout);
    // The sum of TUTAR gives each group a footer line and the whole list a footer.
    grid.setSummary("TUTAR", SummaryKind::Sum);

    const PrintTable t = printTableOf(grid);
    QStringList captions;
    for (const PrintColumn& c : t.columns)
        captions << c.caption;
    // ID is hidden and GRUP, being grouped, is left out of the columns, so four columns remain, in
    // their layout order.
    EXPECT_EQ(captions, (QStringList{"Tutar", "Adı", "Adet", "Aktif"}));
    // Six rows cycling A, B, C give three groups of two rows.
    ASSERT_EQ(t.lines.size(), 3 * (1 + 2 + 1));  // per group: its row, two rows, its footer
    EXPECT_EQ(t.lines[0].kind, GroupRowKind::Group);
    EXPECT_EQ(t.lines[0].text, "Grup : A (2)");
    // The first row has ID 1: TUTAR 1,50 in the grid's format, and its true AKTIF value printed as
    // a check mark.
    EXPECT_EQ(t.lines[1].cells, (QStringList{"1,50", "Kayıt 0001", "1", "\u2713"}));
    EXPECT_EQ(t.lines[3].kind, GroupRowKind::Footer);
    // Group A holds IDs 1 and 4: 1.5 + 6.0 = 7,50.
    EXPECT_EQ(t.lines[3].cells[0], "Toplam: 7,50");
    // The list footer sums TUTAR over IDs 1 to 6: 1.5 × 21 = 31,50.
    EXPECT_EQ(t.footer.value(0), "Toplam: 31,50");
}

TEST(GridPageModel, ThePreviewShowsThePagesThePrinterGets)
{
    TestEnvironment env;
    const PrintHeading heading{"Müşteri Listesi", QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))};
    PageRecorder device(96);
    const int painted = paint(device, table(100));

    // The painter's device is the printable area; the page model is the paper, with its margins.
    std::unique_ptr<print::PageDocument> pages = gridPages(table(100), heading, QSizeF(2970, 2100), QMarginsF());
    // With zero margins the page model has as many pages as the painter drew, each holding the
    // same texts in the same order.
    ASSERT_EQ(pages->pageCount(), painted);
    for (int p = 0; p < pages->pageCount(); ++p) {
        EXPECT_EQ(pages->pages[p].size, QSizeF(2970, 2100));  // A4 landscape
        QStringList texts;
        for (const print::PageItem& item : pages->pages[p].items)
            if (item.kind == print::ItemKind::Text)
                texts << item.text;
        EXPECT_EQ(texts, device.textsOf(p)) << "page " << p + 1;
    }

    // Without given margins every item stays 100 units inside each edge of the page.
    pages = gridPages(table(100), heading);
    for (const print::PageItem& item : pages->pages[0].items) {
        EXPECT_GE(item.rect.left(), 100 - 0.01) << item.text.toStdString();
        EXPECT_GE(item.rect.top(), 100 - 0.01) << item.text.toStdString();
        EXPECT_LE(item.rect.right(), 2970 - 100 + 0.01) << item.text.toStdString();
        EXPECT_LE(item.rect.bottom(), 2100 - 100 + 0.01) << item.text.toStdString();
    }
    const int withMargins = pages->pageCount();
    // A smaller printable area cannot need fewer pages.
    EXPECT_GE(withMargins, painted);

    print::PagePreviewDialog preview(std::move(pages), heading.title);
    preview.show();
    // Grabbing the viewport forces a paint, so the view records which pages it drew; page 0 comes
    // first.
    preview.view()->viewport()->grab();
    EXPECT_EQ(preview.view()->lastPainted().value(0), 0);
    EXPECT_EQ(preview.pages().pageCount(), withMargins);
    const QString pdf = env.path("liste.pdf");
    ASSERT_TRUE(preview.savePdf(pdf));
    QProcess reader;
    // An external PDF-to-text reader, with -layout, writes the PDF's text to standard output.
    reader.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // The reader ends each page with a form feed, so the count of form feeds is the page count.
    EXPECT_EQ(text.count(QChar('\f')), withMargins);
    EXPECT_TRUE(text.contains("Müşteri Listesi"));
    EXPECT_TRUE(text.contains("Satır 100"));
    EXPECT_TRUE(text.contains(QStringLiteral("Sayfa %1 / %1").arg(withMargins)));
}

}  // namespace
