// The standard form's commands beyond the command bar, its keys and its grids edited in place, on a
// real SQLite table and driven through the real widgets: the mandatory-field choice by rights
// level, list editing by the form's row and the user's rights, the detail page's bar, the table
// repair offered on a failed open, the SQL box, the keys of the record page and the list, and the
// items other programs fill in.

#include "StdFormUiFixture.h"

#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "forms/FormRules.h"
#include "forms/stdform/StdFormRules.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "forms/ui/stdform/TFLCSecim.h"
#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "platform/InstanceSlots.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"
#include "support/ModalScript.h"
#include "support/WidgetApp.h"
#include "users/LoginState.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QRegularExpression>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test starts with a shown StockForm over the three seeded STOKT rows; reopenWith replaces it
// when a FORMLAR setting must be read.
class Commands : public ::testing::Test {
protected:
    Commands()
    {
        ensureWidgetApplication();
        open();
    }
    void open()
    {
        form = std::make_unique<StockForm>();
        form->show();
        // Made the active window because setFocus only moves the application's focus widget within
        // the active window, and the key tests read focusWidget.
        QApplication::setActiveWindow(form.get());
    }
    // The form's row is written on its first open; a setting of it counts from the next open.
    void reopenWith(const QString& formlarSet)
    {
        form.reset();
        // The form's row is kept under its object name in capitals, FSTOKTEST for FStokTest.
        f.run("UPDATE FORMLAR SET " + formlarSet + " WHERE FORMADI='FSTOKTEST'");
        open();
    }
    void trigger(const char* name) { form->action(name)->trigger(); }
    QLineEdit* editor(const char* field) { return form->findChild<QLineEdit*>(field); }
    int rows() { return f.value("SELECT COUNT(*) FROM STOKT").toInt(); }
    QString stored(int id, const char* column)
    {
        return f.value(QStringLiteral("SELECT %1 FROM STOKT WHERE STOKTID=%2").arg(column).arg(id)).toString();
    }
    grid::GridView* listView() { return form->listGrid()->view(); }
    // Matches either the header's UserRole text or the name of the dataset field at the same
    // index. It gives -1 when neither matches, which would make an invalid index.
    int column(const char* field)
    {
        const auto* model = form->listGrid()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == field
                || form->listDataSet().field(c)->name() == field)
                return c;
        return -1;
    }
    // Types into a list cell as a user does: the cell is chosen and typing starts its edit (F2 is
    // the form's own key for the record page); Enter ends it.
    void typeIntoCell(int row, const char* field, const QString& text)
    {
        listView()->setFocus();
        listView()->setCurrentIndex(listView()->model()->index(row, column(field)));
        // The first character starts the cell's editor. Where editing is not allowed no editor
        // opens and nothing below runs, which is what the cases expecting no write depend on.
        QTest::keyClicks(listView(), text.left(1));
        // The cell's editor opens on the view's viewport (the window need not be the active one).
        if (auto* line = listView()->viewport()->findChild<QLineEdit*>()) {
            line->setText(text);
            // commitData writes the editor's text through the model, and closeEditor ends the edit
            // as Enter would.
            emit listView()->itemDelegate()->commitData(line);
            emit listView()->itemDelegate()->closeEditor(line);
        }
    }

    StdFormUiFixture f;
    std::unique_ptr<StockForm> form;
};

// --- "Zorunlu Alanları Seç"

struct LevelCase {
    int level;
    bool chooses;
};

class MandatoryFieldChoice : public Commands, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MandatoryFieldChoice, NeedsLevelFiveAndKeepsTheTickedFieldsInTheFormsRow)
{
    loginState().UserLevel = GetParam().level;
    ModalScript script;
    // The handler ticks KODU and presses BtnOK. Below level 5 the refusal message comes instead,
    // so the handler never runs and the script stays unfinished.
    script.then<TFLCSecim>([](TFLCSecim* w) {
        auto* list = w->findChild<QListWidget*>("lcSecim");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == "KODU")
                list->item(i)->setCheckState(Qt::Checked);
        click(w, "BtnOK");
    });
    script.start();
    trigger("AZorunlu");
    if (!GetParam().chooses) {
        EXPECT_EQ(f.s.dialogs.texts(), QStringList{"Yetki Seviyesi 5 ten küçük olduğu için yapılamaz."});
        EXPECT_FALSE(script.finished());
        EXPECT_EQ(f.value("SELECT ZORUNLUALAN FROM FORMLAR WHERE FORMADI='FSTOKTEST'").toString(), "");
        return;
    }
    EXPECT_TRUE(script.finished());
    // The stored list is the ticked KODU plus ADI, which the form already held from its
    // ZorunluAlan "ADI,".
    EXPECT_EQ(f.value("SELECT ZORUNLUALAN FROM FORMLAR WHERE FORMADI='FSTOKTEST'").toString(), "KODU,ADI,");
    EXPECT_TRUE(form->listDataSet().fieldByName("KODU")->def().required);
    // The new choice holds at the next save: an empty code stops it.
    trigger("AEkle");
    editor("STOKTID")->setText("9");
    editor("ADI")->setText("Soda");
    trigger("AKaydet");
    EXPECT_EQ(rows(), 3);
}

INSTANTIATE_TEST_SUITE_P(StdForm, MandatoryFieldChoice,
                         ::testing::Values(LevelCase{0, false}, LevelCase{4, false}, LevelCase{5, true}, LevelCase{7, true}));

// --- editing in the list grid

struct ListEditingCase {
    const char* name;
    int lgiris;
    bool autoEdit;  // "Listeden Oto Edit" chosen
    int level;      // with rights checking on; 0: checking off
    bool edits;
};

class ListEditing : public Commands, public ::testing::WithParamInterface<ListEditingCase> {};

TEST_P(ListEditing, TypingInACellWritesOnlyWhereTheFormsRowOrTheUserAllowsIt)
{
    const ListEditingCase c = GetParam();
    if (c.level > 0) {
        loginState().UserLevel = c.level;
        // Rights checking is switched on only for a nonzero level; otherwise the service stays as
        // the fixture's reset left it.
        formServices().rightsCheckingOn = [] { return true; };
    }
    // LGIRIS goes through reopenWith because a setting of the form's row counts only from the next
    // open.
    reopenWith(QStringLiteral("LGIRIS=%1").arg(c.lgiris));
    if (c.autoEdit)
        trigger("AOtoEdit");
    // Rows follow STOKTID, so row 1 is STOKTID 2, whose ADI is Kahve until a write succeeds.
    typeIntoCell(1, "ADI", "Sahlep");
    EXPECT_EQ(stored(2, "ADI"), c.edits ? "Sahlep" : "Kahve") << c.name;
}

// Level 2 blocks both kinds of list editing and level 3 allows it. Names become test names with
// each character other than a letter turned into "_", so "LGIRIS, no update right" becomes
// "LGIRIS__no_update_right".
INSTANTIATE_TEST_SUITE_P(StdForm, ListEditing,
                         ::testing::Values(ListEditingCase{"off", 0, false, 0, false},
                                           ListEditingCase{"LGIRIS", 1, false, 0, true},
                                           ListEditingCase{"auto edit", 0, true, 0, true},
                                           ListEditingCase{"LGIRIS, no update right", 1, false, 2, false},
                                           ListEditingCase{"auto edit, no update right", 0, true, 2, false},
                                           ListEditingCase{"LGIRIS, update right", 1, false, 3, true}),
                         [](const auto& info) {
                             QString n = QString::fromUtf8(info.param.name);
                             return n.replace(QRegularExpression("[^A-Za-z]"), "_").toStdString();
                         });

TEST_F(Commands, EnterOnTheLastColumnOfAnInsertableListAppendsARow)
{
    reopenWith("LGIRIS=1");
    // logicalIndex of the header's last section finds the column shown last, even when the
    // sections have been moved.
    const int last = listView()->header()->logicalIndex(listView()->header()->count() - 1);
    listView()->setFocus();
    // Row 2 is the last of the three rows, so Return on its last column starts an insert and the
    // model grows to four rows.
    listView()->setCurrentIndex(listView()->model()->index(2, last));
    QTest::keyClick(listView(), Qt::Key_Return);
    EXPECT_EQ(form->listDataSet().state(), db::DataSetState::Insert);
    EXPECT_EQ(listView()->model()->rowCount(), 4);
}

// --- keys

TEST_F(Commands, CtrlDeleteNeitherDeletesNorAsks)
{
    // Sent to both the list view and the form, so neither handler may delete or ask.
    QTest::keyClick(listView(), Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(f.s.dialogs.texts().isEmpty());
}

TEST_F(Commands, EnterAndShiftEnterMoveBetweenTheRecordPagesControlsAndTheStatusBarNamesThem)
{
    // AYenile opens the record page. Return moves from KODU to ADI and Shift+Return moves back,
    // with lblFocused naming the focused field each time.
    trigger("AYenile");
    ASSERT_EQ(form->currentPage(), 1);
    editor("KODU")->setFocus();
    QTest::keyClick(editor("KODU"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor("ADI"));
    EXPECT_EQ(form->findChild<QLabel*>("lblFocused")->text(), "ADI");
    QTest::keyClick(editor("ADI"), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), editor("KODU"));
    EXPECT_EQ(form->findChild<QLabel*>("lblFocused")->text(), "KODU");
}

struct EnterCase {
    bool setting;
    int page;
};

class EnterInTheList : public Commands, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterInTheList, OpensTheSelectedRowOnlyWhenTheSessionSaysSo)
{
    FSDM->GridEnterIleYenile = GetParam().setting;
    listView()->setFocus();
    listView()->setCurrentIndex(listView()->model()->index(1, 0));
    // The row is both current and selected as a whole, so only the session's GridEnterIleYenile
    // decides whether Return opens it.
    listView()->selectionModel()->select(listView()->currentIndex(),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(listView(), Qt::Key_Return);
    EXPECT_EQ(form->currentPage(), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(StdForm, EnterInTheList, ::testing::Values(EnterCase{false, 0}, EnterCase{true, 1}));

TEST_F(Commands, CtrlShiftF12StartsTheExternalTool)
{
    int started = 0;
    // The service is replaced by a counter, so one key press must start the tool exactly once.
    stdFormServices().startExternalTool = [&] { ++started; };
    QTest::keyClick(form.get(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(started, 1);
}

// A lookup box a descendant lays out on the record page.
class UnitLookupForm : public StockForm {
public:
    QComboBox* box = nullptr;

protected:
    void buildRecordEditors() override
    {
        // The base editors are built first; the box is then added to the same LC layout, bound to
        // KODU by its dataField property.
        StockForm::buildRecordEditors();
        box = new QComboBox(this);
        box->setObjectName("cbKODU");
        box->setProperty("dataField", "KODU");
        box->addItem("K2", "K2");
        LC->addRow("Kod", box);
    }
};

TEST(LookupBox, DeleteClearsTheFieldItEdits)
{
    ensureWidgetApplication();
    StdFormUiFixture f;
    UnitLookupForm form;
    form.show();
    // Record 2 is STOKTID 2, whose KODU K2 is the box's one item. Delete makes the field null,
    // empties the box's index to -1, and the save stores NULL.
    form.listDataSet().setRecNo(2);
    form.action("AYenile")->trigger();
    ASSERT_NE(form.box, nullptr);
    QTest::keyClick(form.box, Qt::Key_Delete);
    EXPECT_TRUE(form.listDataSet().fieldByName("KODU")->isNull());
    EXPECT_EQ(form.box->currentIndex(), -1);
    form.action("AKaydet")->trigger();
    EXPECT_TRUE(f.value("SELECT KODU FROM STOKT WHERE STOKTID=2").isNull());
}

// --- the SQL box, the documents folder, the working parameters

TEST_F(Commands, TheSqlBoxNamesTheRecordGridsStateWhenTheFormHasOne)
{
    TDDSet lines;
    lines.setObjectName("tLines");
    lines.eTableName = "STOKT";
    form.reset();
    form = std::make_unique<StockForm>();
    // The lines set lives in the test body, while the form outlives it as a fixture member, so the
    // form is unhooked with SettRec(nullptr) before the set goes out of scope.
    form->SettRec(&lines);
    form->show();
    trigger("AShowSQL");
    const QStringList shown = f.s.dialogs.texts().value(0).split('\n');
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[1], "Detay : (Kapalı) ");
    EXPECT_TRUE(shown[2].startsWith("Record : (Kapalı) "));
    EXPECT_TRUE(shown[3].startsWith("DB: "));
    EXPECT_EQ(shown[4], "FormName FStokTest");
    form->SettRec(nullptr);
}

struct DocumentsCase {
    const char* oneFolder;
    const char* folderSetting;
    QString folder;  // relative to the program folder; absolute when it starts with "/"
    QString fileFilter;
};

class Documents : public Commands, public ::testing::WithParamInterface<DocumentsCase> {};

TEST_P(Documents, OpenInTheRowsFolderOrInTheOneConfiguredFolder)
{
    // A program folder given with --folder has no trailing separator.
    Environment env = Environment::current();
    // Trailing separators are stripped, so building the folder must add its own separator before
    // "BELGELER".
    while (env.programFolder.endsWith('/'))
        env.programFolder.chop(1);
    const ScopedEnvironment scope(env);
    // Each setting is written and the config cache cleared, so the form reads the new values when
    // the command runs.
    WriteConfig("Belgeler", "Belgeler Sabit Bir Klasorde Kullaniliyor", GetParam().oneFolder);
    if (*GetParam().folderSetting)
        WriteConfig("Belgeler", "Belgeler Klasoru", GetParam().folderSetting);
    ConfigCacheClear();
    QString folder, filter;
    stdFormServices().openDocuments = [&](const QString& fo, const QString& fi) {
        folder = fo;
        filter = fi;
    };
    form->FBelgeBelgeNo = "B-17";
    form->listDataSet().setRecNo(2);
    trigger("ABelgeler");
    // Example: with oneFolder "0", row 2 of FStokTest gives "BELGELER/FStokTest/2/" under the
    // program folder and no filter. With "1" the folder is shared and the filter is the form's
    // document number plus "*", "B-17*".
    const QString expected = GetParam().folder.startsWith('/') ? GetParam().folder
                                                                : QDir(env.programFolder).filePath(GetParam().folder);
    EXPECT_EQ(folder, expected);
    EXPECT_EQ(filter, GetParam().fileFilter);
}

INSTANTIATE_TEST_SUITE_P(StdForm, Documents,
                         ::testing::Values(DocumentsCase{"0", "", "BELGELER/FStokTest/2/", ""},
                                           DocumentsCase{"1", "", "BELGELER/", "B-17*"},
                                           DocumentsCase{"1", "/srv/belgeler/", "/srv/belgeler/", "B-17*"}));

TEST_F(Commands, WorkingParametersChangedInTheirEditorCountAtOnce)
{
    // The password check is replaced by a stub that accepts, and the queued empty string answers
    // the password prompt.
    formServices().askSystemPassword = [] { return true; };
    EXPECT_EQ(ConfigValue("Stok Test", "Kolon", "eski"), "eski");
    stdFormServices().openConfigEditor = [&](const QString&) { WriteConfig("Stok Test", "Kolon", "yeni"); };
    f.s.dialogs.answers << QString();  // the (empty) system password
    trigger("btnFormCalismaParametreleri");
    // No ConfigCacheClear comes between the editor and this read, so the command itself makes the
    // new value visible.
    EXPECT_EQ(ConfigValue("Stok Test", "Kolon", "eski"), "yeni");
}

TEST(InstanceColour, ASecondCopyOfTheProgramColoursItsBarsWhenTheSettingIsOn)
{
    ensureWidgetApplication();
    StdFormUiFixture f;
    // Taking a slot must yield 0 here; the coloured form below is then built while this slot is
    // held.
    InstanceSlots firstCopy(QDir::tempPath() + "/novarta-instances", QCoreApplication::applicationName());
    ASSERT_EQ(firstCopy.take(), 0);
    StockForm plain;
    plain.show();
    // The caption's usual style is read before the setting is written, so the later form's style
    // can be compared with it.
    const QString usual = plain.findChild<QLabel*>("mnuFormCaption")->styleSheet();
    WriteConfig("Genel", "Ayni Anda Acilan Programlarda Renk Ayrimi Kullaniliyor", "1");
    ConfigCacheClear();
    StockForm coloured;
    coloured.show();
    EXPECT_NE(coloured.findChild<QLabel*>("mnuFormCaption")->styleSheet(), usual);
    EXPECT_TRUE(coloured.findChild<QLabel*>("mnuFormCaption")->styleSheet().contains("#7a2e2e"));
}

// --- the detail page

class DetailForm : public StockForm {
public:
    // Details come from STOKH joined on STOKTID on both sides, so stock row 1 has two detail rows
    // and row 2 has one.
    DetailForm()
    {
        DETAYTABLO = "STOKH";
        DETAYKEY = "STOKTID";
        MASTERKEY = "STOKTID";
    }
};

class DetailPage : public ::testing::Test {
protected:
    DetailPage()
    {
        ensureWidgetApplication();
        f.run("CREATE TABLE STOKH (STOKHID INT PRIMARY KEY, STOKTID INT, MIKTAR FLOAT)");
        f.run("INSERT INTO STOKH VALUES (1, 1, 5), (2, 1, 3), (3, 2, 8)");
    }
    void open(int firstPage)
    {
        form = std::make_unique<DetailForm>();
        // AP is set before show, so it decides the page the form opens on.
        form->AP = firstPage;
        form->show();
    }
    StdFormUiFixture f;
    std::unique_ptr<DetailForm> form;
};

TEST_F(DetailPage, BackReturnsToTheListOrEndsAFormOpenedOnTheDetails)
{
    WriteConfig("Sistem", "Formlar Kapata Bastıgında Hafizada Kalsın", "1");
    ConfigCacheClear();
    open(0);
    form->action("ADetay")->trigger();
    ASSERT_EQ(form->currentPage(), 2);
    EXPECT_EQ(form->detailDataSet().recordCount(), 2);
    // The row is added straight to the database, and ADYenile rereads the details up to three.
    f.run("INSERT INTO STOKH VALUES (4, 1, 1)");
    form->action("ADYenile")->trigger();
    EXPECT_EQ(form->detailDataSet().recordCount(), 3);
    // A form opened on its list goes back to the list and stays visible.
    form->action("ADgeri")->trigger();
    EXPECT_EQ(form->currentPage(), 0);
    EXPECT_TRUE(form->isVisible());

    open(2);
    ASSERT_EQ(form->currentPage(), 2);
    // The form opened on page 2 closes at once with Escape, with no question asked.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible()) << "a form opened on its details has no list to go back to";
    EXPECT_TRUE(f.s.dialogs.texts().isEmpty()) << f.s.dialogs.texts().join('\n').toStdString();
}

// --- items other programs of the suite fill in

TEST_F(Commands, ItemsWithoutAnActionHereStandDisabledAndTheirKeysDoNothing)
{
    // Each of these actions exists but is disabled.
    for (const char* name : {"btnKaydetYeni", "btnFormKapat", "btnKonfigurasyon", "btnKodEkle", "AMenuOlustur", "AEnglish",
                             "ATurkish", "AGerman", "ARussian"}) {
        ASSERT_NE(form->action(name), nullptr) << name;
        EXPECT_FALSE(form->action(name)->isEnabled()) << name;
    }
    trigger("AYenile");
    editor("ADI")->setFocus();
    // Ctrl+K and Ctrl+F4 on an editor leave the record page, the form and the rows as they were.
    QTest::keyClick(editor("ADI"), Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(editor("ADI"), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(form->currentPage(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(rows(), 3);
}

}  // namespace
