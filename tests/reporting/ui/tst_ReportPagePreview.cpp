// The report's window over a large report: the first page is there at once, the pages it shows
// break as the paginator breaks them, "Durdur" stops the counting, and closing the window while it
// counts stops it without a crash.

#include "forms/ui/print/PageView.h"
#include "reporting/ui/ReportPagePreview.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"
#include "support/WidgetApp.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace reporting;

namespace {

// Builds a 60000-row source whose group changes every 500 rows, so the grouped layout from list()
// has many groups and many pages. report() wraps the source in a Paginator, and the tests compare
// a ReportPagePreview over it with a Paginator counted alone. They also check that the stop button
// halts counting, and that closing the window mid-count deletes it. For example, row 1234 gets
// group "G2".
std::unique_ptr<TableSource> manyRows(int rows)
{
    QVector<QVariantList> data;
    for (int i = 0; i < rows; ++i)
        data << QVariantList{i, QStringLiteral("G%1").arg(i / 500)};
    return std::make_unique<TableSource>(QStringList{"NO", "GRUP"}, data);
}

ReportDocument list()
{
    ReportDocument doc = builtInLayout();
    doc.findObject("Memo4")->text = QStringLiteral("[frDB.\"NO\"]");
    doc.findObject("GMemo")->text = QStringLiteral("[frDB.\"GRUP\"]");
    doc.findBand("GroupHeader1")->condition = QStringLiteral("frDB.\"GRUP\"");
    doc.findObject("Memo36")->text = QStringLiteral("[Page#]/[TotalPages#]");
    return doc;
}

// The paginator keeps a pointer to rows, so the source must outlive it.
std::unique_ptr<Paginator> report(const TableSource& rows)
{
    return std::make_unique<Paginator>(list(), QHash<QString, const ReportDataSource*>{{"frDB", &rows}});
}

QStringList textsOf(const print::Page& page)
{
    QStringList texts;
    for (const print::PageItem& item : page.items)
        texts << item.text;
    return texts;
}

class ReportPagePreviewTest : public ::testing::Test {
protected:
    TestEnvironment env;
    std::unique_ptr<TableSource> rows = manyRows(60000);
};

TEST_F(ReportPagePreviewTest, ShowsTheFirstPageAtOnceAndTheSamePagesAsThePaginator)
{
    ReportPagePreview window(report(*rows));
    window.resize(900, 700);
    window.show();
    // Grabbing the viewport forces a paint while counting is still going on, so lastPainted shows
    // that page 0 was drawn before the end.
    window.view()->viewport()->grab();
    EXPECT_TRUE(window.busy());
    EXPECT_EQ(window.view()->lastPainted().value(0), 0);
    QSignalSpy finished(&window, &ReportPagePreview::finished);
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(window.statusText(), QStringLiteral("Hazır - 1 / %1").arg(window.report()->pageCount()));

    // A paginator counted all at once is the reference, and first, second, middle and last pages
    // must have the same texts as the window's.
    Paginator alone(list(), {{"frDB", rows.get()}});
    alone.countAll();
    ASSERT_EQ(window.report()->pageCount(), alone.pageCount());
    for (const int p : {0, 1, alone.pageCount() / 2, alone.pageCount() - 1})
        EXPECT_EQ(textsOf(window.report()->page(p)), textsOf(alone.page(p))) << "page " << p + 1;
    window.view()->setCurrentPage(alone.pageCount() - 1);
    // Moving to the last page and painting again shows the view can reach pages counted in the
    // background.
    window.view()->viewport()->grab();
    EXPECT_TRUE(window.view()->lastPainted().contains(alone.pageCount() - 1));
}

TEST_F(ReportPagePreviewTest, DurdurStopsTheCounting)
{
    // Rows that grow with their text are measured one by one: counting them takes many slices.
    ReportDocument doc = list();
    doc.findBand("MasterData1")->stretch = true;
    doc.findObject("Memo4")->stretch = true;
    doc.findObject("Memo4")->wordWrap = true;
    ReportPagePreview window(std::make_unique<Paginator>(doc, QHash<QString, const ReportDataSource*>{{"frDB", rows.get()}}));
    window.show();
    QCoreApplication::processEvents();
    QPushButton* stop = window.findChild<QPushButton*>("AFRStop");
    ASSERT_TRUE(stop);
    ASSERT_TRUE(stop->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
    // The count is taken right after the click. An unchanged count 50 ms later, with complete()
    // still false, shows no slice ran after stopping.
    const int counted = window.report()->pageCount();
    EXPECT_FALSE(window.busy());
    EXPECT_FALSE(stop->isEnabled());
    QTest::qWait(50);
    EXPECT_EQ(window.report()->pageCount(), counted);
    EXPECT_FALSE(window.report()->complete());
    EXPECT_TRUE(window.statusText().startsWith("Hazır - 1 / "));
}

TEST_F(ReportPagePreviewTest, ClosingWhileCountingStopsFirst)
{
    // The window is on the heap with WA_DeleteOnClose, so closing deletes it, and the QPointer
    // turns null once it is gone.
    auto* window = new ReportPagePreview(report(*rows));
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ReportPagePreview> guard(window);
    window->show();
    QTest::qWait(1);
    window->close();
    QTest::qWait(50);  // the deferred delete and any slice left in the queue
    // Posted DeferredDelete events are sent explicitly, so the deletion has happened by the time
    // guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

}  // namespace
