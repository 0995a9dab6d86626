// Opening forms by class name: reuse in tabbed mode, the modes of the standard list, modal
// showings, rights refusals, the login's admission, selection, and a row not lost by a reopening.
#include "OpeningFixture.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "forms/stdform/SelectedRecord.h"
#include "forms/ui/opening/FormTabStrip.h"
#include "session/SessionSettings.h"
#include "users/LoginState.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QAction>
#include <gtest/gtest.h>

namespace {

// Tabbed mode is the fixture's default, so the second opening must find the first instance rather
// than build another.
TEST(FormOpening, OpeningTwiceInTabbedModeKeepsOneWindowAndOneTabAndReopensOnTheNewFilter)
{
    OpeningFixture f;
    QPointer<TFUrunler> first, second;
    // After the reference, these tests pass the mode (0 list, 1 one record, -1 new record), the
    // filter, a modal flag and the opener.
    OpenForm("TFUrunler", first, 0, "GRUP=1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objectName(), "FURUNLER");
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->OrgEFilter, "GRUP=1");
    EXPECT_EQ(first->list().eFilter, "GRUP=1");

    OpenForm("TFUrunler", second, 0, "GRUP=2");
    EXPECT_EQ(second.data(), first.data());
    ASSERT_NE(formTabStrip(), nullptr);
    EXPECT_EQ(formTabStrip()->count(), 1);
    EXPECT_EQ(formTabStrip()->tabText(0), kUrunlerCaption);
    // GRUP=2 matches only KOD 3, so one row named Ayran shows the reused list was reopened on the
    // new filter.
    TDDSet& list = first->list();
    EXPECT_EQ(list.eFilter, "GRUP=2");
    ASSERT_TRUE(list.isActive());
    EXPECT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.fieldByName("ADI")->value().toString(), "Ayran");
}

TEST(FormOpening, EveryOpeningRebuildsTheBranchCondition)
{
    OpeningFixture f;
    // Branch id 3 is expected as 03 in the condition; clearing it must give 1=1 on the next
    // opening even though no new form is made.
    loginState().SessionSubeID = "3";
    QPointer<TFDeneme> form;
    OpenForm("TFDeneme", form);
    EXPECT_EQ(loginState().SubeFilterSQL, " (SUBEID=03 OR SUBEID IS NULL OR SUBEID=0) ");
    loginState().SessionSubeID.clear();
    OpenForm("TFDeneme", form);  // the open instance comes forward
    EXPECT_EQ(loginState().SubeFilterSQL, " 1=1 ");
}

TEST(FormOpening, OneRecordModePutsTheFoundRowInEditState)
{
    OpeningFixture f;
    QPointer<TFUrunler> form;
    // KOD=2 is Kahve, the fixture's second row.
    OpenForm("TFUrunler", form, 1, "KOD=2");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->AP, 1);
    EXPECT_EQ(form->list().state(), db::DataSetState::Edit);
    EXPECT_EQ(form->list().fieldByName("ADI")->value().toString(), "Kahve");
}

struct NotFoundCase {
    const char* name;
    bool tabbed;
};

class OneRecordNotFound : public ::testing::TestWithParam<NotFoundCase> {};

// The user reads the form's caption; the list's SQL goes to the error log only.
TEST_P(OneRecordNotFound, WarnsWithTheCaptionLogsTheSqlAndDoesNotShowTheForm)
{
    // User level 4 grants every right, so only the missing row can stop the opening.
    OpeningFixture f(4, GetParam().tabbed);
    QPointer<TFUrunler> form;
    OpenForm("TFUrunler", form, 1, "KOD=999");
    EXPECT_EQ(f.s.dialogs.textsOf(MessageKind::Warning), QStringList{"Aradığınız kayıt bulunmadı ! (Ürün Listesi)"});
    for (const QString& text : f.userTexts())
        EXPECT_FALSE(text.contains("SELECT")) << text.toStdString();
    // The log sits in the environment's Errors folder; finding the filter text there shows the
    // list's SQL went to the log.
    QFile log(QDir(f.s.env.path("Errors")).filePath("ErrorLog.Txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("KOD=999"));
    // With tabbed mode off the form is freed, so the QPointer is null and no instance is found
    // under FURUNLER.
    if (GetParam().tabbed) {
        ASSERT_TRUE(form);  // stays created and hidden for the next opening
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(formTabStrip()->count(), 0);
    } else {
        EXPECT_FALSE(form);
        EXPECT_EQ(openFormInstance("FURUNLER"), nullptr);
    }
}

// The third argument names each instantiation from its case's name field.
INSTANTIATE_TEST_SUITE_P(FormOpening, OneRecordNotFound,
                         ::testing::Values(NotFoundCase{"Tabbed", true}, NotFoundCase{"Modal", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormOpening, AFormKeptHiddenAfterANotFoundRecordGetsItsTabWhenItIsShown)
{
    OpeningFixture f;
    QPointer<TFUrunler> form;
    // This opening finds nothing and leaves the form hidden; the next one, on KOD=3, must show
    // that same instance and only then add its tab.
    OpenForm("TFUrunler", form, 1, "KOD=999");
    ASSERT_TRUE(form);
    OpenForm("TFUrunler", form, 1, "KOD=3");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->list().state(), db::DataSetState::Edit);
    EXPECT_EQ(form->list().fieldByName("ADI")->value().toString(), "Ayran");
    ASSERT_EQ(formTabStrip()->count(), 1);
    EXPECT_EQ(formTabStrip()->formAt(0), form.data());
}

TEST(FormOpening, NewRecordModeOpensAnEmptyListWithARowBeingInserted)
{
    OpeningFixture f;
    QPointer<TFUrunler> form;
    // Mode -1 is expected to reopen the list on 1=0, so the list holds no rows while one is being
    // inserted.
    OpenForm("TFUrunler", form, -1);
    ASSERT_TRUE(form);
    TDDSet& list = form->list();
    EXPECT_EQ(list.eFilter, "1=0");
    EXPECT_EQ(list.state(), db::DataSetState::Insert);
    EXPECT_EQ(list.recordCount(), 0);  // the row being inserted is not one of the list's yet
    EXPECT_EQ(form->AP, 1);
}

TEST(FormOpening, WithTabbedModeOffEveryFormIsModalFreedAfterwardsAndNoStripIsMade)
{
    OpeningFixture f(4, false);
    QPointer<TFUrunler> form;
    bool modalWasOurs = false;
    bool flaggedModal = false;
    // Without tabbed mode the opening runs as a modal window, so OpenForm returns only after this
    // step closes it; the pointer is read here because the form is freed afterwards.
    whenModal([&](QWidget* modal) {
        modalWasOurs = modal == form.data();
        flaggedModal = form && form->Modal;
        modal->close();
    });
    OpenForm("TFUrunler", form, 0, "GRUP=1");
    EXPECT_TRUE(modalWasOurs);
    EXPECT_TRUE(flaggedModal);
    EXPECT_FALSE(form);
    EXPECT_EQ(formTabStrip(), nullptr);
    // Neither the strip accessor nor a child named PCForms may exist when tabbed mode is off.
    EXPECT_EQ(f.main->findChild<QTabBar*>("PCForms"), nullptr);
}

// The four opening services the refusal cases go through.
enum class Service { Open, OpenModal, ShowModal, Selection };

struct RefusalCase {
    const char* name;
    Service service;
    const char* className;
    // The exact information text; the ShowModal and Selection cases expect the fixed words without
    // Turkish letters, while the form's caption keeps its own.
    QString expected;
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// A refused form is freed before its message appears.
TEST_P(Refusal, FreesTheFormBeforeTheMessage)
{
    // User level 0 with no USERD row grants no right, so every case is refused.
    OpeningFixture f(0);
    int messagesWhenFreed = -1;
    bool created = false;
    // The callback sees each created form (a null is skipped) and records the transcript length
    // when it is destroyed; zero there means the form went before any message.
    FormReference reference{[&](QWidget* form) {
        if (!form)
            return;
        created = true;
        QObject::connect(form, &QObject::destroyed, [&] { messagesWhenFreed = int(f.s.dialogs.transcript.size()); });
    }};
    int result = -1;
    switch (GetParam().service) {
    case Service::Open: OpenForm(GetParam().className, reference); break;
    // A one-record modal opening on KOD=1 must be refused just like the list opening.
    case Service::OpenModal: OpenForm(GetParam().className, reference, 1, "KOD=1", true); break;
    case Service::ShowModal: result = ShowFormModal(GetParam().className, reference, 1); break;
    case Service::Selection: result = OpenFormForSelection(GetParam().className, reference); break;
    }
    EXPECT_TRUE(created);
    EXPECT_EQ(messagesWhenFreed, 0);
    EXPECT_EQ(f.s.dialogs.textsOf(MessageKind::Information), QStringList{GetParam().expected});
    // Only the services that return a result are checked for 0, the code of a refused showing.
    if (GetParam().service == Service::ShowModal || GetParam().service == Service::Selection) {
        EXPECT_EQ(result, 0);
    }
    // The strip may not exist at all; a refused form must leave no tab either way.
    EXPECT_EQ(formTabStrip() ? formTabStrip()->count() : 0, 0);
}

INSTANTIATE_TEST_SUITE_P(
    FormOpening, Refusal,
    ::testing::Values(
        RefusalCase{"OpenList", Service::Open, "TFUrunler", "G1 Kodlu Grup veya Kullanıcının Ürün Listesi Formunu Açma Yetkisi Yok"},
        RefusalCase{"OpenRecordModal", Service::OpenModal, "TFUrunler",
                    "G1 Kodlu Grup veya Kullanıcının Ürün Listesi Formunu Açma Yetkisi Yok"},
        RefusalCase{"OpenOtherForm", Service::Open, "TFDeneme",
                    "G1 Kodlu Grup veya Kullanıcının Deneme Penceresi Formunu Açma Yetkisi Yok"},
        RefusalCase{"ShowModalWithoutTurkishLetters", Service::ShowModal, "TFDeneme",
                    "G1 Kodlu Grup veya Kullanicinin Deneme Penceresi Formunu Acma Yetkisi Yok"},
        RefusalCase{"SelectionWithoutTurkishLetters", Service::Selection, "TFUrunler",
                    "G1 Kodlu Grup veya Kullanicinin Ürün Listesi Formunu Acma Yetkisi Yok"},
        RefusalCase{"SimpleDialog", Service::Open, "TFBasit",
                    "G1 Kodlu Grup veya Kullanıcının Basit Pencere Formunu Açma Yetkisi Yok"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormOpening, TheConfiguredRefusalTextReplacesTheStandardOne)
{
    OpeningFixture f(0);
    // With this set, the refusal shows this text as it stands instead of the group-and-caption
    // message.
    sessionSettings().NoRightMessage = "Bu pencereye giremezsiniz";
    QPointer<TFDeneme> form;
    OpenForm("TFDeneme", form);
    EXPECT_EQ(f.s.dialogs.textsOf(MessageKind::Information), QStringList{"Bu pencereye giremezsiniz"});
    EXPECT_FALSE(form);
}

TEST(FormOpening, OnlyTheRightTheModeNeedsIsAsked)
{
    // At level 0 USERD rows decide; the row below matches group G1 and the form by its caption,
    // Ürün Listesi, giving the list right only.
    OpeningFixture f(0);
    // List right alone: the list opens, one record does not.
    f.s.db().execute("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC) VALUES ('G1','Ürün Listesi',1,0,0,0,0)");
    QPointer<TFUrunler> form;
    OpenForm("TFUrunler", form, 0);
    EXPECT_TRUE(form);
    // Freed by hand so the next opening creates a new form instead of reusing this one.
    delete form.data();
    OpenForm("TFUrunler", form, 1, "KOD=1");
    EXPECT_FALSE(form);
    // Exactly one refusal message: the record opening was refused, the list opening was not.
    EXPECT_EQ(f.s.dialogs.textsOf(MessageKind::Information).size(), 1);
}

TEST(FormOpening, ShowFormModalAdmitsTheLoginWithoutRights)
{
    OpeningFixture f(0);
    QPointer<TFLoginStandIn> login;
    // The dialog ends with 7, which no standard button gives, so the return shows ShowFormModal
    // passes on the dialog's own result.
    whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->done(7); });
    EXPECT_EQ(ShowFormModal("TFLoginStandIn", login, 0), 7);
    // The shown form is freed once its loop ends, and admitting it raised no message.
    EXPECT_FALSE(login);
    EXPECT_TRUE(f.userTexts().isEmpty());
}

TEST(FormOpening, ShowFormModalStartsOnThePageAndFlagsTheListModal)
{
    OpeningFixture f;
    int page = -1;
    bool modalFlag = false;
    QPointer<TFUrunler> form;
    whenModal([&](QWidget* modal) {
        auto* list = qobject_cast<TFUrunler*>(modal);
        page = list->AP;
        modalFlag = list->Modal;
        list->done(QDialog::Accepted);
    });
    // The main window is passed as the opener; the expected result is the code given to done().
    EXPECT_EQ(ShowFormModal("TFUrunler", form, 1, f.main.get()), int(QDialog::Accepted));
    EXPECT_EQ(page, 1);
    EXPECT_TRUE(modalFlag);
    EXPECT_FALSE(form);
}

// closeWith is the code the dialog ends with, expected the value OpenFormForSelection must return.
struct SelectionCase {
    const char* name;
    bool chosen;
    int closeWith;
    int expected;
};

class Selection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, ReturnsNinetyNineOnlyWhenARecordWasChosen)
{
    OpeningFixture f;
    // A stale key is set first to show the opening clears it whatever the outcome.
    formHandOver().SelectedRecordKey = "eski";
    QString filterAtShow;
    bool selectionMode = false;
    QPointer<TFUrunler> form;
    whenModal([&](QWidget* modal) {
        auto* list = qobject_cast<TFUrunler*>(modal);
        filterAtShow = list->list().eFilter;
        // Selection mode is expected to set SecModu and Modal and to leave AP at 0.
        selectionMode = list->SecModu && list->Modal && list->AP == 0;
        list->Secildi = GetParam().chosen;
        list->done(GetParam().closeWith);
    });
    EXPECT_EQ(OpenFormForSelection("TFUrunler", form), GetParam().expected);
    // With no filter given the list is expected to show " 1=1 ", spaces included.
    EXPECT_EQ(filterAtShow, " 1=1 ");
    EXPECT_TRUE(selectionMode);
    EXPECT_TRUE(formHandOver().SelectedRecordKey.isEmpty());
    EXPECT_FALSE(form);
}

// Chosen and accepted gives 99; without a choice the dialog's code, 1 for Accepted or 0 for
// Rejected, comes back unchanged.
INSTANTIATE_TEST_SUITE_P(FormOpening, Selection,
                         ::testing::Values(SelectionCase{"Chosen", true, QDialog::Accepted, 99},
                                           SelectionCase{"ClosedWithOk", false, QDialog::Accepted, QDialog::Accepted},
                                           SelectionCase{"Cancelled", false, QDialog::Rejected, QDialog::Rejected}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormOpening, SelectionAddsTheFilterToTheListsOwn)
{
    OpeningFixture f;
    QString filterAtShow;
    QPointer<TFUrunler> form;
    whenModal([&](QWidget* modal) {
        filterAtShow = qobject_cast<TFUrunler*>(modal)->list().eFilter;
        modal->close();
    });
    // The list's own filter is empty here, so the combined filter is GRUP=2 alone.
    OpenFormForSelection("TFUrunler", form, "GRUP=2");
    EXPECT_EQ(filterAtShow, "GRUP=2");
}

struct UnsavedCase {
    const char* name;
    bool save;
};

class UnsavedRow : public ::testing::TestWithParam<UnsavedCase> {};

// A modal opening of a form open in tabbed mode used to free it with its unsaved row.
TEST_P(UnsavedRow, IsSavedOrKeptBeforeAModalOpeningFreesItsForm)
{
    OpeningFixture f;
    QPointer<TFUrunler> open;
    OpenForm("TFUrunler", open, 1, "KOD=1");
    ASSERT_TRUE(open);
    open->list().fieldByName("ADI")->setValue("Demli Çay");
    // The queued answer replies to the save question the modal opening asks.
    f.s.dialogs.answers.enqueue(GetParam().save);
    bool newFormShown = false;
    // Only the save path lets the modal form open, so only it needs a step that closes it.
    if (GetParam().save)
        whenModal([&](QWidget* modal) {
            newFormShown = modal != nullptr;
            modal->close();
        });
    QPointer<TFUrunler> modal;
    // A modal opening while the same class is open in a tab: on saving the tabbed instance ends
    // freed, on keeping the modal one is never made.
    OpenForm("TFUrunler", modal, 0, QString(), true);
    EXPECT_EQ(f.s.dialogs.texts().first(), "Yaptığınız değişiklik kaydedilecektir emin misiniz?");
    if (GetParam().save) {
        EXPECT_EQ(f.value("SELECT ADI FROM URUNLER WHERE KOD=1").toString(), "Demli Çay");
        EXPECT_TRUE(newFormShown);
        EXPECT_FALSE(open);
    } else {
        ASSERT_TRUE(open);
        EXPECT_EQ(open->list().state(), db::DataSetState::Edit);
        EXPECT_EQ(open->list().fieldByName("ADI")->value().toString(), "Demli Çay");
        EXPECT_EQ(f.value("SELECT ADI FROM URUNLER WHERE KOD=1").toString(), "Çay");
        EXPECT_FALSE(modal);
    }
}

INSTANTIATE_TEST_SUITE_P(FormOpening, UnsavedRow, ::testing::Values(UnsavedCase{"Saved", true}, UnsavedCase{"Kept", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormOpening, ARefilteringReopeningAsksBeforeDroppingAnUnsavedRow)
{
    OpeningFixture f;
    QPointer<TFUrunler> form;
    OpenForm("TFUrunler", form, 1, "KOD=1");
    form->list().fieldByName("ADI")->setValue("Demli Çay");
    // False keeps the edit, so the form stays in Edit with the typed name.
    f.s.dialogs.answers.enqueue(false);
    OpenForm("TFUrunler", form, 0, "GRUP=2");
    EXPECT_EQ(form->list().state(), db::DataSetState::Edit);
    EXPECT_EQ(form->list().fieldByName("ADI")->value().toString(), "Demli Çay");
    // True saves KOD 1 before reopening on GRUP=2, which leaves only Ayran.
    f.s.dialogs.answers.enqueue(true);
    OpenForm("TFUrunler", form, 0, "GRUP=2");
    EXPECT_EQ(f.value("SELECT ADI FROM URUNLER WHERE KOD=1").toString(), "Demli Çay");
    EXPECT_EQ(form->list().recordCount(), 1);
}

// Opened for one record's history, then from the menu: the list and every later "Filitrele" keep to
// the latest opening's filter.
TEST(FormOpening, AReusedListKeepsToItsLatestOpeningsFilter)
{
    OpeningFixture f;
    QPointer<TFUrunler> form;
    // KOD=3 narrows the list to one row; the empty filter of the next opening must widen it to all
    // three.
    OpenForm("TFUrunler", form, 0, "KOD=3");
    ASSERT_EQ(form->list().recordCount(), 1);
    OpenForm("TFUrunler", form, 0, QString());
    EXPECT_EQ(form->list().recordCount(), 3);
    // Filtering again must use the latest, empty filter rather than KOD=3.
    form->action("AFilitre")->trigger();
    EXPECT_EQ(form->list().recordCount(), 3);
    EXPECT_EQ(form->OrgEFilter, QString());
}

// Text typed on the record page counts as unsaved when the services reopen the list.
TEST(FormOpening, TypedInputIsAskedAboutBeforeAReopening)
{
    OpeningFixture f;
    QPointer<TFUrunler> form;
    OpenForm("TFUrunler", form, 1, "KOD=1");
    auto* name = form->findChild<QLineEdit*>("ADI");
    ASSERT_NE(name, nullptr);
    name->selectAll();
    // Typed through the editor rather than set on the field, so the change enters only through the
    // widget.
    QTest::keyClicks(name, "Demli Cay");
    f.s.dialogs.answers.enqueue(true);
    OpenForm("TFUrunler", form, 0, "GRUP=1");
    EXPECT_EQ(f.s.dialogs.texts().value(0), "Yaptığınız değişiklik kaydedilecektir emin misiniz?");
    EXPECT_EQ(f.value("SELECT ADI FROM URUNLER WHERE KOD=1").toString(), "Demli Cay");
}

TEST(FormOpening, TheOpenerAndTheFilterReachTheForm)
{
    OpeningFixture f;
    QPointer<TFBasit> simple;
    // Opened non-modal with the main window as opener; TFBasit keeps them as FCSRFilitre and
    // FCSRSender.
    OpenForm("TFBasit", simple, 0, "X=1", false, f.main.get());
    ASSERT_TRUE(simple);
    EXPECT_EQ(simple->FCSRFilitre, "X=1");
    EXPECT_FALSE(simple->Modal);
    EXPECT_EQ(simple->FCSRSender.data(), f.main.get());
}

TEST(FormOpening, AnUnregisteredClassIsAnError)
{
    OpeningFixture f;
    QPointer<QWidget> form;
    // TFYok is never registered, so OpenForm is expected to throw AppError.
    EXPECT_THROW(OpenForm("TFYok", form), AppError);
}

}  // namespace
