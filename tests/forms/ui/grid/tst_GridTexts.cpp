// The grid's own texts follow the language the login chose: Turkish after a Turkish login, English
// after a foreign-language one, in the grids opened after it.

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "forms/ui/grid/DataSetGridSource.h"
#include "forms/ui/grid/GridTexts.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "forms/ui/grid/GroupByBox.h"
#include "forms/ui/grid/Summary.h"
#include "forms/ui/login/TFLogin2.h"
#include "session/ConfigStore.h"
#include "support/ModalScript.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace grid;

namespace {

// One language's case: the program language written to the configuration, and the texts the grid
// must show after a login in that language.
struct LanguageCase {
    // Used as the test's name suffix.
    const char* name;
    const char* programLanguage;  // the system's default program language, which the login applies
    const char* emptyText;
    const char* groupByHint;
    const char* filterSwitch;
    const char* sumCaption;
};

class GridTextsAfterLogin : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        // The system language is fixed to Turkish, so only the configured program language differs
        // between the cases.
        SystemLanguageName() = [] { return QStringLiteral("Turkish"); };
        clearLoginState();
        s.db().open();
        // The code and password written here are the ones the login window is given below.
        s.db().execute("INSERT INTO [USER] (KODU,ADI,SIFRESI,YETKISI,YGRUBU,POS) VALUES ('ALI','Ali','1234',3,0,1)");
    }
    void TearDown() override
    {
        clearLoginState();
        // Turkish texts are restored for the tests that follow.
        setTurkishGridTexts(true);
    }

    // The user logs in through the real login window.
    bool logIn()
    {
        ModalScript script;
        // The callback runs once the login window is open.
        script.then<TFLogin2>([](TFLogin2* w) {
            // The code field may hold a value already, so it is emptied before typing.
            w->EKodu->clear();
            QTest::keyClicks(w->EKodu, "ALI");
            w->ESifre->setFocus();
            QTest::keyClicks(w->ESifre, "1234");
            // The click is queued to the event loop so that it lands after the typed text; with
            // the button as context, it is dropped if the button is gone.
            QTimer::singleShot(0, w->BtnTamam, [w] { QTest::mouseClick(w->BtnTamam, Qt::LeftButton); });
        });
        script.start();
        // The test requires the login to succeed.
        return TFLogin2::run();
    }

    SessionFixture s{{}, true};
};

TEST_P(GridTextsAfterLogin, TheGridShowsTheTextsOfTheLoginsLanguage)
{
    const LanguageCase c = GetParam();
    WriteConfig("Sistem", "Varsayilan Program Dili", c.programLanguage);
    // The texts of the other language stand before the login: the login has to choose.
    setTurkishGridTexts(QByteArray(c.programLanguage) != "TR");
    ASSERT_TRUE(logIn()) << s.dialogs.texts().join(" | ").toStdString();

    TDDSet users;
    users.setConnection(&s.db());
    users.eTableName = "USER";
    // A filter that matches nothing leaves the grid empty, so it shows its empty text.
    users.eFilter = "1=0";
    users.open();
    DataSetGridSource source(&users);
    GridWidget grid(&source);
    grid.setGroupByBoxVisible(true);
    grid.setFilterBoxVisible(true);
    grid.resize(800, 400);
    grid.show();
    // The group-by box and the filter box are read only after the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    EXPECT_EQ(grid.view()->emptyText(), QString::fromUtf8(c.emptyText));
    const QList<QLabel*> labels = grid.groupByBox()->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.first()->text(), QString::fromUtf8(c.groupByHint));
    // The filter box is found by its object name, and its switch is the check box inside it.
    const QCheckBox* filterSwitch = grid.findChild<QWidget*>("FilterBox")->findChild<QCheckBox*>();
    ASSERT_NE(filterSwitch, nullptr);
    EXPECT_EQ(filterSwitch->toolTip(), QString::fromUtf8(c.filterSwitch));
    // The summary captions follow the same language setting.
    EXPECT_EQ(summaryCaption(SummaryKind::Sum), QString::fromUtf8(c.sumCaption));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, GridTextsAfterLogin,
    ::testing::Values(LanguageCase{"Turkish", "TR", "<Listelenecek Kayit Yok>",
                                   "Gruplamak istediğiniz kolonun başlığını buraya sürükleyiniz", "Filtre açık / kapalı", "Toplam"},
                      LanguageCase{"English", "EN", "<No data to display>", "Drag a column header here to group by that column",
                                   "Filter on / off", "Sum"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

}  // namespace
