// The pivot's every cell, sub-total and grand total against GROUP BY over the same rows on SQLite,
// its layout document round trip, and levels opened and closed.
#include "data/TNovartaDB.h"
#include "data/db/Connection.h"
#include "reporting/engine/ReportData.h"
#include "reporting/pivot/PivotModel.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Field names in the order of the SELECT in source(). layout() registers all of them before
// placing any.
const char* const kFields[] = {"GRUP", "URUN", "GARSON", "ADET", "TUTAR"};

struct PivotCase {
    const char* name;
    // A negative count also takes the generated branch. With -1 the recursive CTE stops after its
    // anchor row I=1 (1 < -1 is false), inserting one row: G1, U1, W1, quantity 1 + 1 % 3 = 2,
    // amount 1.5.
    int rows;        // rows generated; 0: the fixed small set
    bool withNulls;  // NULL in row fields and data
    QStringList rowFields;
    QStringList columnFields;
    // Read with value(i), so a missing entry gives a default-constructed PivotSummary.
    QVector<PivotSummary> summaries;  // of TUTAR, then ADET
};

class PivotTotals : public ::testing::TestWithParam<PivotCase> {
protected:
    void SetUp() override
    {
        s = std::make_unique<SessionFixture>(
            QStringList{"CREATE TABLE SATIS (GRUP NVARCHAR(10), URUN NVARCHAR(20), GARSON NVARCHAR(10), ADET INT, TUTAR FLOAT)"});
        const PivotCase& c = GetParam();
        if (c.rows == 0) {
            db().execute(
                "INSERT INTO SATIS VALUES ('Yemek', 'Çorba', 'Ali', 2, 90), ('Yemek', 'Kebap', 'Ayşe', 1, 320), "
                "('İçecek', 'Ayran', 'Ali', 3, 105), ('Yemek', 'Çorba', 'Ayşe', 1, 45)");
        } else {
            // The generated rows cycle through 4 groups, 13 products and 5 waiters, with
            // quantities 1 to 3 and amounts in steps of 1.5 up to 144. For example, I=7 gives G3,
            // U7, W2, 2, 10.5.
            db().execute(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                                        "INSERT INTO SATIS SELECT 'G' || (I % 4), 'U' || (I % 13), 'W' || (I % 5), 1 + I % 3, "
                                        "(I % 97) * 1.5 FROM N")
                             .arg(c.rows));
        }
        if (c.withNulls)
            db().execute("INSERT INTO SATIS VALUES (NULL, 'Su', NULL, NULL, 10), ('Yemek', NULL, 'Ali', 4, NULL)");
    }
    db::Connection& db() { return s->db(); }

    // Rows are read back through the connection, so the pivot and the SQL check in expected()
    // start from the same values, NULLs included.
    TableSource source()
    {
        const db::ResultSet r = db().query("SELECT GRUP, URUN, GARSON, ADET, TUTAR FROM SATIS");
        QVector<QVariantList> rows;
        for (const auto& row : r.rows)
            rows << QVariantList(row.begin(), row.end());
        return TableSource({"GRUP", "URUN", "GARSON", "ADET", "TUTAR"}, rows);
    }

    // TUTAR goes to data index 0 and ADET to index 1, the order of the data list used in the test
    // below.
    PivotLayout layout() const
    {
        const PivotCase& c = GetParam();
        PivotLayout l;
        for (const char* f : kFields)
            l.fields.append(PivotField{f});
        for (int i = 0; i < c.rowFields.size(); ++i)
            l.place(c.rowFields[i], PivotArea::Row, i);
        for (int i = 0; i < c.columnFields.size(); ++i)
            l.place(c.columnFields[i], PivotArea::Column, i);
        l.place("TUTAR", PivotArea::Data, 0);
        l.find("TUTAR")->summary = c.summaries.value(0);
        l.place("ADET", PivotArea::Data, 1);
        l.find("ADET")->summary = c.summaries.value(1);
        return l;
    }

    // The same summary by SQL over the rows whose fields hold the line's values.
    QVariant expected(const QStringList& rowFields, const PivotLine& row, const QStringList& columnFields,
                      const PivotLine& column, const QString& data, PivotSummary summary)
    {
        // The "1=1" keeps the WHERE clause valid when both lines bind nothing, as for a grand
        // total against the single column line.
        QStringList where{"1=1"};
        db::Params params;
        // Binds line value i to field i. A line with fewer values than fields binds only its
        // leading fields, so it is compared with every row that shares them.
        const auto bind = [&](const QStringList& fields, const PivotLine& line) {
            for (int i = 0; i < line.values.size(); ++i) {
                const QVariant v = line.values[i];
                // A missing or null value stands for the NULL group and needs IS NULL, because "=
                // NULL" matches no row in SQL.
                if (!v.isValid() || v.isNull()) {
                    where << fields[i] + " IS NULL";
                } else {
                    // Names run P0, P1 and so on from the running count, so row and column
                    // bindings never clash.
                    const QString name = QStringLiteral("P%1").arg(params.size());
                    where << fields[i] + " = :" + name;
                    params.append({name, v});
                }
            }
        };
        bind(rowFields, row);
        bind(columnFields, column);
        static const QHash<int, QString> function{{int(PivotSummary::Sum), "SUM"},
                                                  {int(PivotSummary::Count), "COUNT"},
                                                  {int(PivotSummary::Average), "AVG"},
                                                  {int(PivotSummary::Min), "MIN"},
                                                  {int(PivotSummary::Max), "MAX"}};
        // Takes the first cell of the aggregate's single row. SUM, AVG, MIN and MAX give NULL when
        // no row matches, and COUNT gives 0.
        return db()
            .query("SELECT " + function[int(summary)] + "(" + data + ") FROM SATIS WHERE " + where.join(" AND "), params)
            .rows.value(0)
            .value(0);
    }

    std::unique_ptr<SessionFixture> s;
};

TEST_P(PivotTotals, EveryCellEqualsGroupByOverTheSameRows)
{
    const PivotCase& c = GetParam();
    const TableSource rows = source();
    PivotModel model;
    model.build(rows, layout());
    ASSERT_FALSE(model.rowLines().isEmpty());
    EXPECT_EQ(model.rowLines().last().kind, PivotLine::GrandTotal);
    const QStringList data{"TUTAR", "ADET"};
    int checked = 0;
    for (int r = 0; r < model.rowLines().size(); ++r) {
        for (int col = 0; col < model.columnLines().size(); ++col) {
            for (int d = 0; d < 2; ++d) {
                const QVariant ours = model.value(r, col, d);
                const QVariant sql = expected(c.rowFields, model.rowLines()[r], c.columnFields, model.columnLines()[col], data[d],
                                              c.summaries[d]);
                // Whether SQL finds nothing for the cell: NULL, or 0 for a count. The model must
                // then leave the cell invalid, or give 0 for a count.
                const bool empty = !sql.isValid() || sql.isNull() || (c.summaries[d] == PivotSummary::Count && sql.toInt() == 0);
                if (empty) {
                    EXPECT_TRUE(!ours.isValid() || (c.summaries[d] == PivotSummary::Count && ours.toInt() == 0))
                        << "row " << r << " column " << col << " data " << d << ": " << ours.toString().toStdString();
                } else {
                    // The tolerance absorbs rounding differences between the model's float sums
                    // and averages and SQLite's.
                    EXPECT_NEAR(ours.toDouble(), sql.toDouble(), 1e-6) << "row " << r << " column " << col << " data " << d;
                }
                ++checked;
            }
        }
    }
    // Guards against the loops running zero times, which would pass without checking anything.
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PivotTotals,
    ::testing::Values(
        PivotCase{"ProductsDownWaitersAcross", 0, false, {"URUN"}, {"GARSON"}, {PivotSummary::Sum, PivotSummary::Sum}},
        PivotCase{"TwoRowLevelsNoColumns", 0, false, {"GRUP", "URUN"}, {}, {PivotSummary::Average, PivotSummary::Count}},
        PivotCase{"NullsInRowFieldsAndData", 0, true, {"GRUP", "URUN"}, {"GARSON"}, {PivotSummary::Min, PivotSummary::Max}},
        PivotCase{"OneRowOnly", -1, false, {"URUN"}, {"GARSON"}, {PivotSummary::Sum, PivotSummary::Average}},
        PivotCase{"TenThousandRows", 10000, false, {"GRUP", "URUN"}, {"GARSON"}, {PivotSummary::Sum, PivotSummary::Count}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PivotLayoutDocument, RoundTripAndPlacing)
{
    PivotLayout l;
    for (const char* f : kFields)
        l.fields.append(PivotField{f});
    l.place("URUN", PivotArea::Row, 0);
    // Placing at index 0 pushes URUN to 1, as the checks below show.
    l.place("GRUP", PivotArea::Row, 0);  // before the product
    l.place("GARSON", PivotArea::Column, 0);
    l.place("TUTAR", PivotArea::Data, 0);
    PivotField* amount = l.find("TUTAR");
    amount->summary = PivotSummary::Average;
    amount->format = "#,##0.00";
    amount->caption = "Tutar";
    l.find("URUN")->descending = true;
    l.find("URUN")->sortByValue = true;
    l.place("ADET", PivotArea::Filter, 0);
    l.find("ADET")->excluded = QStringList{"1", "(boş)"};
    const auto rows = l.area(PivotArea::Row);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->field, "GRUP");
    EXPECT_EQ(rows[1]->field, "URUN");

    PivotLayout read;
    // Saved and loaded again, the layout must compare equal with its summary, format, caption,
    // sort flags and excluded values.
    ASSERT_TRUE(read.load(l.save()));
    EXPECT_EQ(read, l);
    // Moving a field out of an area closes the gap it leaves.
    read.place("GRUP", PivotArea::Column, 5);
    EXPECT_EQ(read.area(PivotArea::Row).value(0)->field, "URUN");
    EXPECT_EQ(read.area(PivotArea::Row).value(0)->index, 0);
    EXPECT_EQ(read.area(PivotArea::Column).value(1)->field, "GRUP");
    // A text whose section has only an index is not accepted as a layout.
    EXPECT_FALSE(PivotLayout().load("[Column1]\r\nIndex=0\r\n"));
}

TEST(PivotLevels, CloseAndOpenWithoutReadingAgain)
{
    // Yemek totals 10 + 30 = 40, İçecek 5, and the grand total 45.
    QVector<QVariantList> data{{"Yemek", "Çorba", 10.0}, {"Yemek", "Kebap", 30.0}, {"İçecek", "Ayran", 5.0}};
    TableSource rows({"GRUP", "URUN", "TUTAR"}, data);
    PivotLayout l;
    l.place("GRUP", PivotArea::Row, 0);
    l.place("URUN", PivotArea::Row, 1);
    l.place("TUTAR", PivotArea::Data, 0);
    // With no column lines from data, the column side has a single line.
    l.place("MISSING", PivotArea::Column, 0);  // the rows have no such field: left out
    PivotModel model;
    model.build(rows, l);
    // In Turkish order: İçecek, Ayran, İçecek total, Yemek, Çorba, Kebap, Yemek total, grand total.
    ASSERT_EQ(model.rowLines().size(), 8);
    EXPECT_EQ(model.columnLines().size(), 1);
    EXPECT_EQ(model.rowLines()[3].values.value(0).toString(), "Yemek");
    // Row 6 is the Yemek total: 40.
    EXPECT_DOUBLE_EQ(model.value(6, 0, 0).toDouble(), 40.0);
    // Closes the row line at index 3, Yemek. Its two products and its total fold into it, leaving
    // İçecek, Ayran, İçecek total, Yemek and the grand total, five lines, with the closed line
    // showing 40.
    model.setExpanded(true, 3, false);
    ASSERT_EQ(model.rowLines().size(), 5);
    EXPECT_FALSE(model.rowLines()[3].expanded);
    EXPECT_DOUBLE_EQ(model.value(3, 0, 0).toDouble(), 40.0);
    // The grand total stays 45 = 40 + 5 with Yemek closed.
    EXPECT_DOUBLE_EQ(model.value(4, 0, 0).toDouble(), 45.0);
    model.setAllExpanded(true, true);
    EXPECT_EQ(model.rowLines().size(), 8);
    // Sorted by the total, largest first.
    l.find("GRUP")->sortByValue = true;
    l.find("GRUP")->descending = true;
    // The changed layout takes effect through a new build. By total, Yemek (40) beats İçecek (5),
    // reversing the alphabetical order.
    model.build(rows, l);
    EXPECT_EQ(model.rowLines()[0].values.value(0).toString(), "Yemek");
}

}  // namespace
