// The date bar of a standard list, driven with the mouse: the branch choice narrows the list as the
// session's branch does without one, the buttons beside the period list apply their periods, and the
// dates move as the buttons, the copy menu and a later first date ask.

#include "StdFormUiFixture.h"

#include "data/TDDSet.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridWidget.h"
#include "support/MenuClicks.h"
#include "support/WidgetApp.h"
#include "users/LoginState.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Rows of today (14.12.2026, a Monday) for each branch case, and rows later this week, later this
// month and last month for the periods.
const char* const kRows =
    "INSERT INTO HAREKET VALUES (1, '2026-12-14', ',MRK,'), (2, '2026-12-14', ',SHL,'), (3, '2026-12-14', NULL), "
    "(4, '2026-12-14', ''), (5, '2026-12-14', ',MRK,SHL,'), (6, '2026-12-14', ',DGR,'), (7, '2026-12-16', ',MRK,'), "
    "(8, '2026-12-25', ',MRK,'), (9, '2026-11-30', ',MRK,')";

// The constructor seeds three branches and two movement tables with the same ids and dates:
// HAREKET with the KSKODU branch column and HAREKETSUBESIZ without it. It also adds the FORMLAR
// row for FHAREKET that names TARIH. Each test opens its own MovementsForm afterwards.
class DateBarTest : public ::testing::Test {
public:
    DateBarTest()
    {
        ensureWidgetApplication();
        f.run("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('MRK','Merkez'), ('SHL','Sahil'), ('DGR','Diğer')");
        f.run("CREATE TABLE HAREKET (HAREKETID INT PRIMARY KEY, TARIH DATETIME, KSKODU NVARCHAR(50))");
        f.run(kRows);
        f.run("CREATE TABLE HAREKETSUBESIZ (HAREKETID INT PRIMARY KEY, TARIH DATETIME)");
        // Copying ids and dates leaves the branch column as the only difference, so a list over
        // HAREKETSUBESIZ can show all six of today's rows whatever the session branch is.
        f.run("INSERT INTO HAREKETSUBESIZ SELECT HAREKETID, TARIH FROM HAREKET");
        f.run("INSERT INTO FORMLAR (FORMADI, LBASLIK, TARIHALANI, TARIHARALIGI) VALUES ('FHAREKET', 'Hareketler', 'TARIH', 1)");
    }

    void open(const QString& table = "HAREKET")
    {
        form = std::make_unique<MovementsForm>(table);
        form->show();
        // An ASSERT inside this helper only returns from the helper; the calling test goes on with
        // the failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    template <typename W>
    W* child(const char* name) const
    {
        return form->findChild<W*>(name);
    }

    QList<int> shownIds() const
    {
        // Ids come from the grid's model rather than the dataset, so the expectations cover what
        // the list actually shows; the HAREKETID column is looked up by its field name.
        grid::GridModel* model = form->listGrid()->model();
        QList<int> ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->value(row, model->columnOfField("HAREKETID")).toInt();
        return ids;
    }

    // Ticks (or unticks) each branch in one visit of the list, which filters when it closes.
    void toggleBranches(const QStringList& items)
    {
        QTest::mouseClick(child<QLineEdit>("BESubeler"), Qt::LeftButton);
        QMenu* menu = shownMenu(form.get(), "mnuSubeler");
        ASSERT_TRUE(menu);
        for (const QString& item : items)
            ASSERT_TRUE(clickMenuItem(menu, item)) << item.toStdString();
        ASSERT_TRUE(menu->isVisible()) << "a tick leaves the list open for the next one";
        // Escape is the close that applies the choice; all the ticks made before it reach the
        // filter together.
        QTest::keyClick(menu, Qt::Key_Escape);
    }

    // A menu of a button opens modally: the item is clicked from within it.
    void chooseFromButtonMenu(const char* button, const char* menuName, const QString& item)
    {
        bool clicked = false;
        // A zero-delay timer fires inside the event loop of the modal menu that mouseClick opens,
        // so the item is clicked while that menu is shown and mouseClick can then return.
        QTimer::singleShot(0, form.get(), [&] { clicked = clickMenuItem(shownMenu(form.get(), menuName), item); });
        QTest::mouseClick(child<QToolButton>(button), Qt::LeftButton);
        EXPECT_TRUE(clicked) << item.toStdString();
    }

    StdFormUiFixture f;
    std::unique_ptr<MovementsForm> form;
};

// In every case the ids lie within 1 to 6, today's rows, so the list opens on today's date.
// Example with session branch SHL: row 2 (",SHL,") and row 5 (",MRK,SHL,") match, and rows 3 and 4
// (NULL and empty) have no branch and stay in.
struct BranchCase {
    const char* name;
    QString table;
    QString sessionBranch;
    QStringList toggled;  // menu items clicked, in order
    QString shown;        // the edit's text afterwards
    QList<int> ids;
};

class BranchChoice : public DateBarTest, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(BranchChoice, ListsTheRowsOfTheChosenBranchesAndThoseWithout)
{
    const BranchCase& c = GetParam();
    // Set before open because the starting filter and the edit's text come from it.
    // StartsOnTheSessionBranch shows "SHL" without any click.
    loginState().SessionSubeKodu = c.sessionBranch;
    open(c.table);
    if (!c.toggled.isEmpty())
        toggleBranches(c.toggled);
    // A failing comparison also prints the dataset's branch filter text, to tell a wrong filter
    // apart from a wrong grid.
    EXPECT_EQ(shownIds(), c.ids) << form->listDataSet().eFilterSube.toStdString();
    EXPECT_EQ(child<QLineEdit>("BESubeler")->text(), c.shown);
}

// Worked cases. In NoChoiceKeepsTheSessionBranch, unticking SHL leaves the edit empty, yet the
// list stays on SHL's rows 2 to 5. OneBranchInsteadOfTheSessions unticks SHL and ticks MRK, giving
// row 1, the shared row 5 and the branchless rows 3 and 4. TwoBranches adds DGR's row 6 to these.
INSTANTIATE_TEST_SUITE_P(
    DateBar, BranchChoice,
    ::testing::Values(
        BranchCase{"StartsOnTheSessionBranch", "HAREKET", "SHL", {}, "SHL", {2, 3, 4, 5}},
        BranchCase{"NoChoiceKeepsTheSessionBranch", "HAREKET", "SHL", {"SHL - Sahil"}, "", {2, 3, 4, 5}},
        BranchCase{"NoChoiceNoSessionBranchListsAll", "HAREKET", "", {}, "", {1, 2, 3, 4, 5, 6}},
        BranchCase{"OneBranchInsteadOfTheSessions", "HAREKET", "SHL", {"SHL - Sahil", "MRK - Merkez"}, "MRK", {1, 3, 4, 5}},
        BranchCase{"TwoBranches", "HAREKET", "", {"MRK - Merkez", "DGR - Diğer"}, "MRK,DGR", {1, 3, 4, 5, 6}},
        BranchCase{"ListWithoutBranchColumns", "HAREKETSUBESIZ", "SHL", {}, "", {1, 2, 3, 4, 5, 6}}),
    [](const ::testing::TestParamInfo<BranchCase>& info) { return std::string(info.param.name); });

TEST_F(DateBarTest, BranchChoiceIsOfferedOnlyForAListWithBranchColumns)
{
    open("HAREKET");
    EXPECT_TRUE(child<QLineEdit>("BESubeler")->isVisible());
    form.reset();
    open("HAREKETSUBESIZ");
    // The edit is found for both tables, since isVisible is called on it without a null check, so
    // the difference lies in visibility, not presence.
    EXPECT_FALSE(child<QLineEdit>("BESubeler")->isVisible());
}

struct PeriodButtonCase {
    const char* name;
    const char* button;
    QDate first;
    QDate second;
    QString period;  // what the period list shows afterwards
    QList<int> ids;
};

class PeriodButtons : public DateBarTest, public ::testing::WithParamInterface<PeriodButtonCase> {};

TEST_P(PeriodButtons, ApplyTheirPeriodAndFilter)
{
    const PeriodButtonCase& c = GetParam();
    open();
    QTest::mouseClick(child<QToolButton>(c.button), Qt::LeftButton);
    EXPECT_EQ(child<QDateEdit>("SDTP1")->date(), c.first);
    EXPECT_EQ(child<QDateEdit>("SDTP2")->date(), c.second);
    EXPECT_EQ(child<QComboBox>("mnuDatePeriods")->currentText(), c.period);
    EXPECT_EQ(shownIds(), c.ids);
}

// 14.12.2026 is a Monday, so this week runs to 20.12. That takes rows 1 to 7, with row 7 on the
// 16th, and leaves out row 8 on the 25th. This month adds row 8, and row 9 of 30.11 stays out of
// both.
INSTANTIATE_TEST_SUITE_P(DateBar, PeriodButtons,
                         ::testing::Values(PeriodButtonCase{"PreviousDayButtonGivesThisWeek", "btnOncekiGun", QDate(2026, 12, 14),
                                                            QDate(2026, 12, 20), "Bu Hafta", {1, 2, 3, 4, 5, 6, 7}},
                                           PeriodButtonCase{"ButtonWithoutCaptionGivesThisMonth", "btnTarihAy",
                                                            QDate(2026, 12, 1), QDate(2026, 12, 31), "Bu Ay",
                                                            {1, 2, 3, 4, 5, 6, 7, 8}}),
                         [](const ::testing::TestParamInfo<PeriodButtonCase>& info) { return std::string(info.param.name); });

// No Enter after the digits: in the form it presses the filter button.
struct DateMoveCase {
    const char* name;
    const char* typedFirst;  // typed into the first date before the move, "" for none
    // The move runs after any typing and gets the fixture, so it can click buttons or menus on the
    // open form.
    std::function<void(DateBarTest&)> move;
    QDate first;
    QDate second;
};

class DateMove : public DateBarTest, public ::testing::WithParamInterface<DateMoveCase> {};

void nextDay(DateBarTest& t)
{
    QTest::mouseClick(t.child<QToolButton>("btnSonrakiGun"), Qt::LeftButton);
}

void copyDate(DateBarTest& t, const QString& item)
{
    t.chooseFromButtonMenu("btnTarihKopyala", "mnuTarihKopyala", item);
}

TEST_P(DateMove, MovesTheDates)
{
    const DateMoveCase& c = GetParam();
    open();
    // Captured right after open, so any later change in the grid could only come from the move
    // itself.
    const QList<int> before = shownIds();
    // The empty string's first character is its terminator, so "" skips the typing.
    if (*c.typedFirst)
        typeDateDigits(child<QDateEdit>("SDTP1"), c.typedFirst);
    c.move(*this);
    EXPECT_EQ(child<QDateEdit>("SDTP1")->date(), c.first);
    EXPECT_EQ(child<QDateEdit>("SDTP2")->date(), c.second);
    EXPECT_EQ(shownIds(), before) << "the dates wait for the filter button";
}

// The second date starts on 14.12: copying it back over a typed 10.12 gives 14.12 twice. Typing
// 20.12 into the first date carries the second along to 20.12, while 10.12 leaves it on 14.12. The
// next-day case expects the second date one day before the first, 13.12 against 14.12.
INSTANTIATE_TEST_SUITE_P(
    DateBar, DateMove,
    ::testing::Values(
        DateMoveCase{"NextDayButtonPutsTheSecondBeforeTheFirst", "", nextDay, QDate(2026, 12, 14),
                     QDate(2026, 12, 13)},
        DateMoveCase{"FirstCopiedToSecond", "10122026", [](DateBarTest& t) { copyDate(t, "İlk Tarihi Son Tarihe Kopyala"); }, QDate(2026, 12, 10),
                     QDate(2026, 12, 10)},
        DateMoveCase{"SecondCopiedToFirst", "10122026", [](DateBarTest& t) { copyDate(t, "Son Tarihi İlk Tarihe Kopyala"); }, QDate(2026, 12, 14),
                     QDate(2026, 12, 14)},
        DateMoveCase{"FirstPastTheSecondTakesItAlong", "20122026", [](DateBarTest&) {}, QDate(2026, 12, 20),
                     QDate(2026, 12, 20)},
        DateMoveCase{"FirstBeforeTheSecondLeavesIt", "10122026", [](DateBarTest&) {}, QDate(2026, 12, 10),
                     QDate(2026, 12, 14)}),
    [](const ::testing::TestParamInfo<DateMoveCase>& info) { return std::string(info.param.name); });

}  // namespace
