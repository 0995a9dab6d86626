// A list form on a real SQLite table, driven as a user would: open (its FORMLAR row created),
// filter, add and save with the mandatory field empty and then filled, edit, delete with the count
// in the question, duplicate, choose a record, rights, and close and reopen with its size and layout.

#include "StdFormUiFixture.h"

#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "forms/FormRules.h"
#include "forms/grid/StdListQuery.h"
#include "forms/stdform/DescendantRules.h"
#include "forms/stdform/SelectedRecord.h"
#include "forms/stdform/StdFormRules.h"
#include "session/TFSDM.h"
#include "forms/ui/grid/FilterRow.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridWidget.h"
#include "support/OpenpyxlReader.h"
#include "support/WidgetApp.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "session/export/SpreadsheetNames.h"
#include "users/LoginState.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/opening/FormTabStrip.h"

#include <QAction>
#include <QJsonArray>
#include <QComboBox>
#include <QDateEdit>
#include <QTabBar>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets a fresh StdFormUiFixture and a StockForm that is already shown. `f` is declared
// before `form`, so the form is destroyed first while the fixture's database still exists.
class ListForm : public ::testing::Test {
protected:
    ListForm()
    {
        ensureWidgetApplication();
        open();
    }
    // open() replaces any earlier form. Tests that change rights or settings call it again so the
    // new form reads them while it opens.
    void open()
    {
        form = std::make_unique<StockForm>();
        form->show();
    }
    void trigger(const char* name) { form->action(name)->trigger(); }
    QLineEdit* editor(const char* field) { return form->findChild<QLineEdit*>(field); }
    int page() { return form->currentPage(); }
    // Counts the rows in the database itself, so saves and deletes are checked apart from what the
    // grid shows.
    int rows() { return f.value("SELECT COUNT(*) FROM STOKT").toInt(); }

    StdFormUiFixture f;
    std::unique_ptr<StockForm> form;
};

TEST_F(ListForm, OpensOnItsTableAndCreatesItsSettingsRow)
{
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM FORMLAR WHERE FORMADI='FSTOKTEST'").toInt(), 1);
    // The fixture's STOKT table holds three rows. AKaydet stays off until a record is being
    // edited.
    EXPECT_EQ(form->listGrid()->model()->rowCount(), 3);
    EXPECT_EQ(form->findChild<QLabel*>("mnuFormCaption")->text(), "Stok Test");
    EXPECT_EQ(form->findChild<QLabel*>("mnuRecInfo")->text(), form->listQuery().RecordNoShow());
    EXPECT_TRUE(form->action("AEkle")->isEnabled());
    EXPECT_FALSE(form->action("AKaydet")->isEnabled());
}

TEST_F(ListForm, FilterRowReachesTheServer)
{
    // "<=10" leaves 2 of the 3 rows. The expression is kept in eFilterUser, which feeds the list's
    // query.
    form->listGrid()->filterRow()->setFilterText("FIYAT", "<=10");
    EXPECT_EQ(form->listGrid()->model()->rowCount(), 2);
    EXPECT_TRUE(form->listDataSet().eFilterUser.contains("FIYAT"));
}

TEST_F(ListForm, ANumberFilterTextThatHoldsNoNumberIsMarkedAndReachesNoStatement)
{
    auto* price = qobject_cast<QLineEdit*>(
        form->listGrid()->filterRow()->cell(form->listGrid()->model()->columnOfField("FIYAT")));
    ASSERT_TRUE(price);
    // None of these texts yields a usable number. For each one the filter stays off, no message
    // appears, the list stays open with all 3 rows, and the cell gets a style sheet as the mark.
    // The cell is cleared each time so the texts do not run together.
    for (const char* text : {"inf", "<-inf", ">nan", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        price->clear();
        QTest::keyClicks(price, text);
        QTest::keyClick(price, Qt::Key_Return);
        EXPECT_TRUE(f.s.dialogs.texts().isEmpty()) << f.s.dialogs.texts().join('\n').toStdString();
        EXPECT_FALSE(form->listDataSet().eFilterUser.contains("FIYAT"));
        EXPECT_TRUE(form->listDataSet().isActive());
        EXPECT_EQ(form->listGrid()->model()->rowCount(), 3);
        EXPECT_FALSE(price->styleSheet().isEmpty()) << "the unreadable text is marked";
    }
}

// Page 1 is the record page and page 0 the list. The save fails on the empty name, so the record
// page stays and the table keeps 3 rows. After the name is filled the save returns to the list
// with 4 rows.
TEST_F(ListForm, MandatoryFieldStopsTheSaveWithItsLabelAndKeepsTheRecordPage)
{
    trigger("AEkle");
    ASSERT_EQ(page(), 1);
    EXPECT_EQ(form->findChild<QStatusBar*>("SBar")->currentMessage(), "Yeni Kayıt");
    editor("KODU")->setText("K9");
    trigger("AKaydet");
    EXPECT_EQ(f.s.dialogs.texts().value(0),
              "Stok Adı Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz");
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(rows(), 3);

    editor("ADI")->setText("Süt");
    trigger("AKaydet");
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(f.value("SELECT KODU FROM STOKT WHERE ADI='Süt'").toString(), "K9");
    // The new key 4 comes from the counter, because no key was typed.
    EXPECT_EQ(f.value("SELECT STOKTID FROM STOKT WHERE ADI='Süt'").toInt(), 4) << "the key from the counter";
}

TEST_F(ListForm, EditSavesTheChangedField)
{
    // AYenile opens the current row, here row 2 ("Kahve"), for editing. After the save only ADI
    // has changed and FIYAT keeps 25.
    form->listDataSet().setRecNo(2);
    trigger("AYenile");
    ASSERT_EQ(page(), 1);
    EXPECT_EQ(editor("ADI")->text(), "Kahve");
    editor("ADI")->setText("Türk Kahvesi");
    trigger("AKaydet");
    EXPECT_EQ(f.value("SELECT ADI FROM STOKT WHERE STOKTID=2").toString(), "Türk Kahvesi");
    EXPECT_EQ(f.value("SELECT FIYAT FROM STOKT WHERE STOKTID=2").toDouble(), 25) << "untouched fields keep their value";
}

TEST_F(ListForm, CancelAsksAndDropsTheChange)
{
    // With no row chosen, AYenile edits row 1. The queued true confirms the discard question, so
    // "Çay" stays in the table.
    trigger("AYenile");
    editor("ADI")->setText("Başka");
    f.s.dialogs.answers << true;
    trigger("btnVazgec");
    EXPECT_EQ(f.s.dialogs.texts().value(0), "Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?");
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(f.value("SELECT ADI FROM STOKT WHERE STOKTID=1").toString(), "Çay");
}

TEST_F(ListForm, DeleteAsksWithTheNumberOfSelectedRows)
{
    // All 3 rows are selected, so the question names 3. The message ends with a space. "No"
    // deletes nothing. "Yes" removes every selected row from both the table and the grid.
    form->listGrid()->selectAll();
    f.s.dialogs.answers << int(YesNoCancel::No);
    trigger("ASil");
    EXPECT_EQ(f.s.dialogs.texts().value(0), "3 Adet Seçili Kayıt Silinecektir. Emin misiniz ? ");
    EXPECT_EQ(rows(), 3);
    f.s.dialogs.answers << int(YesNoCancel::Yes);
    trigger("ASil");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(form->listGrid()->model()->rowCount(), 0);
}

TEST_F(ListForm, DuplicateCopiesTheRowWithANewKey)
{
    // The copy of row 2 gets key 4 from the counter. After the save two rows share ADI "Kahve" and
    // KODU "K2".
    form->listDataSet().setRecNo(2);
    trigger("ACogalt");
    ASSERT_EQ(page(), 1);
    EXPECT_EQ(editor("ADI")->text(), "Kahve");
    EXPECT_EQ(editor("STOKTID")->text(), "4");
    trigger("AKaydet");
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM STOKT WHERE ADI='Kahve' AND KODU='K2'").toInt(), 2);
}

TEST_F(ListForm, SelectModeEndsWithNinetyNineAndTheKey)
{
    // SecModu must be set before show, because it belongs to the form as it opens. ASec on row 3
    // ends the dialog with result 99, sets Secildi, turns SecModu off and hands over the key "3"
    // through formHandOver.
    form->hide();
    form = std::make_unique<StockForm>();
    form->SecModu = true;
    form->show();
    form->listDataSet().setRecNo(3);
    trigger("ASec");
    EXPECT_EQ(form->result(), 99);
    EXPECT_TRUE(form->Secildi);
    EXPECT_FALSE(form->SecModu);
    EXPECT_EQ(formHandOver().SelectedRecordKey, "3");
}

TEST_F(ListForm, RightsLevelTwoMayAddButNotEditOrDelete)
{
    // Rights are read while the form opens, so the old form is destroyed and a new one opened
    // after the level and checking switch change. Level 2 keeps add and select and loses edit and
    // delete.
    form.reset();
    loginState().UserLevel = 2;
    formServices().rightsCheckingOn = [] { return true; };
    open();
    EXPECT_TRUE(form->action("AEkle")->isEnabled());
    EXPECT_FALSE(form->action("AYenile")->isEnabled());
    EXPECT_FALSE(form->action("ASil")->isEnabled());
    EXPECT_TRUE(form->action("ASec")->isEnabled());
}

TEST_F(ListForm, DoubleClickOnARowOpensItForEditing)
{
    auto* view = form->listGrid()->view();
    // The signal is emitted directly. That is the same path a real double click takes through the
    // view's doubleClicked handler.
    emit view->doubleClicked(view->model()->index(1, 0));
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(form->listDataSet().state(), db::DataSetState::Edit);
}

TEST_F(ListForm, ServiceItemsOfTheOperationsMenuNeedTheConfiguredLevel)
{
    // Services need level 5 and the user has level 3. ConfigCacheClear makes the next read see the
    // new value. The items are added after the form is built, and the check runs when aboutToShow
    // fires, so only the service item ends up disabled.
    WriteConfig("Genel", "Yetki Seviyesi - Servisler", "5");
    ConfigCacheClear();
    loginState().UserLevel = 3;
    auto* operations = form->findChild<QMenu*>("bbislem");
    QAction* service = operations->addAction("Servis Kayıtları");
    QAction* other = operations->addAction("Etiket Bas");
    emit operations->aboutToShow();
    EXPECT_FALSE(service->isEnabled());
    EXPECT_TRUE(other->isEnabled());
}

TEST_F(ListForm, CloseOrHideFollowsTheSetting)
{
    // With the default setting Kapat only hides the form, and finished is never emitted. After the
    // setting is written as "0" and a new form opened, Kapat ends the dialog once and closes its
    // list.
    QSignalSpy finished(form.get(), &QDialog::finished);
    trigger("Kapat");
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(finished.count(), 0) << "kept in memory: only hidden";

    WriteConfig("Sistem", "Formlar Kapata Bastıgında Hafizada Kalsın", "0");
    ConfigCacheClear();
    form.reset();
    open();
    QSignalSpy closed(form.get(), &QDialog::finished);
    trigger("Kapat");
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(closed.count(), 1) << "closed";
    EXPECT_FALSE(form->listDataSet().isActive());
}

TEST_F(ListForm, UnsetServiceTellsTheUser)
{
    // With no report service set, AYazdir only shows this one message.
    trigger("AYazdir");
    EXPECT_EQ(f.s.dialogs.texts(), QStringList{"Rapor Seçimi : Bu programda kullanılamıyor."});
}

TEST_F(ListForm, CloseHidesAndReopenRestoresSizeAndLayout)
{
    // The queued true answers the question the size-save button asks. Column 1 is set to width
    // 177. A fresh form must read back both the size and that width, and AKolonTasSifirla must
    // undo the width.
    form->resize(760, 520);  // within the offscreen screen
    f.s.dialogs.answers << true;
    trigger("btnFormBoyutlariniKaydet");
    grid::GridLayout layout = form->listGrid()->readLayout();
    ASSERT_FALSE(layout.columns.isEmpty());
    layout.columns[1].width = 177;
    form->listGrid()->applyLayout(layout);
    trigger("Kapat");
    EXPECT_TRUE(form->isHidden()) << "\"Formlar Kapata Bastıgında Hafizada Kalsın\" keeps it";
    EXPECT_FALSE(form->listDataSet().isActive());

    form.reset();
    open();
    EXPECT_EQ(form->size(), QSize(760, 520));
    EXPECT_EQ(form->listGrid()->readLayout().columns.value(1).width, 177);
    EXPECT_EQ(form->listGrid()->model()->rowCount(), 3);

    trigger("AKolonTasSifirla");
    EXPECT_NE(form->listGrid()->readLayout().columns.value(1).width, 177);
}

// Each list is grown against the main window, whichever window is active when it opens: a small
// list in front must not make the next one smaller.
TEST_F(ListForm, NewListIsSizedByTheMainWindowNotByTheActiveList)
{
    // The main window is 1200×800, so a list opens at 70 %, which is 840×560, placed at its top
    // left + (10, 100). The second form opens while the first, at 600×400, is active. It still
    // gets 840×560 and not 70 % of 600×400 (420×280).
    QWidget main;
    main.setGeometry(0, 0, 1200, 800);
    main.show();
    InstallFormServices(&main);
    form->resize(300, 200);
    EXPECT_EQ(form->geometry(), QRect(main.geometry().topLeft() + QPoint(10, 100), QSize(840, 560)))
        << "70 % of the main window, at its top left corner + (10, 100)";

    form->setGeometry(10, 100, 600, 400);  // grown again from any smaller size
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto second = std::make_unique<StockForm>();
    second->setObjectName("FStok2");
    second->resize(200, 150);
    second->show();
    EXPECT_EQ(second->size(), QSize(840, 560));
    // `main` is a local widget, so it is uninstalled before it goes out of scope and later tests
    // do not size against it.
    InstallFormServices(nullptr);
}

// A list that opened empty fits its columns when its first rows arrive: no name is cut, and one
// long text does not push the other columns out of the window.
TEST(ListColumns, FittedWhenTheFirstRowsArriveAndWithinTheWindow)
{
    ensureWidgetApplication();
    StdFormUiFixture f;
    // The table is emptied before the form opens, so the list starts with no rows and the fit has
    // to happen when F5 brings the first row.
    f.run("DELETE FROM STOKT");
    StockForm form;
    form.resize(900, 500);
    form.show();
    QApplication::processEvents();
    const QString name = "Fırında Kuzu İncik, Patates Püresi ve Közlenmiş Biber ile";
    f.run("INSERT INTO STOKT VALUES (1, 'K1', '" + name + "', 10)");
    f.run("UPDATE STOKT SET KODU='" + QString(300, QChar('x')) + "'");  // longer than any window
    QTest::keyClick(&form, Qt::Key_F5);  // "Filitrele" reads the list again
    QApplication::processEvents();
    grid::GridView* view = form.listGrid()->view();
    const int adi = form.listGrid()->model()->columnOfField("ADI");
    const int kodu = form.listGrid()->model()->columnOfField("KODU");
    // ADI is at least as wide as the long name's text. The 300-character KODU is capped at half
    // the viewport, so it cannot push the other columns out.
    EXPECT_GE(view->columnWidth(adi), view->fontMetrics().horizontalAdvance(name));
    EXPECT_LE(view->columnWidth(kodu), view->viewport()->width() / 2);
}

// A form kept in memory is hidden on close and shown again later: each close runs its steps.
struct CloseCase {
    const char* way;
    bool titleBar;  // else the command bar's "Kapat"
};
class CloseAgain : public ListForm, public ::testing::WithParamInterface<CloseCase> {
protected:
    // Both branches of ?: must have the same type. void(...) drops the bool that close() returns
    // so it matches trigger().
    void closeForm() { GetParam().titleBar ? void(form->close()) : trigger("Kapat"); }
    // Reads the stored width straight from the form's FORMLAR row, not from the form.
    int savedWidth() { return f.value("SELECT WIDTH FROM FORMLAR WHERE FORMADI='FSTOKTEST'").toInt(); }
};

// The stored size is the administrator's: closing leaves it as it is.
TEST_P(CloseAgain, EveryCloseClosesTheListAndLeavesTheStoredSize)
{
    // The form is made 60 wider than stored before closing. The stored width must still be
    // unchanged afterwards, and the list must be closed.
    const int stored = savedWidth();
    form->resize(stored + 60, 500);
    closeForm();
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(savedWidth(), stored);
    EXPECT_FALSE(form->listDataSet().isActive());

    // Showing the hidden form again reopens its list, so every close, the second one included, has
    // an open list to close.
    form->show();
    ASSERT_TRUE(form->listDataSet().isActive()) << "shown again, the list opens again";
    form->resize(stored + 20, 480);
    TDDSet& list = form->listDataSet();
    // The row is edited in the list dataset as the grid would edit it. The queued true answers the
    // save question at close, so "Yeşil Çay" is posted on the second close.
    list.edit();  // as the list grid edits a row in place
    list.fieldByName("ADI")->setValue("Yeşil Çay");
    f.s.dialogs.answers.enqueue(true);  // "the change will be saved"
    closeForm();
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(savedWidth(), stored) << GetParam().way;
    EXPECT_FALSE(form->listDataSet().isActive()) << GetParam().way;
    EXPECT_EQ(f.value("SELECT ADI FROM STOKT WHERE STOKTID=1").toString(), "Yeşil Çay") << "the grid's change posted at the second close, not the record page's stale editor";
}
INSTANTIATE_TEST_SUITE_P(StdForm, CloseAgain,
                         ::testing::Values(CloseCase{"title bar", true}, CloseCase{"Kapat", false}),
                         [](const auto& info) { return info.param.titleBar ? "TitleBar" : "Kapat"; });

TEST_F(ListForm, CtrlInsertOnTheRecordPageSavesAndOpensANewRow)
{
    trigger("AEkle");
    editor("STOKTID")->setText("4");
    editor("ADI")->setText("Ayran");
    QTest::keyClick(editor("ADI"), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(f.value("SELECT ADI FROM STOKT WHERE STOKTID=4").toString(), "Ayran");
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(form->listDataSet().state(), db::DataSetState::Insert);
    EXPECT_TRUE(editor("ADI")->text().isEmpty());

    QTest::keyClick(editor("ADI"), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(rows(), 4) << "the mandatory name stops the save";
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(f.s.dialogs.texts().last(),
              "Stok Adı Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz");
}

TEST_F(ListForm, CtrlInsertLeavesTheDocumentFormsAlone)
{
    form->setObjectName("FSiparis");
    trigger("AEkle");
    editor("STOKTID")->setText("4");
    editor("ADI")->setText("Ayran");
    QTest::keyClick(editor("ADI"), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(editor("ADI")->text(), "Ayran");
}

// A unit box on the record page whose list is the constants of its section.
class UnitForm : public StockForm {
public:
    // The box is a child of the form, so the form deletes it. Its field "BIR'IM" holds an
    // apostrophe, which the filter has to quote by doubling it. "Adet" and "Kg" are the items kept
    // when no choice is made.
    UnitForm()
    {
        unit = new QComboBox(this);
        unit->setObjectName("cbBirim");
        unit->setProperty("listDataSet", "FSDM.TSABITLER");
        unit->setProperty("dataField", "BIR'IM");
        unit->addItems({"Adet", "Kg"});
    }
    QComboBox* unit;
};

// One F3 lookup case: the test name, what the constants list returns, the key it chooses, and the
// box's items and text afterwards.
struct LookupCase {
    const char* name;
    int result;          // of the constants list
    const char* chosen;  // the key it chose
    QStringList items;   // the box afterwards
    const char* shown;
};
class ConstantsLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ConstantsLookup, F3OpensTheSectionsConstantsAndTakesTheChoice)
{
    ensureWidgetApplication();
    StdFormUiFixture f;
    // Three constants: "Koli" is active in the box's section, "Mavi" is in another section, and
    // "Eski" is deleted. The filter therefore lets only "Koli" through.
    f.s.session->DBSetup->execute(
        "INSERT INTO OPTIONS (SECTION, NAME, ACTIVE, DELETED) VALUES ('TDBG.BIR''IM', 'Koli', 1, 0), "
        "('TDBG.RENK', 'Mavi', 1, 0), ('TDBG.BIR''IM', 'Eski', 1, 1)");
    QString asked;
    const LookupCase c = GetParam();
    // Replaces the constants list: it records the filter it was asked with, puts the case's key in
    // formHandOver, and returns the case's result.
    stdFormServices().selectConstant = [&](const QString& filter) {
        asked = filter;
        formHandOver().SelectedRecordKey = c.chosen;
        return c.result;
    };
    UnitForm form;
    form.show();
    EXPECT_EQ(form.unit->toolTip(), "Kayıt seçimi için F3 e basınız");
    TDDSet* constants = f.s.session->TSABITLER;
    EXPECT_TRUE(constants->isActive()) << "opened with the form";
    QTest::keyClick(form.unit, Qt::Key_F3);
    const QString filter = "SECTION = 'TDBG.BIR''IM' AND ACTIVE = 1 AND DELETED = 0";
    EXPECT_EQ(asked, filter) << "the section quoted";
    EXPECT_EQ(formHandOver().CurrentConstantsSection, "tDBG.BIR'IM");
    // The filter stays on the constants dataset only when the result is 99. With 99 and key "1"
    // the box becomes just "Koli". With 99 and key "77", which is not listed, "77" is appended and
    // shown. With 2 the box keeps "Adet" and "Kg".
    EXPECT_EQ(constants->eFilter, c.result == 99 ? filter : QString());
    EXPECT_TRUE(constants->isActive());
    QStringList items;
    for (int i = 0; i < form.unit->count(); ++i)
        items << form.unit->itemText(i);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(form.unit->currentText(), c.shown);
    // formHandOver is shared state, so the section is cleared and the next case starts without it.
    formHandOver().CurrentConstantsSection.clear();
}
INSTANTIATE_TEST_SUITE_P(StdForm, ConstantsLookup,
                         ::testing::Values(LookupCase{"Chosen", 99, "1", {"Koli"}, "Koli"},
                                           LookupCase{"ChosenUnlisted", 99, "77", {"Koli", "77"}, "77"},
                                           LookupCase{"Closed", 2, "1", {"Adet", "Kg"}, "Adet"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no selectConstant set, F3 only shows the unavailable message.
TEST(ConstantsLookupUnset, SaysTheListIsNotAvailable)
{
    ensureWidgetApplication();
    StdFormUiFixture f;
    UnitForm form;
    form.show();
    QTest::keyClick(form.unit, Qt::Key_F3);
    EXPECT_EQ(f.s.dialogs.texts(), QStringList{"Sabitler : Bu programda kullanılamıyor."});
}

}  // namespace

namespace {

// TARIHARALIGI 1 starts the range on the fixture's current day, 14.12.2026, which leaves only row
// 1. "Bu Ay" moves the start to 1.12 and adds row 2. The row's two tab names give three tabs, and
// tabs 1 and 2 are 90 wide. Choosing tab 2 leaves only row 2.
TEST(DateBarAndTabs, FormRowTurnsThemOnAndTheyFilterTheList)
{
    ensureWidgetApplication();
    StdFormUiFixture f;
    f.run("CREATE TABLE HAREKET (HAREKETID INT PRIMARY KEY, TARIH DATETIME, GRUP NVARCHAR(10))");
    f.run("INSERT INTO HAREKET VALUES (1, '2026-12-14', 'A'), (2, '2026-12-01', 'B'), (3, '2026-11-20', 'A')");
    f.run(
        "INSERT INTO FORMLAR (FORMADI, LBASLIK, TARIHALANI, TARIHARALIGI, TABALAN, TABS, TABGENISLIK) "
        "VALUES ('FHAREKET', 'Hareketler', 'TARIH', 1, 'GRUP', 'A\nB', 90)");
    MovementsForm form;
    form.show();
    EXPECT_TRUE(form.findChild<QWidget*>("PStdT")->isVisible());
    EXPECT_EQ(form.findChild<QDateEdit*>("SDTP1")->date(), QDate(2026, 12, 14)) << "range code 1: today";
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 1);

    auto* periods = form.findChild<QComboBox*>("mnuDatePeriods");
    emit periods->activated(periods->findText("Bu Ay"));
    EXPECT_EQ(form.findChild<QDateEdit*>("SDTP1")->date(), QDate(2026, 12, 1));
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 2);

    auto* tabs = form.findChild<QTabBar*>("TabG");
    ASSERT_TRUE(tabs->isVisible());
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabRect(1).width(), 90) << "the row's tab width";
    EXPECT_EQ(tabs->tabRect(2).width(), 90);
    tabs->setCurrentIndex(2);
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 1) << tabs->tabText(2).toStdString();
}

// Types the digits and then presses Return to commit the date.
void typeDate(QDateEdit* edit, const char* text)
{
    typeDateDigits(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The first range, 01.03 to 31.03, holds only row 1 (20.03). Moving the first date to 05.04, past
// 31.03, moves the second along to 05.04, so the filter shows row 2. Without that the range would
// be 05.04 to 31.03 and empty.
TEST(DateBarAndTabs, AFirstDatePastTheSecondTakesItAlongThroughTheFilterButton)
{
    ensureWidgetApplication();
    StdFormUiFixture f;
    f.run("CREATE TABLE HAREKET (HAREKETID INT PRIMARY KEY, TARIH DATETIME, GRUP NVARCHAR(10))");
    f.run("INSERT INTO HAREKET VALUES (1, '2026-03-20', 'A'), (2, '2026-04-05', 'B'), (3, '2026-04-10', 'A')");
    f.run("INSERT INTO FORMLAR (FORMADI, LBASLIK, TARIHALANI, TARIHARALIGI) VALUES ('FHAREKET', 'Hareketler', 'TARIH', 1)");
    MovementsForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* first = form.findChild<QDateEdit*>("SDTP1");
    auto* second = form.findChild<QDateEdit*>("SDTP2");
    auto* button = form.findChild<QPushButton*>("btnTarihFiltre");
    typeDate(first, "01032026");
    typeDate(second, "31032026");
    ASSERT_EQ(first->text(), "01.03.2026");
    ASSERT_EQ(second->text(), "31.03.2026");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(form.listGrid()->model()->rowCount(), 1) << "01.03–31.03";

    typeDate(first, "05042026");
    EXPECT_EQ(second->text(), "05.04.2026") << "the second date follows at once";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(first->text(), "05.04.2026");
    EXPECT_EQ(second->text(), "05.04.2026");
    EXPECT_EQ(form.listGrid()->model()->rowCount(), 1) << "05.04–05.04, not the empty 05.04–31.03";
}

}  // namespace

// "Novarta Excele Gönder" writes the columns the user sees: one hidden in the grid stays out of
// the workbook, and the list's fields keep their visibility afterwards.
TEST_F(ListForm, SpreadsheetCommandLeavesOutTheColumnsHiddenInTheGrid)
{
    // The workbook is read back through Python with openpyxl, so the test skips where that is not
    // available.
    if (!PythonForWorkbooksPresent())
        GTEST_SKIP() << kNoPythonForWorkbooks;
    WriteConfigPC(QStringLiteral("Excel"), QStringLiteral("Exceli acmadan kaydet"), QStringLiteral("1"));
    // ADI is hidden only in the grid's layout. The assertion makes sure the column existed, so the
    // test really hides something.
    grid::GridLayout layout = form->listGrid()->readLayout();
    bool found = false;
    for (grid::GridColumnLayout& column : layout.columns)
        if (column.field == QLatin1String("ADI")) {
            column.visible = false;
            found = true;
        }
    ASSERT_TRUE(found);
    form->listGrid()->applyLayout(layout);
    trigger("AElExcel");
    const QString path = ExportFolder() + WorksheetName(form->windowTitle()) + QStringLiteral(".xlsx");
    QString failure;
    // Reads the non-empty cells of row 5 as the column titles.
    const QJsonValue titles = ReadWithOpenpyxl(path, QStringLiteral("[c.value for c in sheet[5] if c.value is not None]"),
                                               &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    QStringList written;
    for (const QJsonValue& title : titles.toArray())
        written << title.toString();
    // The titles are the fields' labels: KODU and FIYAT appear as their names, and ADI would
    // appear as "Stok Adı".
    EXPECT_TRUE(written.contains(QStringLiteral("KODU"))) << written.join('|').toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("FIYAT"))) << written.join('|').toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("Stok Adı"))) << written.join('|').toStdString();
    // Hiding the column in the grid leaves the field itself visible.
    EXPECT_TRUE(form->listDataSet().fieldByName(QStringLiteral("ADI"))->def().visible);
}
