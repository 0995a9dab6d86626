// The design window: its one rights gate, "Kaydet" that follows the changes, "Sütun Başlığı" on the
// focused column, and the table wizard's window.
#include "../DesignFixture.h"

#include "data/db/Connection.h"
#include "forms/ui/grid/FooterBar.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridWidget.h"
#include "reporting/design/ReportDesignFrame.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/ui/TFReportingTableWizard.h"
#include "reporting/ui/TFReportingToolMain.h"
#include "reporting/ui/TfrmDesign.h"
#include "session/SessionState.h"
#include "session/SettingRead.h"
#include "forms/ui/print/PagePreviewDialog.h"
#include "support/ModalScript.h"
#include "support/WidgetApp.h"
#include "users/UsersConfig.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace reporting;

namespace {

// The statement every stored report in this file starts from; its four columns are the ones the
// grid and caption checks below look for.
const QString kSql = "SELECT TARIH, URUN, ADET, TUTAR FROM SATIS";

// One way into the design window: the user level, the operation password stored under the "FR
// Rapor Tasarım" key, what the user types at the prompt and whether the window should appear.
struct GateCase {
    const char* name;
    int level;
    const char* password;  // the operation password set, "" none
    // An invalid QVariant means no answer is queued for the prompt.
    QVariant typed;
    bool opens;
};

class DesignWindowGate : public ::testing::TestWithParam<GateCase> {};

// The script waits for the design window and rejects it at once, so DesignReport returns; shown
// records whether it got that far. When the window is refused, the call returns 0 and at least one
// dialog text was shown to the user.
TEST_P(DesignWindowGate, EveryWayInPassesTheOneCheck)
{
    ensureWidgetApplication();
    const GateCase& c = GetParam();
    DesignFixture f;
    auto report = f.storedReport("Satışlar", kSql);
    loginState().UserLevel = c.level;
    storeConfig(UsersSetting::OperationPassword, c.password, "FR Rapor Tasarım");
    if (c.typed.isValid())
        f.s.dialogs.answers.enqueue(c.typed);
    ModalScript script;
    bool shown = false;
    script.then<TFReportingToolMain>([&shown](TFReportingToolMain* w) {
        shown = true;
        w->reject();
    });
    // The script is armed before the call, so it can act on the window while DesignReport is still
    // waiting on it.
    script.start();
    const int result = TFReportingToolMain::DesignReport(report.get(), kLocalLibrary);
    EXPECT_EQ(shown, c.opens);
    if (!c.opens) {
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(f.s.dialogs.texts().isEmpty());
    }
}

// Level 4 is refused and level 5 opens when no password is set; at level 9 with password "77",
// typing "78" is refused and "77" opens.
INSTANTIATE_TEST_SUITE_P(Rights, DesignWindowGate,
                         ::testing::Values(GateCase{"LevelTooLow", 4, "", QVariant(), false},
                                           GateCase{"LevelAndNoPassword", 5, "", QVariant(), true},
                                           GateCase{"WrongPassword", 9, "77", QString("78"), false},
                                           GateCase{"RightPassword", 9, "77", QString("77"), true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Kaydet starts disabled on a freshly opened report. Clicking the ADET column puts its caption
// "Adet" in the box; each typed key goes straight to the column's caption in the design and
// enables Kaydet. Saving disables it again, and reading the grid design back from the library
// shows the new caption was stored.
TEST(DesignWindow, KaydetFollowsTheChangesAndTheCaptionBoxEditsTheFocusedColumn)
{
    ensureWidgetApplication();
    DesignFixture f;
    auto report = f.storedReport("Satışlar", kSql);
    std::unique_ptr<TFReportingToolMain> w(TFReportingToolMain::createDesignWindow(report.get(), kLocalLibrary));
    TfrmDesign* d = w->frmDesign;
    QAction* save = d->action("ASaveReport");
    ASSERT_NE(d->gridView(), nullptr);
    EXPECT_FALSE(save->isEnabled());
    d->clickColumn("ADET");
    EXPECT_EQ(w->txtColumnCaption->text(), "Adet");
    QTest::keyClicks(w->txtColumnCaption, " Sayisi");
    EXPECT_EQ(d->logic().design().find("ADET")->caption, "Adet Sayisi");
    EXPECT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_FALSE(save->isEnabled());
    GridDesign stored;
    stored.load(f.reload(*report)->GridDesignStream());
    EXPECT_EQ(stored.find("ADET")->caption, "Adet Sayisi");
    // Another statement: the box shows the caption of the column focused now.
    d->SqlEditor->setPlainText("SELECT URUN, TUTAR FROM SATIS");
    d->action("AExecuteQuery")->trigger();
    EXPECT_EQ(w->txtColumnCaption->text(), "Urun");
    // The default output is a change too.
    w->cbDefaultOutput->activated(3);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(report->DefaultReportType(), tnvrRTDynLaser);
}

// Portrait is set on the report's page design before the preview opens; the first page must then
// be taller than wide and carry both the report name and a cell value from the query.
TEST(DesignWindow, OnizleShowsTheGridOnTheReportsPageSettings)
{
    ensureWidgetApplication();
    DesignFixture f;
    auto report = f.storedReport("Satışlar", kSql);
    std::unique_ptr<TFReportingToolMain> w(TFReportingToolMain::createDesignWindow(report.get(), kLocalLibrary));
    TfrmDesign* d = w->frmDesign;
    d->logic().pageDesign().landscape = false;
    ModalScript script;
    QSizeF paper;
    QString text;
    script.then<print::PagePreviewDialog>([&](print::PagePreviewDialog* preview) {
        const print::Page first = preview->pages().page(0);
        paper = first.size;
        // The item texts are joined with '|' so a failing check prints everything on the page.
        for (const print::PageItem& item : first.items)
            text += item.text + u'|';
        preview->reject();
    });
    script.start();
    d->action("AShowGridPreview")->trigger();
    // Without this, paper and text would stay empty and the checks below would say nothing about
    // the preview.
    ASSERT_TRUE(script.finished());
    EXPECT_LT(paper.width(), paper.height());
    EXPECT_TRUE(text.contains("Satışlar")) << text.toStdString();
    EXPECT_TRUE(text.contains("Kahve")) << text.toStdString();
}

TEST(DesignWindow, TheFooterMenuOffersTheReportsKindsAndTicksTheCurrentOne)
{
    ensureWidgetApplication();
    DesignFixture f;
    auto report = f.storedReport("Satışlar", kSql);
    std::unique_ptr<TFReportingToolMain> w(TFReportingToolMain::createDesignWindow(report.get(), kLocalLibrary));
    // The window is shown so the footer cell has a place on screen for mapToGlobal and the popup.
    w->show();
    TfrmDesign* d = w->frmDesign;
    grid::FooterBar* footer = d->gridView()->footer();
    const int column = d->gridView()->model()->columnOfField("TUTAR");
    QWidget* cell = footer->cell(column);
    ASSERT_NE(cell, nullptr);
    // The timer is queued before the context-menu event, because the menu is looked up as the
    // active popup while that event is still being handled. Each non-separator action is recorded
    // with "*" when ticked, then the one with the caption is chosen with Return.
    const auto choose = [&](const QString& caption, QStringList* seen) {
        QTimer::singleShot(0, [caption, seen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* pick = nullptr;
            for (QAction* a : menu->actions()) {
                if (!a->isSeparator())
                    *seen << a->text() + (a->isChecked() ? "*" : "");
                if (a->text() == caption)
                    pick = a;
            }
            ASSERT_NE(pick, nullptr);
            menu->setActiveAction(pick);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), cell->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(cell, &event);
    };
    QStringList seen;
    choose("Ortalama", &seen);
    // All six kinds are offered in this order, and "Yok" is ticked because TUTAR has no summary
    // yet; choosing Ortalama sets it for TUTAR only and enables Kaydet.
    EXPECT_EQ(seen, QStringList({"Toplam", "En Az", "En Fazla", "Adet", "Ortalama", "Yok*"}));
    EXPECT_EQ(d->logic().summaryKind("TUTAR", SummaryFooter), SummaryAverage);
    EXPECT_EQ(d->logic().summaryKind("ADET", SummaryFooter), SummaryNone);
    EXPECT_TRUE(d->action("ASaveReport")->isEnabled());
    seen.clear();
    // Now Ortalama carries the tick; choosing Yok clears the kind, and the report's own summary
    // list follows and is empty.
    choose("Yok", &seen);
    EXPECT_TRUE(seen.contains("Ortalama*"));
    EXPECT_EQ(d->logic().summaryKind("TUTAR", SummaryFooter), SummaryNone);
    EXPECT_TRUE(report->SummaryItems.isEmpty());
}

TEST(DesignWindow, AStatementThatWritesIsNotRun)
{
    ensureWidgetApplication();
    DesignFixture f;
    auto report = f.storedReport("Satışlar", kSql);
    std::unique_ptr<TFReportingToolMain> w(TFReportingToolMain::createDesignWindow(report.get(), kLocalLibrary));
    w->frmDesign->SqlEditor->setPlainText("DELETE FROM SATIS");
    w->frmDesign->action("AExecuteQuery")->trigger();
    // The DELETE is triggered like any statement, yet SATIS still holds its two rows.
    EXPECT_EQ(f.cnn().query("SELECT COUNT(*) FROM SATIS").rows[0][0].toInt(), 2);
}

// The field list has a "* (Tümü)" item before the fields, so SATIS's four fields sit at rows 1 to
// 4. Ticking TUTAR then URUN lists them in that order and URUN in a sort box adds ORDER BY.
// Ticking the all item puts all four in the visible list and disables the single items.
TEST(TableWizardWindow, ChoosingFieldsAndAnotherTable)
{
    ensureWidgetApplication();
    DesignFixture f;
    f.cnn().execute("CREATE TABLE STOK (STOKID INT, ADI TEXT)");
    TFReportingTableWizard wizard(&f.cnn());
    wizard.refreshTables();
    wizard.chooseTable("SATIS");
    ASSERT_EQ(wizard.lstFields->count(), 5);
    EXPECT_EQ(wizard.lstFields->item(0)->text(), "* (Tümü)");
    wizard.lstFields->item(4)->setCheckState(Qt::Checked);  // TUTAR
    wizard.lstFields->item(2)->setCheckState(Qt::Checked);  // URUN
    wizard.txtSort[1]->setCurrentText("URUN");
    EXPECT_EQ(wizard.statement(), "SELECT TOP 100 PERCENT \r     TUTAR,URUN  \rFROM SATIS\rORDER BY URUN");
    wizard.lstFields->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(wizard.lstVisibleFlds->count(), 4);
    EXPECT_FALSE(wizard.lstFields->item(1)->flags() & Qt::ItemIsEnabled);
    // The table typed with Enter: chosen, and the window stays.
    wizard.show();
    wizard.txtTables->lineEdit()->clear();
    QTest::keyClicks(wizard.txtTables->lineEdit(), "STOK");
    QTest::keyClick(wizard.txtTables->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), 0);
    EXPECT_EQ(wizard.lstFields->count(), 3);
    EXPECT_EQ(wizard.lstVisibleFlds->count(), 0);
    EXPECT_EQ(wizard.txtSort[1]->currentText(), "");  // URUN is no field of STOK
    EXPECT_EQ(wizard.statement(), "");
}

}  // namespace
