// The preview window on a stored report: the routing of the output types, grid mode's SQL, the
// server-mode grid on key fields, refiltering, saved views, and every export read back.
#include "../PreviewFixture.h"

#include "data/dataset/DataSet.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "reporting/ui/FilterEditors.h"
#include "reporting/ui/PivotView.h"
#include "reporting/ui/ReportPagePreview.h"
#include "reporting/ui/TFReportingToolFilter.h"
#include "reporting/ui/TFReportingToolPreview.h"
#include "reporting/ui/TFReportingViews.h"
#include "reporting/ui/TfrmFilter.h"
#include "session/export/DesktopOpen.h"
#include "support/ModalScript.h"
#include "support/OpenpyxlReader.h"
#include "support/OutsideReaders.h"
#include "support/WidgetApp.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace reporting;

namespace {

// A window on the report with the frame's settings; the window and its definition go with the test.
struct Preview {
    // Order matters here: the frame is prepared on the report before its first editor is cleared,
    // and only then does ShowReport read both. The window can come back null for types that show
    // no window of their own.
    explicit Preview(PreviewFixture& f, int type = tnvrRTGrid, const QString& keyFields = QString())
    {
        report = f.report(keyFields);
        frame = std::make_unique<TfrmFilter>();
        frame->PrepareFilter(report.get());
        // Every row, not only the default day.
        setFilterEditorValue(frame->firstEditor(0), QVariant());
        window = TFReportingToolPreview::ShowReport(report.get(), frame.get(), type, true);
    }
    // The window is deleted only if the QPointer still holds it. After this body the members are
    // destroyed in reverse order, frame and then report, so the window that uses both is already
    // gone.
    ~Preview()
    {
        if (window)
            delete window.data();
    }
    int gridRows() const { return window->gridWidget()->model()->rowCount(); }
    // Precondition: the field is in the result and the query has at least one row. The value is
    // read by the field's index at row 0.
    QVariant firstValue(const QString& field) const
    {
        db::DataSet* q = window->resultQuery();
        return q->valueAt(0, q->fieldByName(field)->index());
    }

    std::unique_ptr<TNvrReportDesigner> report;
    std::unique_ptr<TfrmFilter> frame;
    // A QPointer, so the destructor and the tests can tell whether the window was never made or
    // has already been deleted.
    QPointer<TFReportingToolPreview> window;
};

// One output type per case, with the tab it should open and whether a band report page preview is
// built for it.
struct RouteCase {
    const char* name;
    int type;
    TFReportingToolPreview::Tab tab;
    bool bandReport;
};

class PreviewRouting : public ::testing::TestWithParam<RouteCase> {};

// Whatever tab is active, the grid model under it still holds all five fixture rows, because the
// constructor cleared the date editor.
TEST_P(PreviewRouting, EachTypeShowsItsPresentation)
{
    ensureWidgetApplication();
    PreviewFixture f;
    Preview p(f, GetParam().type);
    ASSERT_TRUE(p.window);
    EXPECT_TRUE(p.window->isVisible());
    EXPECT_EQ(p.window->activeTab(), GetParam().tab);
    EXPECT_EQ(p.window->reportPreview() != nullptr, GetParam().bandReport);
    EXPECT_EQ(p.gridRows(), 5);
}

INSTANTIATE_TEST_SUITE_P(Types, PreviewRouting,
                         ::testing::Values(RouteCase{"Grid", tnvrRTGrid, TFReportingToolPreview::GridTab, false},
                                           // No stored design: the generated laser layout stands in.
                                           RouteCase{"CustomWithoutDesign", tnvrRTCustom, TFReportingToolPreview::ReportTab,
                                                     true},
                                           RouteCase{"Laser", tnvrRTDynLaser, TFReportingToolPreview::ReportTab, true},
                                           RouteCase{"DotMatrix", tnvrRTDynDotMatrix, TFReportingToolPreview::ReportTab, true},
                                           RouteCase{"Spreadsheet", tnvrRTExcel, TFReportingToolPreview::SheetTab, false},
                                           RouteCase{"Pivot", tnvrRTPivot, TFReportingToolPreview::PivotTab, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grid print preview type opens a modal dialog inside ShowReport and leaves no preview window,
// so ShowReport returns null.
TEST(PreviewRouting, TheGridsPrintPreviewShowsNoWindow)
{
    ensureWidgetApplication();
    PreviewFixture f;
    ModalScript script;
    bool previewed = false;
    script.then<QDialog>([&](QDialog* d) {
        previewed = true;
        d->reject();
    });
    // The script is started before Preview is built, because the dialog runs modally inside the
    // constructor.
    script.start();
    Preview p(f, tnvrRTGridPre);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(p.window, nullptr);
}

TEST(PreviewRouting, TheSpreadsheetShowsTheRowsReadOnly)
{
    ensureWidgetApplication();
    PreviewFixture f;
    Preview p(f, tnvrRTExcel);
    QAbstractItemModel* sheet = p.window->sheet()->model();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->rowCount(), 5);
    EXPECT_EQ(p.window->sheet()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// The descending sort item is appended to the grid's statement as ORDER BY ... DESC, so the first
// row holds the largest amount, 120. The text criterion then leaves 2 rows, and the sort is kept:
// the larger of the two, 75, comes first.
TEST(PreviewGridMode, SortingAndTheFilterRowBecomeSql)
{
    ensureWidgetApplication();
    PreviewFixture f;
    Preview p(f);
    ASSERT_FALSE(p.window->serverMode());
    p.window->gridWidget()->setSortItems({{"TUTAR", true}});
    EXPECT_TRUE(p.window->gridStatement().endsWith(" ORDER BY TUTAR DESC")) << p.window->gridStatement().toStdString();
    EXPECT_EQ(p.firstValue("TUTAR").toDouble(), 120.0);

    grid::CriteriaGroup criteria;
    grid::Criterion c;
    c.field = "URUN";
    c.kind = grid::CriteriaFieldKind::Text;
    c.op = grid::CriteriaOperator::Equal;
    c.values = {"Ça"};
    criteria.items << c;
    // The signal is emitted directly, as the grid would emit it from its filter row, and the
    // window requeries on it.
    emit p.window->gridWidget()->criteriaChanged(criteria);
    // Equality on a text matches as a prefix.
    EXPECT_EQ(p.window->resultQuery()->recordCount(), 2);
    EXPECT_EQ(p.firstValue("TUTAR").toDouble(), 75.0);

    // A lookup column is compared through its list's shown text.
    criteria.items[0].field = "GARSON";
    criteria.items[0].values = {"Ayşe"};
    emit p.window->gridWidget()->criteriaChanged(criteria);
    EXPECT_EQ(p.window->resultQuery()->recordCount(), 2);
}

// The Tutar column is found by header text, then clicked in its centre. The first click sorts
// ascending with no DESC, so 40 comes first. The second click reverses the sort, so 120 comes
// first, and the sort item names TUTAR.
TEST(PreviewGridMode, AClickOnAColumnHeaderOrdersTheRows)
{
    ensureWidgetApplication();
    PreviewFixture f;
    Preview p(f);
    p.window->resize(900, 600);
    grid::GridView* view = p.window->gridWidget()->view();
    QHeaderView* header = view->header();
    int tutar = -1;
    for (int c = 0; c < header->count(); ++c)
        if (view->model()->headerData(c, Qt::Horizontal).toString().startsWith("Tutar"))
            tutar = c;
    ASSERT_GE(tutar, 0);
    // The click point is the section's left edge in the viewport plus half its width, at the
    // header's vertical middle.
    const QPoint at(header->sectionViewportPosition(tutar) + header->sectionSize(tutar) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(p.window->gridStatement().endsWith(" ORDER BY TUTAR")) << p.window->gridStatement().toStdString();
    EXPECT_EQ(p.firstValue("TUTAR").toDouble(), 40.0);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(p.firstValue("TUTAR").toDouble(), 120.0);
    EXPECT_EQ(p.window->gridWidget()->sortItems().value(0).field, "TUTAR");
}

// Naming a key field switches the window to server mode. The result query stays inactive, the grid
// model still shows 5 rows, and the grid-mode action is hidden.
TEST(PreviewServerMode, KeyFieldsReadTheGridPageByPageAndRefilterReopensOnlyIt)
{
    ensureWidgetApplication();
    PreviewFixture f;
    Preview p(f, tnvrRTGrid, "ID");
    ASSERT_TRUE(p.window->serverMode());
    EXPECT_FALSE(p.window->resultQuery()->isActive());
    EXPECT_EQ(p.gridRows(), 5);
    EXPECT_FALSE(p.window->AGridMode->isVisible());

    ModalScript script;
    script.then<TFReportingToolFilter>([](TFReportingToolFilter* d) {
        d->frmFilter1->txtEkKosul->setText("ADET >= 3");
        d->accept();
    });
    script.start();
    // The refresh opens the filter dialog modally, which the script answers with an extra
    // condition. The grid then reloads 3 rows, the result query is still not opened, and the
    // condition appears wrapped in parentheses in the final SQL.
    p.window->ARefreshExecute();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(p.gridRows(), 3);
    EXPECT_FALSE(p.window->resultQuery()->isActive());
    EXPECT_TRUE(p.window->finalSql().contains("(ADET >= 3)"));
}

// A refilter destroys the old page preview, which the QPointer shows as null, and builds a new one
// on the 2 rows the new date leaves.
TEST(PreviewRefilter, RerunsTheBandReportShown)
{
    ensureWidgetApplication();
    PreviewFixture f;
    Preview p(f, tnvrRTDynLaser);
    QPointer<ReportPagePreview> before = p.window->reportPreview();
    ASSERT_TRUE(before);
    ModalScript script;
    script.then<TFReportingToolFilter>([](TFReportingToolFilter* d) {
        setFilterEditorValue(d->frmFilter1->firstEditor(0), QDate(2026, 12, 1));
        d->accept();
    });
    script.start();
    // Refiltering waits until the report is counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.window->busy(); }, 10000));
    p.window->ARefreshExecute();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(before);
    ASSERT_TRUE(p.window->reportPreview());
    EXPECT_EQ(p.window->resultQuery()->recordCount(), 2);
}

// An extra condition that closes the parenthesis and adds a second statement is refused with a
// message. The window stays open and SATIS still counts 5 rows.
TEST(PreviewRefilter, AStackedExtraStatementIsRefusedAndTheWindowStays)
{
    ensureWidgetApplication();
    PreviewFixture f;
    Preview p(f);
    ModalScript script;
    script.then<TFReportingToolFilter>([](TFReportingToolFilter* d) {
        d->frmFilter1->txtEkKosul->setText("1=1); DELETE FROM SATIS; --");
        d->accept();
    });
    script.start();
    // Triggered through the action rather than the Execute method, so the action's connection is
    // exercised too.
    p.window->ARefresh->trigger();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(p.window);
    EXPECT_FALSE(f.s.dialogs.texts().isEmpty());
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM SATIS").toInt(), 5);
}

// The TUTAR column is hidden, then saved into the slot of the dialog's row 1, which is view 2. The
// report keeps the layout and caption, and the library column VIEW2_TITLE stores the title. Only
// that slot's action becomes visible, because slot 1 holds nothing.
TEST(PreviewViews, ASavedViewIsStoredAndAppliedAgain)
{
    ensureWidgetApplication();
    PreviewFixture f;
    Preview p(f);
    grid::GridWidget* g = p.window->gridWidget();
    grid::GridLayout layout = g->readLayout();
    for (grid::GridColumnLayout& c : layout.columns)
        if (c.field == "TUTAR")
            c.visible = false;
    g->applyLayout(layout);
    ModalScript script;
    script.then<TFReportingViews>([](TFReportingViews* d) {
        d->grid->selectRow(1);
        d->accept();
    });
    script.start();
    p.window->ASaveExecute();
    ASSERT_TRUE(script.finished());
    EXPECT_GT(p.report->Preview(2).size(), 10);
    EXPECT_EQ(p.report->PreviewCaption(2), "Görünüm 2");
    EXPECT_EQ(f.value("SELECT VIEW2_TITLE FROM ZUVAZUZADI..RT_REPORTS").toString(), "Görünüm 2");
    EXPECT_TRUE(p.window->AView[1]->isVisible());
    EXPECT_FALSE(p.window->AView[0]->isVisible());

    // Show all undoes the hidden column. Applying view 2 again must hide TUTAR alone.
    p.window->AShowAll->trigger();
    p.window->AView[1]->trigger();
    for (const grid::GridColumnLayout& c : g->readLayout().columns)
        EXPECT_EQ(c.visible, c.field != "TUTAR") << c.field.toStdString();
}

// On first open the pivot puts the first text field on rows and sums the number fields, which
// gives two data fields. Moving Garson into the columns gives two waiter columns plus a total.
TEST(PreviewPivot, AFieldMovedBetweenWellsIsKeptInTheReport)
{
    ensureWidgetApplication();
    PreviewFixture f;
    Preview p(f, tnvrRTPivot);
    PivotView* pivot = p.window->pivot();
    // Rows seen for the first time: the first text field down, the numbers summed.
    ASSERT_FALSE(pivot->pivotLayout().area(PivotArea::Row).isEmpty());
    EXPECT_EQ(pivot->pivotLayout().area(PivotArea::Row).value(0)->field, "URUN");
    ASSERT_EQ(pivot->pivotLayout().area(PivotArea::Data).size(), 2);
    // The waiter dragged from the unused fields into the columns.
    QListWidget* unused = pivot->well(PivotArea::Hidden);
    QListWidget* columns = pivot->well(PivotArea::Column);
    const QList<QListWidgetItem*> found = unused->findItems("Garson", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // The item is moved between the list widgets the way a drop leaves them. The pivot picks the
    // change up later, hence the wait of up to 2 seconds.
    columns->addItem(unused->takeItem(unused->row(found.first())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pivot->pivotLayout().area(PivotArea::Column).isEmpty(); }, 2000));
    EXPECT_EQ(pivot->model().columnLines().size(), 3);  // G1, G2, total
    // Saving stores the pivot design in the report. A second designer, loaded by id on the same
    // connection, must open with GARSON on the columns.
    p.window->APivotSaveExecute();
    EXPECT_GT(p.report->PivotDesign().size(), 10);

    // The stored report opens its pivot the same way.
    auto stored = std::make_unique<TNvrReportDesigner>();
    stored->setCnn(&f.cnn());
    ASSERT_TRUE(stored->LoadReport(p.report->ReportId(), true));
    TfrmFilter frame;
    frame.PrepareFilter(stored.get());
    QPointer<TFReportingToolPreview> again = TFReportingToolPreview::ShowReport(stored.get(), &frame, tnvrRTPivot, true);
    ASSERT_TRUE(again);
    const auto shown = again->pivot()->pivotLayout().area(PivotArea::Column);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.value(0)->field, "GARSON");
    // The second window belongs to no Preview, so it is deleted here while frame and stored are
    // still alive.
    delete again.data();
}

// The TUTAR summary is set to Max and saved into the slot of row 2, which is the library's
// PIVOT_VIEW3. The summary is then reset to Sum and the rows are re-sorted. Applying view 3 must
// bring Max back on the second data field.
TEST(PreviewPivot, AViewIsSavedInItsSlotAndAppliedAgain)
{
    ensureWidgetApplication();
    PreviewFixture f;
    Preview p(f, tnvrRTPivot);
    PivotView* pivot = p.window->pivot();
    pivot->setSummary("TUTAR", PivotSummary::Max);
    ModalScript script;
    script.then<TFReportingViews>([](TFReportingViews* d) {
        d->grid->selectRow(2);
        d->accept();
    });
    script.start();
    p.window->ASave->trigger();
    ASSERT_TRUE(script.finished());
    EXPECT_TRUE(f.value("SELECT PIVOT_VIEW3 FROM ZUVAZUZADI..RT_REPORTS").toString().contains("PivotField.TUTAR"));
    EXPECT_TRUE(p.window->AView[2]->isVisible());
    pivot->setSummary("TUTAR", PivotSummary::Sum);
    // Products by the first data field's total (the quantity), largest first: Çay (8), Su (4), ...
    pivot->setSort("URUN", true, true);
    EXPECT_EQ(pivot->model().rowLines().value(0).values.value(0).toString(), "Çay");
    EXPECT_EQ(pivot->model().rowLines().value(1).values.value(0).toString(), "Su <şişe>");
    p.window->AView[2]->trigger();
    EXPECT_EQ(pivot->pivotLayout().area(PivotArea::Data).value(1)->summary, PivotSummary::Max);
}

// Each export asks askSaveFile for a path, which the fixture answers with the current name inside
// the session's directory. The desktop opener is swapped for one that only records paths.
class PreviewExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        p = std::make_unique<Preview>(f);
        // The lambda reads name when it is called, so setting name before each export picks that
        // export's file.
        p->window->askSaveFile = [this](const QString&, const QString&) { return f.s.env.path(name); };
        // Opening the written file is the desktop's: here it is only noted.
        previous = SetDesktopOpener([this](const QString& path) { opened << path; });
    }
    // Puts back the opener saved in SetUp, so later tests get the one they had.
    void TearDown() override { SetDesktopOpener(previous); }
    QString written() const { return readTextFile(f.s.env.path(name)); }

    PreviewFixture f;
    std::unique_ptr<Preview> p;
    // The file name the next save prompt answers with. It is set by each test before an export.
    QString name;
    QStringList opened;
    DesktopOpener previous;
};

// The grid is exported first. Then the report tab gets a generated laser layout, and the second
// export, under a new name, must carry band-report text.
TEST_F(PreviewExports, PdfOfTheGridAndOfTheBandReport)
{
    name = "satis.pdf";
    p->window->AFRExpPDFExecute();
    const QString grid = pdfText(f.s.env.path(name));
    EXPECT_TRUE(grid.contains("Ürün Satışları")) << grid.toStdString();
    EXPECT_TRUE(grid.contains("Su <şişe>")) << grid.toStdString();
    p->window->setActiveTab(TFReportingToolPreview::ReportTab);
    p->window->ACreateFRDesingExecute(tnvrRTDynLaser);
    name = "rapor.pdf";
    p->window->AFRExpPDFExecute();
    const QString band = pdfText(f.s.env.path(name));
    EXPECT_TRUE(band.contains("Çorba")) << band.toStdString();
}

TEST_F(PreviewExports, WorkbookReadByAnotherReader)
{
    if (!PythonForWorkbooksPresent())
        GTEST_SKIP() << kNoPythonForWorkbooks;
    // The name has no extension, and the written file is checked as satis.xlsx.
    name = "satis";  // the extension comes from the filter
    p->window->AFRExpEXCELExecute();
    const QString path = f.s.env.path("satis.xlsx");
    QString failure;
    // Rows 5 to 10 of the sheet are read with openpyxl as lists of cell values and compared as
    // compact JSON text.
    const QJsonValue rows = ReadWithOpenpyxl(path, "[[c.value for c in r] for r in sheet.iter_rows(min_row=5, max_row=10)]",
                                             &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QString text = QString::fromUtf8(QJsonDocument(rows.toArray()).toJson(QJsonDocument::Compact));
    EXPECT_TRUE(text.contains("\"Ürün\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"Su <şişe>\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("45.5")) << text.toStdString();
    // The export hands exactly one path, the workbook's, to the desktop opener.
    EXPECT_EQ(opened, QStringList{path});
}

// The raw bytes are read through QFile to check that the file starts with the UTF-8 byte order
// mark. The text is read separately to find the quoted product name.
TEST_F(PreviewExports, CsvAndHtmlAsText)
{
    name = "satis.csv";
    p->window->ACsvExecute();
    const QByteArray csv = readTextFile(f.s.env.path(name)).toUtf8();
    QFile file(f.s.env.path(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(csv.contains("\"Su <şişe>\"")) << csv.toStdString();

    // The HTML export escapes the angle brackets in cell text, so the raw form must not appear.
    name = "satis.html";
    p->window->Action1Execute();
    const QString html = written();
    EXPECT_TRUE(html.contains("Su &lt;şişe&gt;")) << html.toStdString();
    EXPECT_FALSE(html.contains("Su <şişe>"));
}

// The band report's HTML places its items with absolute positions; either spacing of the style is
// accepted.
TEST_F(PreviewExports, TheBandReportAsAWebPageOfItsPages)
{
    p->window->setActiveTab(TFReportingToolPreview::ReportTab);
    p->window->ACreateFRDesingExecute(tnvrRTDynLaser);
    name = "rapor.html";
    p->window->Action1Execute();
    const QString html = written();
    EXPECT_TRUE(html.contains("position:absolute") || html.contains("position: absolute")) << html.left(400).toStdString();
    EXPECT_TRUE(html.contains("Su &lt;şişe&gt;"));
    EXPECT_TRUE(html.contains("Ürün Satışları"));
}

// An empty path from the save prompt means cancelled. Neither the PDF nor the CSV export leaves a
// file in the directory.
TEST_F(PreviewExports, ACancelledDialogWritesNothing)
{
    p->window->askSaveFile = [](const QString&, const QString&) { return QString(); };
    p->window->AFRExpPDFExecute();
    p->window->ACsvExecute();
    EXPECT_TRUE(QDir(f.s.env.path()).entryList({"*.pdf", "*.csv"}).isEmpty());
}

}  // namespace
