// Translation of a window's widgets through the dictionary, and collection of its texts.
#include "localisation/LangDict.h"
#include "localisation/Language.h"
#include "platform/Translate.h"
#include "localisation/ui/TRadioGroup.h"
#include "localisation/ui/TranslateComponents.h"
#include "platform/SilentAbort.h"
#include "session/TFSDM.h"
#include "data/TNovartaDB.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// One form holding each kind of widget the translator handles, with Turkish captions that match
// the keys seeded in the fixture.
struct Window {
    QWidget form;
    QLabel* name = new QLabel("Adı", &form);
    QPushButton* save = new QPushButton("&Kaydet", &form);
    QPushButton* ok = new QPushButton("Tamam", &form);
    TRadioGroup* payment = new TRadioGroup(&form);
    QComboBox* answer = new QComboBox(&form);
    QLineEdit* customer = new QLineEdit(&form);
    QTabWidget* tabs = new QTabWidget(&form);
    // The grid and the label below have no parent until the layout of the first tab page adopts
    // them, so they are reached only through a page that is not current.
    QTableWidget* grid = new QTableWidget(0, 2);
    QLabel* onPage = new QLabel("Tutar");

    Window()
    {
        payment->setTitle("Ödeme");
        payment->setItems({"Nakit", "Kredi Kartı", "Çek"});
        answer->addItems({"Evet", "Hayır"});
        // Two trailing actions; their captions are looked up as one entry with index prefixes,
        // "0:SEC,1:TEMIZLE".
        customer->addAction(new QAction("Seç", customer), QLineEdit::TrailingPosition);
        customer->addAction(new QAction("Temizle", customer), QLineEdit::TrailingPosition);
        grid->setHorizontalHeaderLabels({"Tutar", "Tarih"});
        auto* page = new QWidget;
        new QVBoxLayout(page);
        page->layout()->addWidget(onPage);
        page->layout()->addWidget(grid);
        tabs->addTab(page, "Liste");
        tabs->addTab(new QWidget, "Kayıt");
        // The second tab is made current so the test can check that translating tab texts keeps
        // the current index.
        tabs->setCurrentIndex(1);
        save->setToolTip("Kaydeder");
    }
};

class Components : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Entries are put straight into the caption cache, so these texts need no LANGDICT rows.
        // List widgets use one key made of their normalised items joined by commas, and line-edit
        // actions prefix each caption with its index and a colon.
        ensureWidgetApplication();
        s.db().open();
        installDictionary();
        CaptionDict().clear();
        setSessionLanguage("EN");
        for (const auto& [key, text] : QVector<QPair<QString, QString>>{{"ADI", "Name"},
                                                                        {"KAYDET", "Save"},
                                                                        {"TAMAM", "Tamam"},
                                                                        {"ODEME", "Payment"},
                                                                        {"NAKIT,KREDI KARTI,CEK", "Cash,Credit card"},
                                                                        {"EVET,HAYIR", "Yes,No"},
                                                                        {"0:SEC,1:TEMIZLE", "0:Pick,1:Clear"},
                                                                        {"LISTE,KAYIT", "List,Record"},
                                                                        {"TUTAR", "Amount"}})
            CaptionDict().set(key, text);
    }
    void TearDown() override
    {
        setSessionLanguage("TR");
        installTranslator(nullptr);
        CaptionDict().clear();
    }
    // The TYPE 0 keys in LANGDICT, sorted; here that means only the texts that were missed and
    // inserted.
    QStringList dictionaryRows()
    {
        QStringList rows;
        for (const auto& r : s.session->DBSetup->query("SELECT TR FROM LANGDICT WHERE TYPE = 0 ORDER BY TR").rows)
            rows << r[0].toString();
        return rows;
    }
    SessionFixture s;
};

TEST_F(Components, ForeignSessionTranslatesEveryKind)
{
    Window w;
    TranslateComponents(&w.form);
    EXPECT_EQ(w.name->text(), "Name");
    EXPECT_EQ(w.save->text(), "Save");
    // A translation equal to its source is still applied and shows the same text.
    EXPECT_EQ(w.ok->text(), "Tamam");  // a translation equal to its source
    EXPECT_EQ(w.payment->title(), "Payment");
    // The translation has two pieces for three items, so the first two are replaced and "Çek"
    // stays.
    EXPECT_EQ(w.payment->items(), QStringList({"Cash", "Credit card", "Çek"}));  // fewer pieces than items
    EXPECT_EQ(w.answer->itemText(0), "Yes");
    EXPECT_EQ(w.answer->itemText(1), "No");
    EXPECT_EQ(w.customer->actions()[0]->text(), "Pick");
    EXPECT_EQ(w.customer->actions()[1]->text(), "Clear");
    EXPECT_EQ(w.tabs->tabText(0), "List");
    EXPECT_EQ(w.tabs->tabText(1), "Record");
    EXPECT_EQ(w.tabs->currentIndex(), 1);
    EXPECT_EQ(w.onPage->text(), "Amount");
    EXPECT_EQ(w.grid->horizontalHeaderItem(0)->text(), "Amount");
    // "Tarih" is the only missed text, so it is the only row inserted; tooltips are emptied in a
    // foreign session.
    EXPECT_EQ(w.grid->horizontalHeaderItem(1)->text(), "Tarih");  // missed: inserted, shown in Turkish
    EXPECT_TRUE(w.save->toolTip().isEmpty());
    EXPECT_EQ(dictionaryRows(), QStringList({"TARIH"}));
}

TEST_F(Components, ListTranslationEqualToSourceOrBlankChangesNothing)
{
    // A list translation identical to the source text, or made of blank pieces only, leaves every
    // item as it was.
    CaptionDict().set("EVET,HAYIR", "Evet,Hayır");
    CaptionDict().set("NAKIT,KREDI KARTI,CEK", " , ,");
    Window w;
    TranslateComponents(&w.form);
    EXPECT_EQ(w.answer->itemText(0), "Evet");
    EXPECT_EQ(w.payment->items(), QStringList({"Nakit", "Kredi Kartı", "Çek"}));
}

TEST_F(Components, EditButtonsListOfOneEmptyCaptionIsNotAnEntry)
{
    // A line edit whose single action has no caption gives no entry at all.
    QWidget form;
    auto* edit = new QLineEdit(&form);
    edit->addAction(new QAction(edit), QLineEdit::TrailingPosition);
    EXPECT_TRUE(ComponentTexts(&form).isEmpty());
}

TEST_F(Components, TurkishSessionChangesNothing)
{
    // In Turkish the accelerator caption and the tooltip stay, and no missed text is inserted.
    setSessionLanguage("TR");
    Window w;
    TranslateComponents(&w.form);
    EXPECT_EQ(w.save->text(), "&Kaydet");
    EXPECT_EQ(w.save->toolTip(), "Kaydeder");
    EXPECT_TRUE(dictionaryRows().isEmpty());
}

TEST_F(Components, CollectWordsAddsEveryTextOfAFreshInstance)
{
    // The factory registered under the class name is what CollectWords instantiates. The label's
    // key MUSTERI and the combo's joined key "BIR,IKI" must both become rows.
    registerFormClass("TFTest", [] {
        auto* form = new QWidget;
        new QLabel("Müşteri", form);
        auto* combo = new QComboBox(form);
        combo->addItems({"Bir", "İki"});
        return form;
    });
    CollectWords("TFTest");
    EXPECT_EQ(dictionaryRows(), QStringList({"BIR,IKI", "MUSTERI"}));
    EXPECT_EQ(s.dialogs.pleaseWaitTexts, QStringList{"TFTest is translated now..."});
    // Collecting in a Turkish session shows an error message and ends with SilentAbort.
    setSessionLanguage("TR");
    EXPECT_THROW(CollectWords("TFTest"), SilentAbort);
    EXPECT_EQ(s.dialogs.textsOf(MessageKind::Error), QStringList{"Lütfen Önce Bir Dil Seçiniz."});
}

// Each place a menu entry can sit in a window; the case builds the window and returns the entry.
struct MenuPlace {
    const char* name;
    // Builds the widgets under the given form and returns the action whose caption is "Kaydet".
    std::function<QAction*(QWidget* form)> build;
};

class MenuEntries : public Components, public ::testing::WithParamInterface<MenuPlace> {};

// For each place, the raw caption must appear among the collected texts and be translated in
// place.
TEST_P(MenuEntries, AreTranslatedAndCollected)
{
    // Owning the form lets every widget a case builds be deleted with it.
    auto form = std::make_unique<QWidget>();
    QAction* entry = GetParam().build(form.get());
    EXPECT_TRUE(ComponentTexts(form.get()).contains("Kaydet"));
    TranslateComponents(form.get());
    EXPECT_EQ(entry->text(), "Save");
}

INSTANTIATE_TEST_SUITE_P(
    Places, MenuEntries,
    ::testing::Values(
        MenuPlace{"menuBar", [](QWidget* form) { return (new QMenuBar(form))->addAction("Kaydet"); }},
        MenuPlace{"menuOfAMenuBar", [](QWidget* form) { return (new QMenuBar(form))->addMenu("Dosya")->addAction("Kaydet"); }},
        MenuPlace{"submenu",
                  [](QWidget* form) { return (new QMenuBar(form))->addMenu("Dosya")->addMenu("Diğer")->addAction("Kaydet"); }},
        MenuPlace{"contextMenuOfTheWindow",
                  [](QWidget* form) {
                      // With ActionsContextMenu, the form's own actions serve as its context menu.
                      form->setContextMenuPolicy(Qt::ActionsContextMenu);
                      auto* a = new QAction("Kaydet", form);
                      form->addAction(a);
                      return a;
                  }},
        MenuPlace{"contextMenuOfAControl",
                  [](QWidget* form) {
                      auto* list = new QTreeView(form);
                      list->setContextMenuPolicy(Qt::ActionsContextMenu);
                      auto* a = new QAction("Kaydet", list);
                      list->addAction(a);
                      return a;
                  }},
        MenuPlace{"popupMenuOfTheWindow", [](QWidget* form) { return (new QMenu(form))->addAction("Kaydet"); }},
        MenuPlace{"menuOfAPushButton",
                  [](QWidget* form) {
                      auto* button = new QPushButton("Ekle", form);
                      // The menu's parent is the button, so it is found through the button's menu
                      // rather than as a child popup of the form.
                      button->setMenu(new QMenu(button));
                      return button->menu()->addAction("Kaydet");
                  }},
        MenuPlace{"menuOfAToolButton",
                  [](QWidget* form) {
                      auto* button = new QToolButton(form);
                      button->setMenu(new QMenu(button));
                      return button->menu()->addAction("Kaydet");
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// One action is reachable three times: as a form action, through a menu-bar menu, and through a
// popup menu.
TEST_F(Components, AnEntryInSeveralMenusIsTranslatedOnce)
{
    QWidget form;
    form.setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* save = new QAction("Kaydet", &form);
    form.addAction(save);
    (new QMenuBar(&form))->addMenu("Dosya")->addAction(save);
    (new QMenu(&form))->addAction(save);
    TranslateComponents(&form);
    EXPECT_EQ(save->text(), "Save");
    EXPECT_FALSE(dictionaryRows().contains("SAVE"));  // a second pass would look "Save" up as Turkish
}

TEST_F(Components, MenusOfAnotherWindowAreNotThisWindows)
{
    // A popup parented to another widget does not belong to this form, so it is neither translated
    // nor collected.
    QWidget form;
    QWidget other;
    auto* foreign = (new QMenu(&other))->addAction("Kaydet");
    TranslateComponents(&form);
    EXPECT_EQ(foreign->text(), "Kaydet");
    EXPECT_FALSE(ComponentTexts(&form).contains("Kaydet"));
}

TEST_F(Components, MessageTextIsNeitherTranslatedNorCollected)
{
    QWidget form;
    auto* message = new QLabel("Kaydet", &form);
    // Marking the label as a message keeps it out of both collection and translation.
    markAsMessage(message);
    EXPECT_TRUE(ComponentTexts(&form).isEmpty());
    TranslateComponents(&form);
    EXPECT_EQ(message->text(), "Kaydet");
}

}  // namespace
