// The report tree's model: building from the listing, ORDERNO in pre-order, new nodes and where
// they go, moves (and the moves that change nothing), drops, deleting a subtree, copying, search.
#include "TreeFixture.h"

#include "data/db/Connection.h"
#include "reporting/library/ReportSync.h"
#include "reporting/library/ReportingConfig.h"
#include "reporting/tree/TreeSearch.h"
#include "session/SettingRead.h"
#include "support/GuiApp.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace reporting;

namespace {

using Tester = QAbstractItemModelTester;

// The tester aborts on any inconsistency in the model. Categories, which are type 0, are bold,
// while reports, which are type 1, are not.
TEST(ReportTree, BuildsTheListingAsATreeInItsOrder)
{
    TreeFixture f;
    Tester tester(&f.model, Tester::FailureReportingMode::Fatal);
    EXPECT_EQ(f.outline(), QStringList({"A", "  A1", "  A2", "    A21", "  A3", "B", "C"}));
    EXPECT_EQ(f.model.data(f.at("A"), ReportTreeModel::ReportTypeRole).toInt(), 0);
    EXPECT_EQ(f.model.data(f.at("A1"), ReportTreeModel::ReportTypeRole).toInt(), 1);
    EXPECT_TRUE(f.model.data(f.at("A"), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(f.model.data(f.at("A1"), Qt::FontRole).value<QFont>().bold());
    // Only categories take drops.
    EXPECT_TRUE(f.model.flags(f.at("A2")) & Qt::ItemIsDropEnabled);
    EXPECT_FALSE(f.model.flags(f.at("C")) & Qt::ItemIsDropEnabled);
}

// X and Y name each other as parent and Z names itself. All 10 rows still become nodes, and none
// of them is lost to the loop.
TEST(ReportTree, RowsThatNameThemselvesOrEachOtherAsParentStandAtTheTop)
{
    TreeFixture f;
    f.addRow("X", "", 0, 7);
    f.addRow("Y", "X", 0, 8);
    f.cnn().execute("UPDATE ZUVAZUZADI..RT_REPORTS SET MASTERGUID = :Y WHERE [GUID] = :X",
                    {{"Y", f.guid("Y")}, {"X", f.guid("X")}});
    f.addRow("Z", "", 0, 9);
    f.cnn().execute("UPDATE ZUVAZUZADI..RT_REPORTS SET MASTERGUID = [GUID] WHERE [GUID] = :Z", {{"Z", f.guid("Z")}});
    Tester tester(&f.model, Tester::FailureReportingMode::Fatal);
    f.model.load();
    EXPECT_EQ(f.model.nodeCount(), 10);
    EXPECT_FALSE(f.at("Z").parent().isValid());
    // Of the two rows in a loop one hangs below the other, and the first stands at the top.
    EXPECT_TRUE(!f.at("X").parent().isValid() || !f.at("Y").parent().isValid());
}

// OTHER belongs to module 3, so it is not loaded and reorderAll leaves its ORDERNO alone. After
// the move, reorderAll writes each node's pre-order index, 0 to 6, as its ORDERNO, and a reload
// rebuilds the same order from them.
TEST(ReportTree, RenumberingGivesEveryNodeItsPreorderPosition)
{
    TreeFixture f;
    f.addRow("OTHER", "", 1, 77, 3);  // another module's row is no node here
    f.model.load();
    Tester tester(&f.model, Tester::FailureReportingMode::Fatal);
    ASSERT_TRUE(f.model.moveUp(f.at("A3")));  // A3 and A2 can now hold equal numbers
    f.model.reorderAll();
    const QStringList keys = {"A", "A1", "A3", "A2", "A21", "B", "C"};
    for (int i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(f.stored(keys[i], "ORDERNO").toInt(), i) << keys[i].toStdString();
        EXPECT_EQ(f.model.preorderPosition(f.model.node(f.at(keys[i]))), i);
    }
    EXPECT_EQ(f.stored("OTHER", "ORDERNO").toInt(), 77);
    // The stored order comes back after a load.
    f.model.load();
    EXPECT_EQ(f.outline(), QStringList({"A", "  A1", "  A3", "  A2", "    A21", "B", "C"}));
}

struct PlacementCase {
    const char* name;
    const char* selected;  // empty: nothing selected
    ReportTreeModel::NewNode kind;
    const char* parent;  // empty: the top
    int type;
};

class NewNodePlacement : public ::testing::TestWithParam<PlacementCase> {};

// Whatever the kind, the new node is the last child of its parent and is written at once, so a
// reload finds it in the same place.
TEST_P(NewNodePlacement, GoesWhereTheCommandSaysAndIsStoredAtOnce)
{
    const PlacementCase& c = GetParam();
    TreeFixture f;
    Tester tester(&f.model, Tester::FailureReportingMode::Fatal);
    const QModelIndex made = f.model.addNode(f.at(c.selected), c.kind);
    ASSERT_TRUE(made.isValid());
    ReportNode* node = f.model.node(made);
    EXPECT_EQ(made.parent(), f.at(c.parent));
    EXPECT_EQ(made.row(), f.model.rowCount(made.parent()) - 1);  // the last child
    EXPECT_EQ(node->reportType, c.type);
    // Stored with its title, parent and place though never renamed or moved: a reload keeps it.
    const QString guid = made.data(ReportTreeModel::GuidRole).toString();
    f.model.load();
    const QModelIndex again = f.model.indexOfGuid(guid);
    ASSERT_TRUE(again.isValid());
    EXPECT_EQ(again.parent(), f.at(c.parent));
    EXPECT_EQ(again.row(), f.model.rowCount(again.parent()) - 1);
}

// Category goes beside the selection, under the selection's parent. SubCategory goes inside a
// selected category, or beside a selected report. Report goes inside a selected category, or
// beside a selected report. With nothing selected, every kind goes to the top.
INSTANTIATE_TEST_SUITE_P(
    Commands, NewNodePlacement,
    ::testing::Values(PlacementCase{"CategoryBesideACategory", "A2", ReportTreeModel::NewNode::Category, "A", 0},
                      PlacementCase{"CategoryBesideAReport", "A1", ReportTreeModel::NewNode::Category, "A", 0},
                      PlacementCase{"CategoryAtTheTop", "", ReportTreeModel::NewNode::Category, "", 0},
                      PlacementCase{"SubCategoryInACategory", "A2", ReportTreeModel::NewNode::SubCategory, "A2", 0},
                      PlacementCase{"SubCategoryBesideAReport", "A21", ReportTreeModel::NewNode::SubCategory, "A2", 0},
                      PlacementCase{"SubCategoryAtTheTop", "", ReportTreeModel::NewNode::SubCategory, "", 0},
                      PlacementCase{"ReportInACategory", "B", ReportTreeModel::NewNode::Report, "B", 1},
                      PlacementCase{"ReportBesideATopReport", "C", ReportTreeModel::NewNode::Report, "", 1},
                      PlacementCase{"ReportAtTheTop", "", ReportTreeModel::NewNode::Report, "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A 38-character GUID is a braced UUID string. ORDERNO is the node's pre-order position as the
// last child of A2: A 0, A1 1, A2 2, A21 3, so the new node is 4.
TEST(ReportTree, ANewNodeIsStoredWithItsParentAndPosition)
{
    TreeFixture f;
    const QModelIndex made = f.model.addNode(f.at("A2"), ReportTreeModel::NewNode::Report);
    const QString guid = made.data(ReportTreeModel::GuidRole).toString();
    EXPECT_EQ(guid.size(), 38);
    const auto row =
        f.cnn()
            .query("SELECT TITLE, MASTERGUID, REPORTTYPE, MODULEID, ORDERNO FROM ZUVAZUZADI..RT_REPORTS WHERE [GUID] = :G",
                   {{"G", guid}})
            .rows.value(0);
    ASSERT_EQ(row.size(), 5);
    EXPECT_EQ(row[0].toString(), "Yeni Rapor");
    EXPECT_EQ(row[1].toString(), f.guid("A2"));
    EXPECT_EQ(row[2].toInt(), 1);
    EXPECT_EQ(row[3].toInt(), 8);
    EXPECT_EQ(row[4].toInt(), 4);  // after A, A1, A2, A21
    EXPECT_GT(made.data(ReportTreeModel::ReportIdRole).toInt(), 0);
}

struct MoveCase {
    const char* name;
    const char* node;
    bool (ReportTreeModel::*move)(const QModelIndex&);
    QStringList outline;  // empty: nothing moves
    const char* storedParent;
    int storedOrder;
};

class TreeMoves : public ::testing::TestWithParam<MoveCase> {};

// A move that changes nothing returns false and sends no statement at all. A real move stores the
// node's new parent and its new pre-order position.
TEST_P(TreeMoves, MoveAndStoreOnlyWhatChanged)
{
    const MoveCase& c = GetParam();
    TreeFixture f;
    Tester tester(&f.model, Tester::FailureReportingMode::Fatal);
    const QStringList before = f.outline();
    const int statements = f.s.statementCount();
    const bool moved = (f.model.*c.move)(f.at(c.node));
    EXPECT_EQ(moved, !c.outline.isEmpty());
    if (c.outline.isEmpty()) {
        EXPECT_EQ(f.outline(), before);
        EXPECT_EQ(f.s.statementCount(), statements);  // nothing written, nothing read
        return;
    }
    EXPECT_EQ(f.outline(), c.outline);
    EXPECT_EQ(f.stored(c.node, "MASTERGUID").toString(), f.guid(c.storedParent));
    EXPECT_EQ(f.stored(c.node, "ORDERNO").toInt(), c.storedOrder);
}

// For example, Down on A1 puts it after A2's subtree, so the order reads A 0, A2 1, A21 2, A1 3
// and ORDERNO becomes 3. Left on A21 makes it the first child of A, with ORDERNO 1. Left on A2
// moves it, with A21, to the very top, at 0.
INSTANTIATE_TEST_SUITE_P(
    Commands, TreeMoves,
    ::testing::Values(
        MoveCase{"UpOnAFirstChild", "A1", &ReportTreeModel::moveUp, {}, "", 0},
        MoveCase{"DownOnALastChild", "A3", &ReportTreeModel::moveDown, {}, "", 0},
        MoveCase{"LeftOnATopNode", "B", &ReportTreeModel::moveLeft, {}, "", 0},
        MoveCase{"Up", "A3", &ReportTreeModel::moveUp, {"A", "  A1", "  A3", "  A2", "    A21", "B", "C"}, "A", 2},
        MoveCase{"Down", "A1", &ReportTreeModel::moveDown, {"A", "  A2", "    A21", "  A1", "  A3", "B", "C"}, "A", 3},
        MoveCase{"DownATopNode", "A", &ReportTreeModel::moveDown, {"B", "A", "  A1", "  A2", "    A21", "  A3", "C"}, "", 1},
        MoveCase{
            "LeftToTheGrandparent", "A21", &ReportTreeModel::moveLeft, {"A", "  A21", "  A1", "  A2", "  A3", "B", "C"}, "A", 1},
        MoveCase{"LeftToTheTop", "A2", &ReportTreeModel::moveLeft, {"A2", "  A21", "A", "  A1", "  A3", "B", "C"}, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct DropCase {
    const char* name;
    const char* dragged;
    const char* target;
    int row;  // where the view drops: -1 onto the target, else between its children
    bool accepted;
};

class TreeDrops : public ::testing::TestWithParam<DropCase> {};

// canDropMimeData alone says whether the drop is taken. dropMimeData returns false in every case.
// On a taken drop the node's parent and MASTERGUID become the target, and this survives a reload.
TEST_P(TreeDrops, OnlyOntoACategory)
{
    const DropCase& c = GetParam();
    TreeFixture f;
    Tester tester(&f.model, Tester::FailureReportingMode::Fatal);
    std::unique_ptr<QMimeData> data(f.model.mimeData({f.at(c.dragged)}));
    const QStringList before = f.outline();
    EXPECT_EQ(f.model.canDropMimeData(data.get(), Qt::MoveAction, c.row, -1, f.at(c.target)), c.accepted);
    // The model moves the node itself: the view is told nothing was dropped, so it removes nothing.
    EXPECT_FALSE(f.model.dropMimeData(data.get(), Qt::MoveAction, c.row, -1, f.at(c.target)));
    if (!c.accepted) {
        EXPECT_EQ(f.outline(), before);
        return;
    }
    EXPECT_EQ(f.at(c.dragged).parent(), f.at(c.target));
    EXPECT_EQ(f.stored(c.dragged, "MASTERGUID").toString(), f.guid(c.target));
    f.model.load();
    EXPECT_EQ(f.at(c.dragged).parent(), f.at(c.target));
}

// Refused: a report as target, the node itself, its own descendant, and a drop between children,
// where row is 0 or more.
INSTANTIATE_TEST_SUITE_P(
    Drops, TreeDrops,
    ::testing::Values(DropCase{"ReportOntoCategory", "C", "A2", -1, true}, DropCase{"CategoryOntoCategory", "A2", "B", -1, true},
                      DropCase{"OntoAReport", "A1", "C", -1, false}, DropCase{"OntoItself", "A2", "A2", -1, false},
                      DropCase{"OntoItsOwnChild", "A", "A2", -1, false}, DropCase{"BetweenChildren", "C", "A", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A3 is already the last child of A, so the drop returns false and no statement is sent.
TEST(ReportTree, DroppingOnTheParentItIsLastInMovesNothing)
{
    TreeFixture f;
    const int statements = f.s.statementCount();
    EXPECT_FALSE(f.model.dropOnto(f.at("A3"), f.at("A")));
    EXPECT_EQ(f.s.statementCount(), statements);
}

// The first answer declines, and all 7 rows stay. The message counts the 4 rows below A: A1, A2,
// A21 and A3. The second answer confirms, and the whole subtree goes, leaving only B and C.
TEST(ReportTree, DeletingACategoryAsksAndTakesItsSubtree)
{
    TreeFixture f;
    Tester tester(&f.model, Tester::FailureReportingMode::Fatal);
    f.s.dialogs.answers.enqueue(false);
    EXPECT_FALSE(f.model.removeNode(f.at("A")));
    EXPECT_EQ(f.rows(), 7);
    ASSERT_FALSE(f.s.dialogs.texts().isEmpty());
    EXPECT_TRUE(f.s.dialogs.texts().last().startsWith("Kırılımı silmek istediğinizden emin misiniz ?"));
    EXPECT_TRUE(f.s.dialogs.texts().last().contains("Altındaki 4 kayıt da silinecek."));

    f.s.dialogs.answers.enqueue(true);
    EXPECT_TRUE(f.model.removeNode(f.at("A")));
    EXPECT_EQ(f.outline(), QStringList({"B", "C"}));
    EXPECT_EQ(f.rows(), 2);  // no row left without its parent
    f.model.load();
    EXPECT_EQ(f.outline(), QStringList({"B", "C"}));
}

// A report is asked about with a text of its own, and only its row is deleted.
TEST(ReportTree, DeletingAReportAsksForTheReport)
{
    TreeFixture f;
    f.s.dialogs.answers.enqueue(true);
    EXPECT_TRUE(f.model.removeNode(f.at("A21")));
    EXPECT_EQ(f.s.dialogs.texts().value(0), "Rapor kaydını silmek istediğinizden emin misiniz ?");
    EXPECT_EQ(f.outline(), QStringList({"A", "  A1", "  A2", "  A3", "B", "C"}));
    EXPECT_EQ(f.rows(), 6);
}

// HIDDEN is another module's row under A2, so the tree does not show it. Deleting A is then
// refused even after confirmation, and the rows stay at 8.
TEST(ReportTree, ACategoryHoldingRowsTheTreeDoesNotShowIsNotDeleted)
{
    TreeFixture f;
    f.addRow("HIDDEN", "A2", 1, 9, 3);  // another module's report under A2
    f.model.load();
    f.s.dialogs.answers.enqueue(true);
    EXPECT_FALSE(f.model.removeNode(f.at("A")));
    EXPECT_EQ(f.rows(), 8);
    EXPECT_EQ(f.outline().size(), 7);
    EXPECT_TRUE(f.s.dialogs.texts().last().contains("kategori silinmedi"));
}

// The copy takes the title given at the prompt and stays under A2 with the same SQL and type.
// RPRNAME is not copied, so it reads as invalid, and the copy gets a GUID of its own. The rows
// stay at 8, the 7 seeded plus this one copy.
TEST(ReportTree, CopyKeepsATitleWithAnApostropheAndTheRowsContent)
{
    TreeFixture f;
    f.s.dialogs.answers.enqueue(QString("Müdür'ün Raporu"));
    EXPECT_TRUE(f.model.cloneNode(f.at("A21")));
    EXPECT_EQ(f.s.dialogs.texts().last(), "Kopya rapor oluşturuldu!");
    const auto r = f.cnn().query(
        "SELECT MASTERGUID, SQL, RPRNAME, REPORTTYPE, [GUID] FROM ZUVAZUZADI..RT_REPORTS WHERE TITLE = :T",
        {{"T", "Müdür'ün Raporu"}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), f.guid("A2"));
    EXPECT_EQ(r.rows[0][1].toString(), "SELECT 1 AS A");
    EXPECT_FALSE(r.rows[0][2].isValid());
    EXPECT_EQ(r.rows[0][3].toInt(), 1);
    EXPECT_NE(r.rows[0][4].toString(), f.guid("A21"));
    // Cancelled: nothing copied.
    EXPECT_FALSE(f.model.cloneNode(f.at("A21")));
    EXPECT_EQ(f.rows(), 8);
}

// With the guard set, a wrong password and a cancelled prompt each block the change, and only the
// setting is read. Once the right password is given it holds, so the rename after it is not asked
// for. That makes 3 prompts in all.
TEST(ReportTree, TheCentralLibraryIsChangedOnlyAfterTheUploadPassword)
{
    TreeFixture f;
    storeConfig(ReportingSetting::UploadPassword, "gizli");
    f.model.setWriteGuard(uploadPasswordOnce());
    const QStringList before = f.outline();
    const int statements = f.s.statementCount();
    f.s.dialogs.answers.enqueue(QString("yanlış"));
    EXPECT_FALSE(f.model.moveDown(f.at("A1")));
    f.s.dialogs.answers.enqueue(QVariant());  // cancelled
    EXPECT_FALSE(f.model.addNode(f.at("A"), ReportTreeModel::NewNode::Report).isValid());
    EXPECT_EQ(f.outline(), before);
    EXPECT_EQ(f.rows(), 7);
    EXPECT_GT(f.s.statementCount(), statements);  // the setting was read, nothing written
    f.s.dialogs.answers.enqueue(QString("gizli"));
    EXPECT_TRUE(f.model.moveDown(f.at("A1")));
    // Given once, not asked again for the next change.
    EXPECT_TRUE(f.model.setData(f.at("B"), "Bütçe"));
    EXPECT_EQ(f.stored("B", "TITLE").toString(), "Bütçe");
    EXPECT_TRUE(f.s.dialogs.answers.isEmpty());
    int asked = 0;
    for (const auto& entry : f.s.dialogs.transcript)
        asked += entry.text.contains("göndermek için şifreyi");
    EXPECT_EQ(asked, 3);  // wrong, cancelled, given; not for the rename after it
}

// After the table is renamed away, moves and new nodes throw, while setData reports the error in a
// dialog and returns false. The outline is unchanged, so the tree shows no change until the
// library has stored it.
TEST(ReportTree, AMoveOrNodeTheLibraryRefusesIsNotShown)
{
    TreeFixture f;
    Tester tester(&f.model, Tester::FailureReportingMode::Fatal);
    const QStringList before = f.outline();
    f.cnn().execute("ALTER TABLE ZUVAZUZADI.RT_REPORTS RENAME TO RT_REPORTS_GONE");
    EXPECT_ANY_THROW(f.model.moveDown(f.at("A1")));
    EXPECT_ANY_THROW(f.model.addNode(f.at("A"), ReportTreeModel::NewNode::Category));
    // From the view's editor the error is reported, not thrown through the view.
    EXPECT_FALSE(f.model.setData(f.at("B"), "Yeni"));
    EXPECT_FALSE(f.s.dialogs.texts().isEmpty());
    EXPECT_EQ(f.outline(), before);
}

// A title that is only blanks, or one equal to the current title, is refused without sending any
// statement.
TEST(ReportTree, RenameStoresTheTitleAndRefusesAnEmptyOne)
{
    TreeFixture f;
    EXPECT_TRUE(f.model.setData(f.at("A1"), "Satışlar"));
    EXPECT_EQ(f.stored("A1", "TITLE").toString(), "Satışlar");
    const int statements = f.s.statementCount();
    EXPECT_FALSE(f.model.setData(f.at("A1"), "   "));
    EXPECT_FALSE(f.model.setData(f.at("A1"), "Satışlar"));
    EXPECT_EQ(f.s.statementCount(), statements);
    EXPECT_EQ(f.title(f.at("A1")), "Satışlar");
}

struct SearchCase {
    const char* name;
    const char* text;
    const char* from;  // empty: nothing focused
    bool inclusive;
    bool wrap;
    const char* found;  // empty: nothing
};

class TreeSearchFind : public ::testing::TestWithParam<SearchCase> {};

// find takes the text, the focused index, whether the focused node itself counts, and whether to
// wrap back to the first node.
TEST_P(TreeSearchFind, PrefixSearchInPreorder)
{
    const SearchCase& c = GetParam();
    TreeFixture f;
    const QModelIndex found = f.model.find(c.text, f.at(c.from), c.inclusive, c.wrap);
    EXPECT_EQ(found, f.at(c.found));
}

// Matching ignores case, so a2 finds A2. Searching for a from A3, exclusive, finds nothing,
// because B and C follow. With wrap it finds A. A bare 1 matches no title start. %1 finds A1 first
// in pre-order, and A_1 finds A21.
INSTANTIATE_TEST_SUITE_P(Search, TreeSearchFind,
                         ::testing::Values(SearchCase{"FromTheFirstNode", "a2", "", true, false, "A2"},
                                           SearchCase{"TheFocusedNodeItself", "a", "A3", true, false, "A3"},
                                           SearchCase{"NextAfterTheFocused", "a", "A3", false, false, ""},
                                           SearchCase{"NextWrapsAround", "a", "A3", false, true, "A"},
                                           SearchCase{"APrefixOnly", "1", "", true, true, ""},
                                           SearchCase{"PercentIsAnyRun", "%1", "", true, false, "A1"},
                                           SearchCase{"UnderscoreIsOneCharacter", "A_1", "", true, false, "A21"},
                                           SearchCase{"NothingAnywhere", "zz", "B", false, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HighlightCase {
    const char* name;
    const char* search;
    const char* title;
    int start;  // -1: none
    int length;
};

class TreeHighlight : public ::testing::TestWithParam<HighlightCase> {};

// The range skips the percent signs in the search and matches regardless of case, including ü
// against Ü.
TEST_P(TreeHighlight, FirstOccurrenceWithoutPercentSigns)
{
    const HighlightCase& c = GetParam();
    const auto range = highlightRange(QString::fromUtf8(c.search), QString::fromUtf8(c.title));
    if (c.start < 0) {
        EXPECT_FALSE(range.has_value());
        return;
    }
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(*range, (HighlightRange{c.start, c.length}));
}

// In Ürün Satışları, Ürün and the blank take 5 characters, so sat starts at 5 with length 3.
INSTANTIATE_TEST_SUITE_P(Search, TreeHighlight,
                         ::testing::Values(HighlightCase{"AtTheStart", "ürün", "Ürün Satışları", 0, 4},
                                           HighlightCase{"InTheMiddle", "sat", "Ürün Satışları", 5, 3},
                                           HighlightCase{"FirstOfTwo", "a", "Kasa Raporu", 1, 1},
                                           HighlightCase{"PercentSignsDropped", "%sat%", "Ürün Satışları", 5, 3},
                                           HighlightCase{"OnlyPercentSigns", "%%", "Ürün Satışları", -1, 0},
                                           HighlightCase{"Missing", "stok", "Ürün Satışları", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LikeCase {
    const char* pattern;
    const char* text;
    bool matches;
};

// The pattern must cover the whole text from its start: % is any run, including none, and _ is
// exactly one character. So ab% misses xabc, and a_c misses abbc.
TEST(TreeSearchLike, WholeTitleMatchedAsLike)
{
    const LikeCase cases[] = {
        {"ab%", "ABC", true}, {"ab%", "xabc", false},   {"a%c", "abbbc", true},    {"a%c", "abbbd", false},
        {"a_c", "abc", true}, {"a_c", "abbc", false},   {"%", "", true},           {"ü%", "Ürün", true},
        {"%%x", "aax", true}, {"a%b%c", "aXbYc", true}, {"a%b%c", "aXcYb", false},
    };
    for (const LikeCase& c : cases)
        EXPECT_EQ(likeMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.matches) << c.pattern << " / " << c.text;
}

}  // namespace
