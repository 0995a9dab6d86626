// The tree window as a user drives it: the tree tab only above the rights level of the setting,
// a single tree window, typing in the search box and "Sonraki", and a new category that is
// stored and renamed in place.
#include "../TreeFixture.h"

#include "data/db/Connection.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/library/ReportingConfig.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/ui/TFReportingToolMain.h"
#include "reporting/ui/TfrmTree.h"
#include "session/SessionState.h"
#include "session/SettingRead.h"
#include "support/WidgetApp.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace reporting;

namespace {

struct LevelCase {
    const char* name;
    const char* setting;  // nullptr: the default
    int level;
    bool shown;
};

class TreeWindowRights : public ::testing::TestWithParam<LevelCase> {};

TEST_P(TreeWindowRights, TheTreeTabNeedsALevelAboveTheSetting)
{
    ensureWidgetApplication();
    const LevelCase& c = GetParam();
    TreeFixture f;
    if (c.setting)
        storeConfig(ReportingSetting::TreeLevel, c.setting);
    loginState().UserLevel = c.level;
    QPointer<TFReportingToolMain> w = TFReportingToolMain::ShowReports(&f.cnn(), 8, kLocalLibrary, nullptr, "ADMIN");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->treeTabShown(), c.shown);
    EXPECT_EQ(w->frmTree->model()->nodeCount(), 7);  // the tree and "Raporla" either way
    EXPECT_TRUE(w->btnRaporla->isVisible());
    // One tree window: a second call shows the same one.
    EXPECT_EQ(TFReportingToolMain::ShowReports(&f.cnn(), 8, kLocalLibrary, nullptr, "ADMIN"), w.data());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_EQ(TFReportingToolMain::treeWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, TreeWindowRights,
                         ::testing::Values(LevelCase{"DefaultLevel4", nullptr, 4, false},
                                           LevelCase{"DefaultLevel5", nullptr, 5, true},
                                           LevelCase{"SettingNoNumberCountsAsZero", "dört", 1, true},
                                           LevelCase{"SettingRaised", "7", 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tree window of a user who may design, on the fixture's library.
struct TreeWindowFixture {
    TreeWindowFixture()
    {
        ensureWidgetApplication();
        loginState().UserLevel = 9;
        w = TFReportingToolMain::ShowReports(&f.cnn(), 8, kLocalLibrary, nullptr, "ADMIN");
        tree = w->frmTree;
    }
    ~TreeWindowFixture()
    {
        if (w)
            w->close();
    }
    // In the window's own model, not the fixture's.
    QModelIndex at(const char* key) const { return tree->model()->indexOfGuid(f.guid(key)); }

    TreeFixture f;
    QPointer<TFReportingToolMain> w;
    TfrmTree* tree = nullptr;
};

TEST(TreeWindow, SearchBoxAndSonraki)
{
    TreeWindowFixture t;
    TfrmTree* tree = t.tree;
    const auto at = [&t](const char* key) { return t.at(key); };
    QTest::keyClicks(tree->txtSearch, "a");
    EXPECT_EQ(tree->selected(), at("A"));
    QTest::keyClicks(tree->txtSearch, "2");
    EXPECT_EQ(tree->selected(), at("A2"));
    EXPECT_TRUE(tree->TTree->isExpanded(at("A")));
    QTest::mouseClick(tree->btnNext, Qt::LeftButton);
    EXPECT_EQ(tree->selected(), at("A21"));
    QTest::mouseClick(tree->btnNext, Qt::LeftButton);  // wraps around
    EXPECT_EQ(tree->selected(), at("A2"));
    QTest::keyClicks(tree->txtSearch, "x");  // "a2x" is nowhere: the focus stays
    EXPECT_EQ(tree->selected(), at("A2"));
    QTest::mouseClick(tree->btnClear, Qt::LeftButton);
    EXPECT_TRUE(tree->txtSearch->text().isEmpty());
}

TEST(TreeWindow, ANewCategoryIsStoredAndItsTitleTypedInPlace)
{
    TreeWindowFixture t;
    TreeFixture& f = t.f;
    TfrmTree* tree = t.tree;
    tree->select(t.at("B"));
    t.w->treeAction("Yeni Alt Kategori")->trigger();
    const QModelIndex made = tree->selected();
    ASSERT_EQ(made.parent(), t.at("B"));
    EXPECT_EQ(f.rows(), 8);  // stored before any title was typed
    auto* line = qobject_cast<QLineEdit*>(tree->TTree->indexWidget(made));
    ASSERT_NE(line, nullptr);
    line->selectAll();
    line->insert("Aylık");  // typed text; the test keyboard knows only ASCII keys
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits through a queued call
    const QString guid = made.data(ReportTreeModel::GuidRole).toString();
    EXPECT_EQ(f.cnn()
                  .query("SELECT TITLE FROM ZUVAZUZADI..RT_REPORTS WHERE [GUID] = :G", {{"G", guid}})
                  .rows.value(0)
                  .value(0)
                  .toString(),
              "Aylık");
    // Enter runs the report again once the title editor is closed; on a category nothing happens.
    EXPECT_EQ(tree->TTree->editTriggers(), QAbstractItemView::NoEditTriggers);
}

}  // namespace
