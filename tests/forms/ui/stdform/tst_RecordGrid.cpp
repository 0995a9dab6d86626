// The record grid of the standard form on a real SQLite database: an order header in the list and
// its lines under the header's editors, added, copied, deleted, saved and dropped with the header,
// with the lines held back until the save when the form edits in cached mode.

#include "StdFormUiFixture.h"

#include "data/TDDSet.h"
#include "data/TDDTransaction.h"
#include "data/dataset/Field.h"
#include "forms/grid/GridLayoutStore.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "support/WidgetApp.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The header set tDBG reads ORDH. The lines set reads ORDL as its detail through the ":ORDHID"
// parameter, and SettRec hands it to the form as the set of its record grid. Both sets get the
// same lock type, so in the Cached run the lines are held back too.
class OrderForm : public TFStdDev {
public:
    explicit OrderForm(db::LockType lock)
    {
        setObjectName("FSiparisTest");
        setWindowTitle("Sipariş Test");
        tDBG->eTableName = "ORDH";
        tDBG->eOrder = "ORDHID";
        tDBG->setLockType(lock);
        ZorunluAlan = "KODU,";
        lines = new TDDSet(this);
        lines->setObjectName("tLines");
        lines->eTableName = "ORDL";
        lines->eOrder = "ORDLID";
        // The parameter takes the current header's ORDHID: header 1 shows Çorba and Pilav, and
        // header 2 shows only Ayran.
        lines->eMasterDetayFilter = "ORDHID=:ORDHID";
        lines->setMasterSource(tDBG);
        lines->setLockType(lock);
        SettRec(lines);
    }
    TDDSet* lines;
};

// Every test runs twice: Direct with Optimistic and Cached with BatchOptimistic, the lock type
// given to both sets.
class RecordGrid : public ::testing::TestWithParam<db::LockType> {
protected:
    RecordGrid()
    {
        ensureWidgetApplication();
        f.run("CREATE TABLE ORDH (ORDHID INT PRIMARY KEY, KODU NVARCHAR(20), ACIKLAMA NVARCHAR(50))");
        f.run("CREATE TABLE ORDL (ORDLID INT PRIMARY KEY, ORDHID INT, ADI NVARCHAR(50), MIKTAR FLOAT)");
        f.run("INSERT INTO ORDH VALUES (1, 'S1', 'Masa 4'), (2, 'S2', 'Masa 7')");
        f.run("INSERT INTO ORDL VALUES (1, 1, 'Çorba', 2), (2, 1, 'Pilav', 1), (3, 2, 'Ayran', 3)");
        // Opened in the constructor, so each test starts on the list page with header 1 current.
        open();
    }
    void open()
    {
        form = std::make_unique<OrderForm>(GetParam());
        form->show();
    }
    void trigger(const char* name) { form->action(name)->trigger(); }
    TDDSet& lines() { return *form->lines; }
    void setLine(const char* name, const QVariant& value) { lines().fieldByName(name)->setValue(value); }
    int count(const QString& where) { return f.value("SELECT COUNT(*) FROM ORDL WHERE " + where).toInt(); }
    void enterGrid()
    {
        QFocusEvent in(QEvent::FocusIn);
        // The FocusIn sent to the view stands for the user entering the grid. The mandatory-field
        // check of a new header is raised by it, as the new-header test shows.
        QApplication::sendEvent(form->recordGrid()->view(), &in);
    }
    // Only the delete test's expectations differ between the two runs, by when the deletions reach
    // the database.
    bool cached() const { return GetParam() == db::LockType::BatchOptimistic; }

    StdFormUiFixture f;
    std::unique_ptr<OrderForm> form;
};

TEST_P(RecordGrid, TheRecordPageShowsTheLinesOfTheRowAndFollowsIt)
{
    EXPECT_FALSE(lines().isActive()) << "the lines are read only on the record page";
    // AYenile opens the record page for the current header, and with it the lines of that header.
    trigger("AYenile");
    ASSERT_EQ(form->currentPage(), 1);
    EXPECT_TRUE(form->recordGridShown());
    EXPECT_EQ(form->recordGrid()->model()->rowCount(), 2);
    // Moving the header to ORDHID 2 requeries the lines down to its single Ayran row.
    trigger("ASonraki");
    EXPECT_EQ(form->recordGrid()->model()->rowCount(), 1);
    EXPECT_EQ(lines().fieldByName("ADI")->asString(), "Ayran");
    f.s.dialogs.answers << true;
    trigger("btnVazgec");
    EXPECT_EQ(form->currentPage(), 0);
    EXPECT_FALSE(lines().isActive());
}

TEST_P(RecordGrid, AddAppendsALineThatIsSavedWithTheHeader)
{
    trigger("AYenile");
    trigger("AEkle");
    ASSERT_EQ(lines().state(), db::DataSetState::Insert);
    EXPECT_EQ(form->listDataSet().state(), db::DataSetState::Edit) << "the header stays open";
    grid::GridModel* shown = form->recordGrid()->model();
    ASSERT_EQ(shown->rowCount(), 3) << "the new line is shown while it is typed";
    // A write through setData with EditRole is the path an edit in the grid takes; the value
    // reaches the line's field while the line stays in Insert.
    EXPECT_TRUE(shown->setData(shown->index(2, shown->columnOfField("ADI")), "Salata", Qt::EditRole));
    EXPECT_EQ(shown->data(shown->index(2, shown->columnOfField("ADI"))).toString(), "Salata");
    EXPECT_EQ(lines().state(), db::DataSetState::Insert) << "posted when the line is left or saved";
    setLine("MIKTAR", 2);
    trigger("AKaydet");
    EXPECT_EQ(count("ORDHID=1 AND ADI='Salata'"), 1);
    EXPECT_EQ(form->currentPage(), 0);
    EXPECT_FALSE(lines().isActive());
}

TEST_P(RecordGrid, DuplicateCopiesTheLineWithANewKey)
{
    trigger("AYenile");
    // Lines are ordered by ORDLID, so record 2 of header 1 is Pilav.
    lines().setRecNo(2);
    trigger("ACogalt");
    ASSERT_EQ(lines().state(), db::DataSetState::Insert);
    EXPECT_EQ(lines().fieldByName("ADI")->asString(), "Pilav");
    EXPECT_NE(lines().fieldByName("ORDLID")->asInteger(), 2);
    EXPECT_EQ(form->listDataSet().recordCount(), 2) << "the header is not copied";
    trigger("AKaydet");
    // The original Pilav and its copy, both under header 1.
    EXPECT_EQ(count("ORDHID=1 AND ADI='Pilav'"), 2);
}

TEST_P(RecordGrid, DeleteRemovesTheSelectedLinesAndLeavesTheHeader)
{
    trigger("AYenile");
    // selectAll marks both of header 1's lines, so ASil removes both. Cached mode keeps them in
    // the database until AKaydet, while Ayran and both headers stay in every run.
    form->recordGrid()->selectAll();
    trigger("ASil");
    EXPECT_EQ(lines().recordCount(), 0);
    EXPECT_EQ(count("ORDHID=1"), cached() ? 2 : 0) << "held back until the save when cached";
    trigger("AKaydet");
    EXPECT_EQ(count("ORDHID=1"), 0);
    EXPECT_EQ(count("ORDHID=2"), 1);
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM ORDH").toInt(), 2);
}

TEST_P(RecordGrid, LineDeleteAsksFirstAndRemovesOnlyTheCurrentLine)
{
    trigger("AYenile");
    ASSERT_TRUE(form->action("ARecSatirSil")->isVisible());
    lines().setRecNo(2);
    // No answer is queued, so the question is declined and both lines remain.
    trigger("ARecSatirSil");
    EXPECT_EQ(f.s.dialogs.texts(), QStringList{"Seçili Satır Silinecektir ; Emin misiniz ?"});
    EXPECT_EQ(lines().recordCount(), 2) << "declined";
    f.s.dialogs.answers << QVariant(true);
    // With yes queued only the current line, Pilav, goes; after the save Çorba is header 1's one
    // line.
    trigger("ARecSatirSil");
    trigger("AKaydet");
    EXPECT_EQ(count("ORDHID=1"), 1);
    EXPECT_EQ(count("ADI='Çorba'"), 1);
}

TEST_P(RecordGrid, CancelAsksAndDropsTheNewLines)
{
    trigger("AYenile");
    trigger("AEkle");
    setLine("ADI", "Salata");
    // Only the cached run posts a first line and starts a second, so there the dropped changes
    // include a posted line held in the cache as well as one still being typed.
    if (cached()) {
        lines().post();
        trigger("AEkle");
        setLine("ADI", "Tatlı");
    }
    f.s.dialogs.answers << true;
    trigger("btnVazgec");
    EXPECT_EQ(f.s.dialogs.texts().value(0), "Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?");
    EXPECT_EQ(count("ORDHID=1"), 2);
    // Reopening requeries the lines, so a count of 2 shows that no dropped line was kept.
    trigger("AYenile");
    EXPECT_EQ(lines().recordCount(), 2) << "nothing of the dropped lines stays in memory";
}

TEST_P(RecordGrid, EscapeOnANewLineDropsOnlyThatLine)
{
    trigger("AYenile");
    trigger("AEkle");
    // Kapat on a line being added cancels just that line: no question is asked, the record page
    // stays open and the two saved lines remain.
    trigger("Kapat");
    EXPECT_EQ(form->currentPage(), 1);
    EXPECT_EQ(lines().state(), db::DataSetState::Browse);
    EXPECT_EQ(lines().recordCount(), 2);
    EXPECT_TRUE(f.s.dialogs.texts().isEmpty());
}

TEST_P(RecordGrid, ANewHeaderIsSavedBeforeItsFirstLineUnderTheMandatoryRule)
{
    // On the list page AEkle starts a new header and opens the record page for it.
    trigger("AEkle");
    ASSERT_EQ(form->currentPage(), 1);
    enterGrid();
    // The message names KODU from the form's ZorunluAlan "KODU,", whose value is still empty when
    // the grid is entered.
    EXPECT_EQ(f.s.dialogs.texts().value(0), "KODU Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz");
    trigger("AEkle");
    EXPECT_EQ(lines().state(), db::DataSetState::Browse) << "no line without a header";

    form->findChild<QLineEdit*>("KODU")->setText("S3");
    // With KODU filled, AEkle saves the header, reopens it in Edit and starts a line. The header's
    // ORDHID is read after that save, so the checks below look for the new key.
    trigger("AEkle");
    ASSERT_EQ(lines().state(), db::DataSetState::Insert);
    EXPECT_EQ(form->listDataSet().state(), db::DataSetState::Edit) << "the header is saved and open again";
    const int header = form->listDataSet().fieldByName("ORDHID")->asInteger();
    setLine("ADI", "Su");
    trigger("AKaydet");
    EXPECT_EQ(f.value("SELECT KODU FROM ORDH WHERE ORDHID=" + QString::number(header)).toString(), "S3");
    EXPECT_EQ(count("ADI='Su' AND ORDHID=" + QString::number(header)), 1);
}

TEST_P(RecordGrid, ClosingWithUnsavedLinesAsksTwiceAndSavesThem)
{
    trigger("AYenile");
    trigger("AEkle");
    setLine("ADI", "Salata");
    // A no on the first close keeps the form open with the line unsaved.
    f.s.dialogs.answers << false;
    form->close();
    EXPECT_TRUE(form->isVisible()) << "No keeps the form open";
    EXPECT_EQ(f.s.dialogs.texts().value(0), "Kaydetmeden kapatıyorsunuz. Emin misiniz?");

    // Cleared so the texts below hold only the second close's two questions: the close without
    // saving, then the save itself.
    f.s.dialogs.clear();
    f.s.dialogs.answers << true << true;
    form->close();
    EXPECT_EQ(f.s.dialogs.texts(),
              (QStringList{"Kaydetmeden kapatıyorsunuz. Emin misiniz?", "Yaptığınız değişiklik kaydedilecektir emin misiniz?"}));
    EXPECT_EQ(count("ORDHID=1 AND ADI='Salata'"), 1);
}

TEST_P(RecordGrid, TheLinesLayoutComesBackAfterCloseAndReopen)
{
    trigger("AYenile");
    grid::GridLayout layout = form->recordGrid()->readLayout();
    ASSERT_GE(layout.columns.size(), 3);
    // The third column is set to 181 wide. Leaving the record page with yes and then closing the
    // form stores the layout under "RDBD" in TnmFile2, and a new form reads it back.
    layout.columns[2].width = 181;
    form->recordGrid()->applyLayout(layout);
    f.s.dialogs.answers << true;
    trigger("btnVazgec");
    trigger("Kapat");
    EXPECT_TRUE(grid::GridLayoutStore(form->TnmFile2()).load("RDBD").has_value());

    form.reset();
    open();
    trigger("AYenile");
    EXPECT_EQ(form->recordGrid()->readLayout().columns.value(2).width, 181);
}

INSTANTIATE_TEST_SUITE_P(StdForm, RecordGrid, ::testing::Values(db::LockType::Optimistic, db::LockType::BatchOptimistic),
                         [](const auto& info) {
                             return info.param == db::LockType::BatchOptimistic ? std::string("Cached") : std::string("Direct");
                         });

}  // namespace
