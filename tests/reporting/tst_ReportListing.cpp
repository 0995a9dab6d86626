// The tree a user group sees, and the run of a report that was withdrawn from it.
#include "LibraryFixture.h"

#include "reporting/library/ReportLibrary.h"
#include "reporting/library/ReportSync.h"
#include "reporting/sql/ReportSql.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace {

QString node(int n)
{
    // Pads n to four digits at the end of the GUID, so node(6) ends in "0006" and node(30) in
    // "0030".
    return QString("{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A%1}").arg(n, 4, 10, QChar('0'));
}

// A chain of nodes 1 -> 2 -> ... -> 6 and a sibling tree 10 -> 11, all of module 8.
struct Tree : LibraryFixture {
    Tree()
    {
        // Each node's parent is the previous node's GUID in lower case, so linking a child to its
        // parent must ignore case. ids[n] keeps the row id that withdraw refers to.
        for (int n = 1; n <= 6; ++n)
            ids[n] = addNode(local(), "ZUVAZUZADI", node(n), n == 1 ? "" : node(n - 1).toLower(), "N" + QString::number(n));
        addNode(local(), "ZUVAZUZADI", node(10), "", "N10");
        addNode(local(), "ZUVAZUZADI", node(11), node(10), "N11");
        // Node 20 belongs to module 3, so a listing for module 8 never shows it.
        addNode(local(), "ZUVAZUZADI", node(20), "", "other module", 3);
    }
    void withdraw(int n, const QString& group = "MUTFAK", int rights = 0)
    {
        // Adds one rights row for the group. Rights 0 withdraws the node; the tests show that a
        // nonzero value does not.
        local().execute("INSERT INTO ZUVAZUZADI..RT_USERRIGHTS (USERCODE, RIGHTS, REPORTID) VALUES (:G, :R, :I)",
                        {{"G", group}, {"R", rights}, {"I", ids[n]}});
    }
    QStringList listed(const QString& group = "MUTFAK")
    {
        QStringList titles;
        // Runs the listing for module 8 and collects the titles from column 2. Sorting them is
        // plain string order, so "N10" comes before "N2".
        for (const auto& row : local().query(reportListingStatement(kLocalLibrary, group), {{"MODULEID", 8}}).rows)
            titles << row[2].toString();
        titles.sort();
        return titles;
    }
    // Entries 1 to 6 are used; entry 0 is never set.
    int ids[7] = {};
};

struct DepthCase {
    int withdrawn;
    QStringList visible;
};

class ReportListing : public ::testing::TestWithParam<DepthCase> {};

// For example, withdrawing node 3 hides nodes 3 to 6 and leaves N1, N2 and the sibling tree.
TEST_P(ReportListing, AWithdrawnNodeHidesEveryNodeBelowIt)
{
    Tree t;
    t.withdraw(GetParam().withdrawn);
    t.withdraw(1, "SALON");  // another group's rights change nothing here
    t.withdraw(1, "MUTFAK", 1);  // a granted row withdraws nothing
    EXPECT_EQ(t.listed(), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Depths, ReportListing,
                         ::testing::Values(DepthCase{1, {"N10", "N11"}}, DepthCase{2, {"N1", "N10", "N11"}},
                                           DepthCase{3, {"N1", "N10", "N11", "N2"}},
                                           DepthCase{4, {"N1", "N10", "N11", "N2", "N3"}}),
                         [](const auto& info) { return "Depth" + std::to_string(info.param.withdrawn); });

TEST(ReportListingRights, NothingWithdrawnShowsTheWholeModule)
{
    Tree t;
    EXPECT_EQ(t.listed(), QStringList({"N1", "N10", "N11", "N2", "N3", "N4", "N5", "N6"}));
    // A group code with a quote is a literal, not a piece of the statement.
    EXPECT_EQ(t.listed("X' OR '1'='1").size(), 8);
}

TEST(ReportListingRights, ARunOfAWithdrawnReportIsRefused)
{
    Tree t;
    t.withdraw(2);
    // Node 6 lies below the withdrawn node 2, so MUTFAK is refused. Node 1, above it, stays
    // allowed, and SALON has no rights rows at all.
    EXPECT_FALSE(reportAllowed(t.local(), kLocalLibrary, guidOf(node(6)), "MUTFAK"));
    EXPECT_TRUE(reportAllowed(t.local(), kLocalLibrary, guidOf(node(1)), "MUTFAK"));
    EXPECT_TRUE(reportAllowed(t.local(), kLocalLibrary, guidOf(node(6)), "SALON"));
    // A refused run returns nullptr and shows exactly one dialog message.
    EXPECT_EQ(prepareReportRun(node(6), t.local(), t.local(), "MUTFAK"), nullptr);
    EXPECT_EQ(t.s.dialogs.texts(), QStringList({"Bu rapor kullanıcı grubunuza kapalı."}));
    EXPECT_NE(prepareReportRun(node(6), t.local(), t.local(), "SALON"), nullptr);
}

TEST(ReportListingRights, ARunFromTheCentralLibraryReadsItThere)
{
    Tree t;
    t.addNode(t.central, "STD_REPORTS", node(30), "", "Merkezde");
    // The report is read from the central library, but the report's connection stays the local
    // one.
    auto report = prepareReportRun(node(30), t.local(), t.central, "MUTFAK");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->DBName(), kCentralLibrary);
    EXPECT_EQ(report->ReportCaption(), "Merkezde");
    EXPECT_EQ(report->Cnn(), &t.local());
}

TEST(ReportListingRights, AReportWithoutStatementIsNotRun)
{
    Tree t;
    // A NULL statement makes prepareReportRun refuse the run with its own message.
    t.local().execute("UPDATE ZUVAZUZADI..RT_REPORTS SET SQL = NULL WHERE TITLE = 'N1'");
    EXPECT_EQ(prepareReportRun(node(1), t.local(), t.local(), "MUTFAK"), nullptr);
    EXPECT_EQ(t.s.dialogs.texts(), QStringList({"Raporun Sql i yok!"}));
}

}  // namespace
