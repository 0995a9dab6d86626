// The documents window as a person uses it: files chosen in the list and deleted one question at a
// time, a file added under a name the record already has, the view choice, and a page scanned
// from SANE's test device and saved into the record's folder.

#include "../SaneTestConfig.h"
#include "data/TNovartaDB.h"
#include "localisation/ui/TRadioGroup.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"
#include "utilities/ui/TFStdBelge.h"
#include "utilities/ui/TFStdBelgeTara.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The target folder, table and record are set before any test shows the window.
class DocumentsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        window.HedefDizin = folder();
        window.TableName = "STOK";
        window.RecordID = "7";
    }

    QString folder() { return s.env.path("BELGELER/STOK/7/"); }
    void writeFile(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The list fills itself from the file system in the background.
    bool listShows(int files)
    {
        return QTest::qWaitFor([&] { return window.SLV->model()->rowCount(window.SLV->rootIndex()) == files; }, 5000);
    }
    int logCount(const QString& operation)
    {
        return s.db().query("SELECT COUNT(*) FROM LOG WHERE ISLEM = '" + operation + "'").rows[0][0].toInt();
    }

    SessionFixture s{{}, true};
    TFStdBelge window;
};

}  // namespace

// Showing the window creates the folder, and a file written afterwards appears in the list. The
// view choice starts at index 2 with the detail list visible, and its tooltip names the folder.
// Choosing index 0 and calling rgtipClick switches to SLVIcons in icon mode.
TEST_F(DocumentsWindow, ShowingMakesTheFolderAndListsItsFilesInDetail)
{
    window.show();
    EXPECT_TRUE(QDir(folder()).exists());
    writeFile(folder() + "a.txt", "a");
    ASSERT_TRUE(listShows(1));
    EXPECT_EQ(window.rgtip->itemIndex(), 2);
    EXPECT_TRUE(window.SLV->isVisible());
    EXPECT_TRUE(window.rgtip->toolTip().contains("BELGELER"));

    window.rgtip->setItemIndex(0);
    window.rgtipClick();
    EXPECT_TRUE(window.SLVIcons->isVisible());
    EXPECT_EQ(window.SLVIcons->viewMode(), QListView::IconMode);
}

// Deleting asks once for each chosen file and takes the queued answers in list order: yes removes
// chosen[0] and no keeps chosen[1], so only one SIL row is logged.
TEST_F(DocumentsWindow, DeletingTwoChosenFilesAsksForEachAndLogsWhatWasDeleted)
{
    writeFile(folder() + "a.txt", "a");
    writeFile(folder() + "b.txt", "b");
    window.show();
    ASSERT_TRUE(listShows(2));
    window.SLV->selectAll();
    const QStringList chosen = window.selectedFiles();
    ASSERT_EQ(chosen.size(), 2);

    s.dialogs.answers << true << false;  // yes for the first file in the list, no for the second
    QTest::mouseClick(window.BBSil, Qt::LeftButton);
    EXPECT_EQ(s.dialogs.texts().count("Seçilen dosya(lar) silinecektir emin misiniz?"), 2);
    EXPECT_FALSE(QFile::exists(chosen[0]));
    EXPECT_TRUE(QFile::exists(chosen[1]));
    EXPECT_EQ(logCount("SIL"), 1);
}

TEST_F(DocumentsWindow, AddingANameTheRecordHasAsksBeforeReplacing)
{
    writeFile(folder() + "fatura.pdf", "ESKI");
    const QString source = s.env.path("gelen/fatura.pdf");
    writeFile(source, "YENI");
    window.show();

    // The loop first answers no, which keeps ESKI and logs nothing. It then answers yes, which
    // writes YENI and logs exactly one EKLE row, showing that the first pass added none.
    EXPECT_TRUE(window.addDialogFilters().contains("PDF (*.pdf)"));
    for (const bool replace : {false, true}) {
        s.dialogs.answers << replace;
        window.addDocument(source);
        QFile f(folder() + "fatura.pdf");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), replace ? "YENI" : "ESKI");
        EXPECT_EQ(logCount("EKLE"), replace ? 1 : 0);
    }
}

// BBTara opens the scan window as a top-level widget, found here among all top-level widgets. The
// test waits up to 20 seconds for scanFinished. The proposed name Form100001 is then filled in and
// the page is previewed in Hedef.
TEST_F(DocumentsWindow, APageScannedFromTheTestDeviceIsSavedUnderTheProposedName)
{
    SaneTestConfig config("test\n");
    window.show();
    QTest::mouseClick(window.BBTara, Qt::LeftButton);
    TFStdBelgeTara* scan = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<TFStdBelgeTara*>(w))
            scan = candidate;
    ASSERT_NE(scan, nullptr);
    ASSERT_GT(scan->CB_TARAYICISec->count(), 0);

    QSignalSpy finished(scan, &TFStdBelgeTara::scanFinished);
    QTest::mouseClick(scan->btntara, Qt::LeftButton);
    ASSERT_TRUE(finished.wait(20000));
    ASSERT_FALSE(scan->page().isNull());
    EXPECT_EQ(scan->EFormAdi->text(), "Form100001");
    EXPECT_FALSE(scan->Hedef->pixmap().isNull());

    // Answering yes saves Form100001.jpg into the record's folder and logs one EKLE row.
    s.dialogs.answers << true;
    QTest::mouseClick(scan->btnkaydet, Qt::LeftButton);
    EXPECT_TRUE(QImage(folder() + "Form100001.jpg").width() > 0);
    EXPECT_EQ(logCount("EKLE"), 1);

    // The name "../disari" is refused, so nothing is written into the parent folder STOK.
    scan->EFormAdi->setText("../disari");
    QTest::mouseClick(scan->btnkaydet, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(s.env.path("BELGELER/STOK/disari.jpg")));
    scan->close();
}

// Without a device the scanner list is empty. Pressing scan shows the message asking for a device
// and starts no scan.
TEST_F(DocumentsWindow, WithoutADeviceTaraAsksForOne)
{
    SaneTestConfig config("");
    TFStdBelgeTara scan(&window);
    scan.show();
    EXPECT_EQ(scan.CB_TARAYICISec->count(), 0);
    QTest::mouseClick(scan.btntara, Qt::LeftButton);
    EXPECT_TRUE(s.dialogs.texts().contains("Önce Tarayıcı veya KamerayıSeçiniz"));
    EXPECT_FALSE(scan.scanning());
}
