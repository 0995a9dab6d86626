// The date editor of a grid cell: Up and Down step one day, from today when the cell is empty, and
// an empty cell left without a choice stays NULL.

#include "data/dataset/Field.h"
#include "forms/ui/grid/DateCellEditor.h"
#include "forms/ui/grid/GridModel.h"
#include "platform/Environment.h"
#include "support/WidgetApp.h"

#include <QDateTimeEdit>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace grid;

namespace {

// The day the injected clock reports, so the cases that start from an empty cell have a fixed
// today.
const QDate kToday(2026, 12, 17);

// One row: column 0 a date, column 1 a date-time, column 2 a text.
class DateCell : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        Environment env;
        // The clock answers the fixed day at 09:30; the scope is kept by the fixture so it lasts
        // through the test body, not only SetUp.
        env.clock = [] { return QDateTime(kToday, QTime(9, 30)); };
        scope = std::make_unique<ScopedEnvironment>(env);
        // The delegate picks its editor from each column's FieldKindRole header value: Date,
        // DateTime or WideString.
        model.setHeaderData(0, Qt::Horizontal, int(db::FieldKind::Date), FieldKindRole);
        model.setHeaderData(1, Qt::Horizontal, int(db::FieldKind::DateTime), FieldKindRole);
        model.setHeaderData(2, Qt::Horizontal, int(db::FieldKind::WideString), FieldKindRole);
    }

    // The editor of the cell, filled from it as the view fills it.
    QDateTimeEdit* edit(int column, const QVariant& value)
    {
        model.setData(model.index(0, column), value, Qt::EditRole);
        // The editor is declared after parent, so it is destroyed before the widget it was created
        // on.
        editor.reset(delegate.createEditor(&parent, {}, model.index(0, column)));
        delegate.setEditorData(editor.get(), model.index(0, column));
        // qobject_cast yields null when the delegate made some other editor, as for the text
        // column.
        return qobject_cast<QDateTimeEdit*>(editor.get());
    }

    // Writes the editor's value back into the cell, as the view does when the editor closes.
    void leave(int column) { delegate.setModelData(editor.get(), &model, model.index(0, column)); }

    std::unique_ptr<ScopedEnvironment> scope;
    QStandardItemModel model{1, 3};
    DateCellDelegate delegate;
    QWidget parent;
    std::unique_ptr<QWidget> editor;
};

struct StepCase {
    const char* name;
    QVariant start;  // the cell's value before editing
    std::vector<Qt::Key> keys;
    QDate expected;
};

class DateCellSteps : public DateCell, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DateCellSteps, UpAndDownMoveTheDateByOneDay)
{
    QDateTimeEdit* dates = edit(0, GetParam().start);
    ASSERT_NE(dates, nullptr);
    for (Qt::Key key : GetParam().keys)
        QTest::keyClick(dates, key);
    leave(0);
    EXPECT_EQ(model.index(0, 0).data(Qt::EditRole).toDate(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DateCellSteps,
    ::testing::Values(StepCase{"EmptyUpIsTomorrow", QVariant(), {Qt::Key_Up}, kToday.addDays(1)},
                      StepCase{"EmptyDownIsYesterday", QVariant(), {Qt::Key_Down}, kToday.addDays(-1)},
                      StepCase{"UpCrossesTheYear", QDate(2026, 12, 31), {Qt::Key_Up}, QDate(2027, 1, 1)},
                      StepCase{"DownCrossesTheMonth", QDate(2026, 3, 1), {Qt::Key_Down, Qt::Key_Down}, QDate(2026, 2, 27)},
                      StepCase{"UpThenDownIsTheSameDay", QDate(2026, 6, 15), {Qt::Key_Up, Qt::Key_Down}, QDate(2026, 6, 15)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DateCell, AnEmptyCellLeftWithoutAChoiceStaysEmpty)
{
    QDateTimeEdit* dates = edit(0, QVariant());
    ASSERT_NE(dates, nullptr);
    // An empty cell opens with blank text, not today's date.
    EXPECT_EQ(dates->text().trimmed(), QString());
    leave(0);
    EXPECT_TRUE(db::isNullVariant(model.index(0, 0).data(Qt::EditRole)));
}

TEST_F(DateCell, ADateTimeKeepsItsTimeWhileItsDayMoves)
{
    QDateTimeEdit* dates = edit(1, QDateTime(QDate(2026, 5, 4), QTime(14, 45)));
    ASSERT_NE(dates, nullptr);
    QTest::keyClick(dates, Qt::Key_Up);
    leave(1);
    // One Up moves the day forward while the time of day stays as it was.
    EXPECT_EQ(model.index(0, 1).data(Qt::EditRole).toDateTime(), QDateTime(QDate(2026, 5, 5), QTime(14, 45)));
}

TEST_F(DateCell, OtherColumnsGetTheirUsualEditor)
{
    // The text column gets a non-date editor: the cast is null but an editor was still made.
    EXPECT_EQ(edit(2, QStringLiteral("metin")), nullptr);
    ASSERT_NE(editor, nullptr);
}

}  // namespace
