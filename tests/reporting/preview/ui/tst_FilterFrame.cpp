// The filter frame on a stored report: rows placed by the layout, editors by the column and field
// types, defaults, values typed with real keys, browsing with the arrow keys, and copying settings.
#include "../PreviewFixture.h"

#include "data/db/Connection.h"
#include "reporting/sql/ReportSql.h"
#include "reporting/ui/FilterEditors.h"
#include "reporting/ui/TfrmFilter.h"
#include "support/WidgetApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Counts the sales rows left after the frame's WHERE is applied to kSalesSql.
int rowsOf(PreviewFixture& f, const TfrmFilter& filter)
{
    return int(f.cnn().query(ApplyFilterToSql(kSalesSql, &filter)).rows.size());
}

// Null when the editor is not a line edit, for example the lookup's combo box.
QLineEdit* lineOf(QWidget* editor)
{
    return qobject_cast<QLineEdit*>(editor);
}

// A frame prepared for the stored sales report.
class PreparedFrame : public ::testing::Test {
protected:
    void SetUp() override { frame.PrepareFilter(report.get()); }

    PreviewFixture f;
    // Members are built in declaration order, so the fixture exists before report() uses it and
    // before the frame is made.
    std::unique_ptr<TNvrReportDesigner> report = f.report();
    TfrmFilter frame;
};

class FilterFrame : public PreparedFrame {};

TEST_F(FilterFrame, PlacesTheLayoutsFilterColumnsWithTheirEditorsAndDefaults)
{
    EXPECT_EQ(frame.lblReportTitle->text(), "Ürün Satışları");
    EXPECT_EQ(frame.TableCB[0]->currentText(), "Tarih");
    EXPECT_EQ(frame.TableCB[1]->currentText(), "Ürün");
    // The third row has no field chosen, since only two columns are placed by the layout.
    EXPECT_EQ(frame.TableCB[2]->currentText(), "");
    EXPECT_EQ(filterEditorKindOf(frame.firstEditor(0)), FilterEditorKind::Date);
    EXPECT_EQ(filterEditorKindOf(frame.firstEditor(1)), FilterEditorKind::Text);
    // The month's first day from the column's default; the second value has none.
    EXPECT_EQ(filterEditorValue(frame.firstEditor(0)).toDate(), QDate(2026, 12, 1));
    EXPECT_FALSE(filterEditorValue(frame.secondEditor(0)).isValid());
    // Every field is offered, under its column's caption.
    EXPECT_GE(frame.TableCB[2]->findText("Garson"), 1);
    EXPECT_GE(frame.TableCB[2]->findText("ID"), 1);
}

struct EditorCase {
    const char* name;
    const char* caption;
    FilterEditorKind kind;
};

class FilterFrameEditors : public PreparedFrame, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(FilterFrameEditors, FollowTheColumnOrTheField)
{
    frame.chooseField(3, GetParam().caption);
    EXPECT_EQ(filterEditorKindOf(frame.firstEditor(3)), GetParam().kind);
    EXPECT_EQ(filterEditorKindOf(frame.secondEditor(3)), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Columns, FilterFrameEditors,
                         ::testing::Values(EditorCase{"DateEditorColumn", "Tarih", FilterEditorKind::Date},
                                           EditorCase{"LookupColumn", "Garson", FilterEditorKind::Lookup},
                                           EditorCase{"IntegerFieldWithoutEditor", "Adet", FilterEditorKind::Integer},
                                           EditorCase{"PlainColumn", "Tutar", FilterEditorKind::Text},
                                           EditorCase{"FieldWithoutColumn", "ID", FilterEditorKind::Integer}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilterFrame, ValuesTypedWithKeysNarrowTheRows)
{
    frame.show();
    // The default day alone: the whole of 1 December, its late evening included.
    EXPECT_EQ(rowsOf(f, frame), 2);
    QLineEdit* to = lineOf(frame.secondEditor(0));
    to->setFocus();
    to->home(false);
    // Digits are typed as day, month and year from the start of the date field. The frame's filter
    // then runs from 1 to 2 December.
    QTest::keyClicks(to, "02122026");
    EXPECT_EQ(filterEditorValue(to).toDate(), QDate(2026, 12, 2));
    // Adds Kahve on 2 December to the two sales of 1 December.
    EXPECT_EQ(rowsOf(f, frame), 3);
    QLineEdit* product = lineOf(frame.firstEditor(1));
    // The % wildcard keeps products starting with "Ça": only Çay among the three sales of 1 and 2
    // December.
    QTest::keyClicks(product, "Ça%");
    EXPECT_EQ(rowsOf(f, frame), 1);
    // The lookup compares its key.
    frame.chooseField(2, "Garson");
    auto* waiter = qobject_cast<QComboBox*>(frame.firstEditor(2));
    ASSERT_NE(waiter, nullptr);
    // The combo shows Ayşe Şen, while the filter compares her key, G2.
    waiter->setCurrentIndex(waiter->findText("Ayşe Şen"));
    product->clear();
    // With the product cleared, G2's only sale on 1 or 2 December is the Çorba.
    EXPECT_EQ(rowsOf(f, frame), 1);  // Çorba of 1 December
    frame.txtEkKosul->setText("ADET > 5");
    // The extra condition is ANDed on, and no sale in range has more than 5 items.
    EXPECT_EQ(rowsOf(f, frame), 0);
}

TEST_F(FilterFrame, ArrowKeysStepDatesAndBrowseValues)
{
    frame.show();
    // Up moves the date one day forward. The two Downs then cross back into November.
    QTest::keyClick(frame.firstEditor(0), Qt::Key_Up);
    EXPECT_EQ(filterEditorValue(frame.firstEditor(0)).toDate(), QDate(2026, 12, 2));
    QTest::keyClick(frame.firstEditor(0), Qt::Key_Down);
    QTest::keyClick(frame.firstEditor(0), Qt::Key_Down);
    EXPECT_EQ(filterEditorValue(frame.firstEditor(0)).toDate(), QDate(2026, 11, 30));
    // An empty date stays empty.
    QTest::keyClick(frame.secondEditor(0), Qt::Key_Up);
    EXPECT_FALSE(filterEditorValue(frame.secondEditor(0)).isValid());

    QLineEdit* product = lineOf(frame.firstEditor(1));
    // The arrow keys step through the product field's values, Çay before Çorba.
    QTest::keyClick(product, Qt::Key_Down);
    EXPECT_EQ(product->text(), "Çay");
    QTest::keyClick(product, Qt::Key_Down);
    EXPECT_EQ(product->text(), "Çorba");
    QTest::keyClick(product, Qt::Key_Up);
    EXPECT_EQ(product->text(), "Kahve");
    QTest::keyClick(product, Qt::Key_Up);
    EXPECT_EQ(product->text(), "Çorba");
}

TEST(FilterFrameSetUp, SettingsMoveBetweenFrames)
{
    ensureWidgetApplication();
    PreviewFixture f;
    auto report = f.report();
    TfrmFilter first;
    // The second date, a field chosen in row 4, its value, the extra condition and the name list
    // are set, so AssingSettings has something to copy in each part.
    first.PrepareFilter(report.get());
    setFilterEditorValue(first.secondEditor(0), QDate(2026, 12, 3));
    first.chooseField(4, "Garson");
    setFilterEditorValue(first.firstEditor(4), "G1");
    first.txtEkKosul->setText("ADET >= 2");
    first.txtOtelAdi->setText("MERKEZ,");
    TfrmFilter second;
    second.PrepareFilter(report.get());
    // Copies the chosen fields, the editor values and the texts, so both frames build the same
    // WHERE.
    second.AssingSettings(first);
    EXPECT_EQ(second.TableCB[4]->currentText(), "Garson");
    EXPECT_EQ(filterEditorValue(second.firstEditor(4)).toString(), "G1");
    EXPECT_EQ(filterEditorValue(second.secondEditor(0)).toDate(), QDate(2026, 12, 3));
    EXPECT_EQ(second.GetWhere(), first.GetWhere());
    // The trailing comma in "MERKEZ," is dropped, and the name is quoted inside the IN list.
    EXPECT_TRUE(second.GetWhere().contains("OTEL IN('MERKEZ')"));
}

TEST(FilterFrameSetUp, ABadDefaultIsNamedAndLeavesTheEditorEmpty)
{
    ensureWidgetApplication();
    PreviewFixture f;
    auto report = f.report();
    GridDesign layout;
    report->LoadGridDesign(layout);
    // An expression that cannot be evaluated. The frame reports it in a dialog and leaves the
    // editor empty, so no date filter applies and all 5 sales remain.
    layout.column("TARIH").defaultValue1 = "Sonuc := Date +";
    report->SaveGridDesign(layout);
    TfrmFilter frame;
    frame.PrepareFilter(report.get());
    EXPECT_FALSE(filterEditorValue(frame.firstEditor(0)).isValid());
    ASSERT_FALSE(f.s.dialogs.texts().isEmpty());
    EXPECT_EQ(rowsOf(f, frame), 5);
}

TEST(FilterFrameSetUp, AStatementThatCannotBeReadLeavesEmptyRows)
{
    ensureWidgetApplication();
    PreviewFixture f;
    // The table does not exist, so the frame reports it. Each field combo holds only its one
    // entry, and no WHERE is built.
    auto report = f.report(QString(), "SELECT * FROM YOK_BOYLE_TABLO");
    TfrmFilter frame;
    frame.PrepareFilter(report.get());
    EXPECT_FALSE(f.s.dialogs.texts().isEmpty());
    EXPECT_EQ(frame.TableCB[0]->count(), 1);
    EXPECT_TRUE(frame.GetWhere().isEmpty());
}

}  // namespace
