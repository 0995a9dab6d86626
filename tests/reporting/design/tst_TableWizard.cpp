// The table wizard: the statement text it builds, the names it quotes, the chosen fields and the
// tables and fields a connection offers.
#include "DesignFixture.h"

#include "data/TNovartaDB.h"
#include "reporting/design/TableWizard.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// One row of the statement table: the table, the fields in their chosen order, the sort boxes and
// the exact text expected; name becomes the test's suffix through the lambda at the end of the
// instantiation.
struct StatementCase {
    const char* name;
    const char* table;
    QStringList fields;
    QStringList sorts;  // the six boxes, empty ones included
    const char* statement;
};

class WizardStatement : public ::testing::TestWithParam<StatementCase> {};

// The comparison is on the whole text, so the "TOP 100 PERCENT" prefix, the "\r" line breaks and
// the trailing blanks after the field list are all part of what is checked; any change to spacing
// fails every case.
TEST_P(WizardStatement, TextIsExact)
{
    const StatementCase& c = GetParam();
    EXPECT_EQ(wizardStatement(QString::fromUtf8(c.table), c.fields, c.sorts), QString::fromUtf8(c.statement));
}

// NoSort shows that six empty boxes give no ORDER BY at all. The gaps case shows empty boxes are
// skipped, the rest keep their box order and a repeated field (ADI twice) is kept. The quoting
// case puts names with a blank, comma, quote or tab in double quotes and doubles an inner quote,
// X"Y becoming "X""Y"; its single sort entry shows fewer than six boxes are accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, WizardStatement,
    ::testing::Values(StatementCase{"NoSort",
                                    "STOK",
                                    {"STOKID", "ADI"},
                                    {"", "", "", "", "", ""},
                                    "SELECT TOP 100 PERCENT \r     STOKID,ADI  \rFROM STOK"},
                      StatementCase{"SortBoxesInOrderWithGaps",
                                    "STOK",
                                    {"ADI"},
                                    {"", "ADI", "", "STOKID", "", "ADI"},
                                    "SELECT TOP 100 PERCENT \r     ADI  \rFROM STOK\rORDER BY ADI,STOKID,ADI"},
                      StatementCase{"NamesThatNeedQuotes",
                                    "Satış Özeti",
                                    {"Ürün Adı", "A,B", "X\"Y", "TAB\tLI"},
                                    {"Ürün Adı"},
                                    "SELECT TOP 100 PERCENT \r     \"Ürün Adı\",\"A,B\",\"X\"\"Y\",\"TAB\tLI\"  \rFROM \"Satış "
                                    "Özeti\"\rORDER BY \"Ürün Adı\""}),
    [](const auto& info) { return std::string(info.param.name); });

// One selection walked through ticking, ticking all, moving and removing, each step checked
// against the chosen list.
TEST(WizardChoice, CheckingAllAndBack)
{
    WizardSelection s;
    s.setFields({"A", "B", "C", "D"});
    s.check("C", true);
    s.check("A", true);
    EXPECT_EQ(s.chosen(), QStringList({"C", "A"}));  // in the order they were ticked
    s.checkAll(true);
    EXPECT_EQ(s.chosen(), QStringList({"A", "B", "C", "D"}));
    EXPECT_FALSE(s.canRemove(0));
    s.check("B", true);  // the other items are disabled meanwhile
    // B was ticked while all were on and did not count, so clearing all brings back only the two
    // ticked before it; they come back in list order (A, C), not in the order they were ticked (C,
    // A).
    s.checkAll(false);
    EXPECT_EQ(s.chosen(), QStringList({"A", "C"}));  // the still-ticked ones, in list order
    // moveDown(0) swaps the first two, A,C to C,A; at the ends of the two-item list neither move
    // is offered.
    s.moveDown(0);
    EXPECT_EQ(s.chosen(), QStringList({"C", "A"}));
    EXPECT_FALSE(s.canMoveDown(1));
    EXPECT_FALSE(s.canMoveUp(0));
    // Removing from the chosen list also unticks the field, as isChecked("C") shows.
    s.remove(0);
    EXPECT_EQ(s.chosen(), QStringList({"A"}));
    EXPECT_FALSE(s.isChecked("C"));
    // Another table empties both lists.
    s.checkAll(true);
    // A new field list drops the chosen fields, the all flag and the ticks of names that are gone.
    s.setFields({"X"});
    EXPECT_TRUE(s.chosen().isEmpty());
    EXPECT_FALSE(s.allChecked());
    EXPECT_FALSE(s.isChecked("A"));
}

// SATIS comes from the fixture; a view and a table whose name has a blank and non-ASCII letters
// are listed beside it, and no name starting with sqlite_ is.
TEST(WizardTables, TablesAndViewsWithoutSystemTablesAndOnlyListedNamesReachSql)
{
    DesignFixture f;
    f.cnn().execute("CREATE VIEW SATIS_OZETI AS SELECT URUN, SUM(TUTAR) AS TOPLAM FROM SATIS GROUP BY URUN");
    f.cnn().execute("CREATE TABLE [Satış Özeti] (A INT, [Ürün Adı] TEXT)");
    const QStringList tables = wizardTables(f.cnn());
    EXPECT_TRUE(tables.contains("SATIS"));
    EXPECT_TRUE(tables.contains("SATIS_OZETI"));
    EXPECT_TRUE(tables.contains("Satış Özeti"));
    for (const QString& t : tables)
        EXPECT_FALSE(t.startsWith("sqlite_")) << t.toStdString();
    // Fields come in the order the table declares them; for the view they are its result columns,
    // TOPLAM under its alias.
    EXPECT_EQ(wizardFields(f.cnn(), "SATIS"), QStringList({"TARIH", "URUN", "ADET", "TUTAR"}));
    EXPECT_EQ(wizardFields(f.cnn(), "SATIS_OZETI"), QStringList({"URUN", "TOPLAM"}));
    EXPECT_EQ(wizardFields(f.cnn(), "Satış Özeti"), QStringList({"A", "Ürün Adı"}));
    // A name that is not a listed table gives no fields; the check after it shows SATIS is still
    // there, so the text did not run as a statement.
    EXPECT_TRUE(wizardFields(f.cnn(), "SATIS; DROP TABLE SATIS").isEmpty());
    EXPECT_TRUE(wizardTables(f.cnn()).contains("SATIS"));
}

}  // namespace
