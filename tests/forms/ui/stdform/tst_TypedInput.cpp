// What a user types on the record page is never dropped without a word: every road that leaves the
// row saves it as "Kaydet" does (or stops, with the reason), typing into a row shown for reading
// starts its edit, and a text that is no value of its field is refused naming the field. Driven with
// real keys on a real SQLite table.

#include "StdFormUiFixture.h"

#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "forms/grid/GridLayoutStore.h"
#include "forms/ui/grid/GridWidget.h"
#include "support/WidgetApp.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

class TypedInput : public ::testing::Test {
protected:
    TypedInput()
    {
        ensureWidgetApplication();
        form = std::make_unique<StockForm>();
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void trigger(const char* name) { form->action(name)->trigger(); }
    QLineEdit* editor(const char* field) { return form->findChild<QLineEdit*>(field); }
    // Selects what the editor holds and types over it, as a user does.
    void typeInto(const char* field, const QString& text)
    {
        QLineEdit* e = editor(field);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        // Key by key with its text, Turkish letters included (the test's ASCII keys have none).
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    QString stored(int id, const char* column)
    {
        return f.value(QStringLiteral("SELECT %1 FROM STOKT WHERE STOKTID=%2").arg(column).arg(id)).toString();
    }
    int logRows() { return f.value("SELECT COUNT(*) FROM LOG").toInt(); }
    // The record page of the first row, opened for reading.
    void viewFirstRow()
    {
        form->listDataSet().first();
        trigger("AGor");
        ASSERT_EQ(form->currentPage(), 1);
        ASSERT_EQ(form->listDataSet().state(), db::DataSetState::Browse);
    }

    StdFormUiFixture f;
    std::unique_ptr<StockForm> form;
};

// Each way of leaving the row on the record page, after "Düzelt" and a typed name.
struct LeaveCase {
    const char* name;
    std::function<void(StockForm&)> leave;
};

class LeavingTheRow : public TypedInput, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheRow, SavesWhatWasTyped)
{
    form->listDataSet().first();
    trigger("AYenile");
    typeInto("ADI", "Ihlamur");
    GetParam().leave(*form);
    EXPECT_EQ(stored(1, "ADI"), "Ihlamur") << GetParam().name;
    EXPECT_TRUE(f.s.dialogs.texts().isEmpty()) << f.s.dialogs.texts().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    StdForm, LeavingTheRow,
    ::testing::Values(LeaveCase{"Sonraki", [](StockForm& form) { form.action("ASonraki")->trigger(); }},
                      LeaveCase{"SonKayit", [](StockForm& form) { form.action("ASonKayit")->trigger(); }},
                      LeaveCase{"Filitrele", [](StockForm& form) { form.action("AFilitre")->trigger(); }},
                      LeaveCase{"ListClosed", [](StockForm& form) { form.listDataSet().close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypedInput, NextRowShowsItsOwnValuesAfterTheSave)
{
    form->listDataSet().first();
    trigger("AYenile");
    typeInto("ADI", "Ihlamur");
    trigger("ASonraki");
    EXPECT_EQ(editor("ADI")->text(), "Kahve");
    EXPECT_EQ(form->currentPage(), 1) << "the record page stays for the next row";
}

TEST_F(TypedInput, MovingOnFromAnUntouchedEditWritesNothing)
{
    form->listDataSet().first();
    trigger("AYenile");
    const int before = logRows();
    trigger("ASonraki");
    EXPECT_EQ(logRows(), before) << "no change happened, so none is logged";
    EXPECT_EQ(form->listDataSet().recNo(), 2);
}

TEST_F(TypedInput, AMandatoryFieldLeftEmptyStopsTheMoveAndKeepsTheText)
{
    form->listDataSet().first();
    trigger("AYenile");
    typeInto("KODU", "YENI");
    typeInto("ADI", "");
    QTest::keyClick(editor("ADI"), Qt::Key_Backspace);
    trigger("ASonraki");
    EXPECT_EQ(f.s.dialogs.texts().value(0),
              "Stok Adı Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz");
    EXPECT_EQ(form->listDataSet().recNo(), 1) << "the move did not happen";
    EXPECT_EQ(editor("KODU")->text(), "YENI") << "what was typed is still there";
    EXPECT_EQ(stored(1, "KODU"), "K1");
}

TEST_F(TypedInput, TypingIntoARowShownForReadingStartsItsEdit)
{
    viewFirstRow();
    typeInto("ADI", "Adaçayı");
    EXPECT_EQ(form->listDataSet().state(), db::DataSetState::Edit);
    EXPECT_TRUE(form->action("AKaydet")->isEnabled());
    QTest::keyClick(editor("ADI"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored(1, "ADI"), "Adaçayı");
}

TEST_F(TypedInput, ClosingAfterTypingIntoARowShownForReadingAsks)
{
    viewFirstRow();
    typeInto("ADI", "Adaçayı");
    f.s.dialogs.answers << false;  // keep the input
    trigger("Kapat");
    EXPECT_EQ(f.s.dialogs.texts().value(0), "Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?");
    EXPECT_EQ(form->currentPage(), 1);
    EXPECT_EQ(editor("ADI")->text(), "Adaçayı");
}

TEST_F(TypedInput, ARowTheUserMayNotEditTakesNoTyping)
{
    form->listDataSet().eAllowedUpdateKinds = ukInsert;
    viewFirstRow();
    EXPECT_TRUE(editor("ADI")->isReadOnly());
    typeInto("ADI", "Adaçayı");
    EXPECT_EQ(editor("ADI")->text(), "Çay");
    EXPECT_EQ(form->listDataSet().state(), db::DataSetState::Browse);
}

// Texts typed into a number field: a value of the field is saved as typed, anything else refuses
// the save naming the field and leaves the stored value alone.
struct NumberCase {
    const char* typed;
    bool accepted;
    double stored;
};

class NumberTyped : public TypedInput, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberTyped, IsSavedAsTypedOrRefused)
{
    form->listDataSet().first();
    trigger("AYenile");
    typeInto("FIYAT", QString::fromUtf8(GetParam().typed));
    trigger("AKaydet");
    EXPECT_DOUBLE_EQ(f.value("SELECT FIYAT FROM STOKT WHERE STOKTID=1").toDouble(), GetParam().stored);
    if (GetParam().accepted) {
        EXPECT_EQ(form->currentPage(), 0);
    } else {
        EXPECT_EQ(f.s.dialogs.texts().value(0),
                  QStringLiteral("FIYAT Alanına Girilen Değer Geçerli Değil : ") + QString::fromUtf8(GetParam().typed));
        EXPECT_EQ(form->currentPage(), 1);
        EXPECT_EQ(editor("FIYAT")->text(), QString::fromUtf8(GetParam().typed));
    }
}

INSTANTIATE_TEST_SUITE_P(StdForm, NumberTyped,
                         ::testing::Values(NumberCase{"12,5", true, 12.5}, NumberCase{"7", true, 7},
                                           NumberCase{"abc", false, 10}, NumberCase{"1.2.3", false, 10},
                                           NumberCase{"inf", false, 10}));

// The one-shot "stay on the record page" of Ctrl+Insert is gone after a save it could not make:
// the next save of a form opened on its list goes back to the list.
TEST_F(TypedInput, AStoppedCtrlInsertLeavesNoStayBehind)
{
    trigger("AEkle");
    typeInto("STOKTID", "4");
    QTest::keyClick(editor("STOKTID"), Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(f.s.dialogs.texts().size(), 1) << "the mandatory name stopped it";
    typeInto("ADI", "Ayran");
    trigger("AKaydet");
    EXPECT_EQ(stored(4, "ADI"), "Ayran");
    EXPECT_EQ(form->currentPage(), 0);
    EXPECT_FALSE(form->KaydettenSonraKapatma);
}

// The sizes in the forms' settings are the administrator's: only "Form Boyutlarını Kaydet" writes
// them, after its question.
TEST_F(TypedInput, OnlyTheCommandWritesTheFormSize)
{
    f.run("UPDATE FORMLAR SET WIDTH=900, HEIGHT=600 WHERE FORMADI='FSTOKTEST'");
    form->resize(640, 480);
    trigger("Kapat");
    form->show();
    trigger("Kapat");
    EXPECT_EQ(f.value("SELECT WIDTH FROM FORMLAR WHERE FORMADI='FSTOKTEST'").toInt(), 900);

    form->show();
    form->resize(700, 500);
    f.s.dialogs.answers << false;
    form->findChild<QAction*>("btnFormBoyutlariniKaydet")->trigger();
    EXPECT_EQ(f.s.dialogs.texts().value(0), "Form Boyutları Değiştirilecektir; Emin misiniz ?");
    EXPECT_EQ(f.value("SELECT WIDTH FROM FORMLAR WHERE FORMADI='FSTOKTEST'").toInt(), 900);
    f.s.dialogs.answers << true;
    form->findChild<QAction*>("btnFormBoyutlariniKaydet")->trigger();
    EXPECT_EQ(f.value("SELECT WIDTH FROM FORMLAR WHERE FORMADI='FSTOKTEST'").toInt(), 700);
}

// The user's column widths survive any number of closes and shows of a form kept in memory.
TEST_F(TypedInput, ColumnLayoutSurvivesReopenAndClose)
{
    grid::GridLayout layout = form->listGrid()->readLayout();
    ASSERT_GE(layout.columns.size(), 3);
    const int widths[] = {61, 177, 93};
    for (int i = 0; i < 3; ++i)
        layout.columns[i].width = widths[i];
    form->listGrid()->applyLayout(layout);
    for (int round = 0; round < 3; ++round) {
        trigger("Kapat");
        form->show();
    }
    trigger("Kapat");
    const auto stored = grid::GridLayoutStore(form->TnmFile2()).load("DBG");
    ASSERT_TRUE(stored.has_value());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stored->columns.value(i).width, widths[i]) << "column " << i;
}

}  // namespace
