// The board window end to end, offscreen, on a real company database and a loopback hub: lines
// from another connection appear and ring, the focus is kept, "Hazırlandı" flags, stores and sends,
// and an unreachable database or hub is told to the cook the way a kitchen needs.

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "tools/hub/HubStandIn.h"
#include "order_board/BoardFixture.h"
#include "order_board/StartUp.h"
#include "order_board/WaiterOutbox.h"
#include "order_board/ui/BoardModel.h"
#include "order_board/ui/TFMain.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "session/ConnectionParams.h"
#include "session/SessionState.h"

#include <QFontMetrics>
#include <QApplication>
#include <QDialog>
#include <QCloseEvent>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Creates the QApplication the widgets need, only when none exists yet. argc and argv are static
// because QApplication keeps referring to them for its whole life. The object is never deleted, so
// it lasts until the process ends.
void ensureApplication()
{
    if (qApp)
        return;
    static int argc = 1;
    static char name[] = "tst_TFMain";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

class TFMainTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so every test can create widgets.
    static void SetUpTestSuite() { ensureApplication(); }

    // Each test sends its messages to its own loopback hub, starts on station 0 through the per-PC
    // tab setting, and has ticket "12" ready for its lines. The ASSERT stops the test when the hub
    // cannot listen.
    void SetUp() override
    {
        ASSERT_TRUE(hub.listen());
        WriteConfig("Adisyon", "MobilPOS Mesaj URL", hub.baseUrl());
        WriteConfigPC("Siparis", QStringLiteral("Aktif Sekme(0:Yiyecek 1:İçecek 2:Diğer)"), "0");
        ticket = s.addTicket("12");
    }

    // A new TFMain replaces any earlier one, which the unique_ptr destroys first; processEvents
    // lets pending events run before the test looks at the window.
    void showBoard()
    {
        form = std::make_unique<TFMain>(&sound);
        form->show();
        QApplication::processEvents();
    }

    // Finds the column by its header caption rather than by position, using -1 as the column when
    // no caption matches.
    QString cell(int row, const char* field)
    {
        auto* model = form->grid()->model();
        const int column = [&] {
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(field))
                    return c;
            return -1;
        }();
        return model->index(row, column).data().toString();
    }

    // The row of the grid's current index, or -1 when there is none.
    int focusedRow() { return form->grid()->currentIndex().row(); }

    // The company database's file becomes unreachable (a share not mounted yet).
    void takeDatabaseAway()
    {
        // The fixture's own connection is closed first. Then the company connection string points
        // into a folder that does not exist, so the next open fails.
        s.db().close();
        connectionParams().CompanyConnString = "Provider=SQLite;Data Source=" + s.env.path("missing-folder/gone.sqlite");
    }
    void bringDatabaseBack() { connectionParams().CompanyConnString = s.connectionString(); }
    // Returns an empty string when the log file cannot be opened, so a count taken before any
    // logging is 0.
    QString errorLog()
    {
        QFile log(s.env.path("Errors/ErrorLog.Txt"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // Because form is declared last, it is destroyed first, before the sound it was given and the
    // hub it sends to.
    BoardFixture s;
    HubStandIn hub;
    CountingSound sound;
    int ticket = 0;
    std::unique_ptr<TFMain> form;
};

}  // namespace

TEST_F(TFMainTest, ShowsTheStationsLinesWithTheirCaptionsAndFormats)
{
    s.addLine(ticket, BoardFixture::kSoup, "limonlu");
    s.addLine(ticket, BoardFixture::kAyran);
    // Station 0 shows only the soup; the ayran appears once button 2 is clicked.
    showBoard();
    EXPECT_EQ(form->titleBar()->text(), QStringLiteral("Novarta Sipariş"));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->timer()->interval(), 5000);
    EXPECT_TRUE(form->timer()->isActive());
    ASSERT_EQ(form->grid()->model()->rowCount(), 1);
    EXPECT_EQ(cell(0, "Ürün Adı"), QStringLiteral("Mercimek Çorbası"));
    EXPECT_EQ(cell(0, "Saat"), "19:30");
    EXPECT_EQ(cell(0, "Garson Adı"), "Ali");
    EXPECT_EQ(cell(0, "Masa No"), "12");
    EXPECT_EQ(form->stations()->checkedId(), 0);

    form->stations()->button(2)->click();  // HEPSİ
    EXPECT_EQ(form->grid()->model()->rowCount(), 2);
}

// A cook reads the captions from two metres: the first show cuts none of them, however narrow the
// column's design width.
TEST_F(TFMainTest, EveryCaptionFitsItsColumnAtTheFirstShow)
{
    s.addLine(ticket, BoardFixture::kSoup);
    showBoard();
    // At a width of 1024 pixels, each visible section must be wider than its caption as measured
    // in the header's own font. Hidden sections are skipped.
    form->resize(1024, 600);
    QApplication::processEvents();
    QHeaderView* header = form->grid()->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const QString caption = form->grid()->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GT(header->sectionSize(c), metrics.horizontalAdvance(caption)) << caption.toStdString();
    }
}

TEST_F(TFMainTest, NewLinesAppearAtTheNextRefreshRingAndKeepTheFocus)
{
    s.addLine(ticket, BoardFixture::kSoup);
    const int second = s.addLine(ticket, BoardFixture::kKebab);
    showBoard();
    // Selecting grid row 1 moves the cursor of tSip to the kebab, as the next check shows.
    form->grid()->setCurrentIndex(form->grid()->model()->index(1, 0));
    EXPECT_EQ(form->board()->tSip->fieldByName("COUNTER")->asInteger(), second);

    s.addLine(ticket, BoardFixture::kSoup);  // another station's connection
    // qWait(0) lets pending events run; the tick is then called directly instead of waiting for
    // the timer.
    QTest::qWait(0);
    form->Timer1Timer();
    // The new soup comes after the kebab in COUNTER order, so row 1 is still the kebab and keeps
    // the focus.
    EXPECT_EQ(form->grid()->model()->rowCount(), 3);
    EXPECT_EQ(sound.plays, 1);
    EXPECT_EQ(focusedRow(), 1);
    // A tick with no new line plays nothing.
    form->Timer1Timer();
    EXPECT_EQ(sound.plays, 1);
}

// A window opened from the board (the dictionary by its shortcut) goes with the board; one whose
// user keeps it open keeps the board open too.
TEST_F(TFMainTest, ClosingTheBoardClosesTheWindowsOpenedFromIt)
{
    showBoard();
    // A dialog that refuses to close while keep is true.
    struct Kept : QDialog {
        bool keep = true;
        void closeEvent(QCloseEvent* event) override { keep ? event->ignore() : QDialog::closeEvent(event); }
    } opened;
    opened.show();
    // The dialog refuses the close, and the board stays visible with it.
    form->close();
    EXPECT_TRUE(form->isVisible()) << "the other window stayed open";
    opened.keep = false;
    // Once the dialog accepts, one close of the board hides both windows.
    form->close();
    EXPECT_FALSE(opened.isVisible());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TFMainTest, PreparedFlagsStoresAndSendsInOrderThenFocusesTheNextLine)
{
    const int first = s.addLine(ticket, BoardFixture::kSoup);
    s.addLine(ticket, BoardFixture::kKebab);
    showBoard();
    // A real mouse click on the prepared button, so the button's connection is exercised as well
    // as the action.
    QTest::mouseClick(form->preparedButton(), Qt::LeftButton);
    EXPECT_TRUE(s.isSent(first));
    ASSERT_EQ(hub.requests().size(), 1);
    const HubRequest& request = hub.requests()[0];
    EXPECT_EQ(request.path, "/api/SendToClientById");
    EXPECT_EQ(request.accept, "application/json");
    QStringList names;
    for (const auto& p : request.parameters)
        names << p.first;
    // The parameter names are compared as a list, so their order must match exactly.
    EXPECT_EQ(names, QStringList({"senderName", "message", "garsonMsgId", "connectionId"}));
    EXPECT_EQ(request.parameter("senderName"), "G1");
    EXPECT_EQ(request.parameter("message"), QStringLiteral("[12] nolu masa için [Mercimek Çorbası] Hazırlandı."));
    EXPECT_EQ(request.parameter("connectionId"), "conn-ali");
    // The id sent is compared with the count of stored message rows, which matches while this is
    // the only row.
    EXPECT_EQ(request.parameter("garsonMsgId").toInt(), s.messages().size());
    EXPECT_EQ(form->grid()->model()->rowCount(), 1);
    // The soup is gone, and the kebab, now the only row, takes the focus at row 0.
    EXPECT_EQ(focusedRow(), 0);
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());
}

TEST_F(TFMainTest, UnreachableHubKeepsTheRowAndNamesTheAddress)
{
    // The hub address is replaced by a closed loopback port before the board is shown.
    WriteConfig("Adisyon", "MobilPOS Mesaj URL", "http://127.0.0.1:9");
    s.addLine(ticket, BoardFixture::kSoup);
    showBoard();
    form->BitBtn1Click();
    // The message row is stored although the send fails.
    EXPECT_EQ(s.messages().size(), 1);
    const QStringList texts = s.dialogs.texts();
    // Two dialogs come in order: first the connection failure with its error, then the address in
    // angle brackets followed by CRLF and the error text.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Bağlantı Kurulamadı. Hata: ")));
    EXPECT_TRUE(texts[1].startsWith("<http://127.0.0.1:9> Sayfa Açılamadı.\r\nHata.")) << qPrintable(texts[1]);
}

TEST_F(TFMainTest, DatabaseOutageShowsABannerKeepsTheLinesAndClearsByItself)
{
    s.addLine(ticket, BoardFixture::kSoup);
    showBoard();
    // The database goes away: its file cannot be reached any more.
    s.db().close();
    connectionParams().CompanyConnString = "Provider=SQLite;Data Source=" + s.env.path("missing-folder/gone.sqlite");
    // Two ticks against the missing file turn the title into the outage banner, keep the row
    // loaded before, and open no dialog.
    form->Timer1Timer();
    form->Timer1Timer();
    EXPECT_TRUE(form->titleBar()->text().startsWith(QStringLiteral("Veritabanına bağlanılamıyor")));
    EXPECT_EQ(form->grid()->model()->rowCount(), 1);
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());

    // Two prepared clicks during the outage open only one dialog between them.
    form->BitBtn1Click();
    form->BitBtn1Click();
    EXPECT_EQ(s.dialogs.transcript.size(), 1);  // told once that nothing was saved

    // With the connection string restored, one tick brings the normal title back.
    connectionParams().CompanyConnString = s.connectionString();
    form->Timer1Timer();
    EXPECT_EQ(form->titleBar()->text(), QStringLiteral("Novarta Sipariş"));
}

TEST_F(TFMainTest, ColumnLayoutIsSavedAndACorruptFileLeavesTheDesignLayout)
{
    s.addLine(ticket, BoardFixture::kSoup);
    QDir::setCurrent(s.env.path());
    showBoard();
    QHeaderView* header = form->grid()->horizontalHeader();
    header->setSectionHidden(0, true);
    // Column 0 is hidden and saved, then the window is destroyed and built again, and the hidden
    // state comes back from the file.
    form->KolonTasarmnKaydet1Click();
    form.reset();
    showBoard();
    EXPECT_TRUE(form->grid()->horizontalHeader()->isSectionHidden(0));
    form.reset();

    // Unreadable content in the layout file leaves the next board with every design column
    // visible.
    QFile corrupt(TFMain::layoutFile());
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    corrupt.write("\x01\x02 not json {{{");
    corrupt.close();
    showBoard();
    EXPECT_FALSE(form->grid()->horizontalHeader()->isSectionHidden(0));
    // Deleting the design removes the layout file.
    form->KolonTasarmnSil1Click();
    EXPECT_FALSE(QFile::exists(TFMain::layoutFile()));
}

TEST_F(TFMainTest, StartsWithoutADialogWhileTheDatabaseIsAwayAndFillsWhenItAnswers)
{
    s.addLine(ticket, BoardFixture::kSoup);
    s.addLine(ticket, BoardFixture::kAyran);
    WriteConfig("Siparis", "Scroll Genislik", "30");
    WriteConfigPC("Siparis", QStringLiteral("Aktif Sekme(0:Yiyecek 1:İçecek 2:Diğer)"), "2");
    // ConfigCacheClear forgets the settings read so far, so start-up has to read them from the
    // database, which is now away.
    ConfigCacheClear();  // a new process: nothing read yet
    takeDatabaseAway();

    // Start-up with the database away returns its error text instead of opening a dialog; the
    // board later shows that text through setOutageDetail.
    const QString held = RunBoardSessionStartUp(*s.session);
    EXPECT_TRUE(s.dialogs.transcript.isEmpty()) << qPrintable(s.dialogs.texts().join("|"));
    EXPECT_TRUE(held.startsWith(QStringLiteral("Veritabanına bağlanılamadı: "))) << qPrintable(held);
    showBoard();
    form->board()->setOutageDetail(held);
    EXPECT_TRUE(form->titleBar()->text().startsWith(QStringLiteral("Veritabanına bağlanılamıyor")));
    EXPECT_FALSE(form->detailBar()->isHidden());
    // No lines could be read, so the grid is empty, and one more tick keeps databaseDown true.
    EXPECT_EQ(form->grid()->model()->rowCount(), 0);
    form->Timer1Timer();
    EXPECT_TRUE(form->board()->databaseDown());

    bringDatabaseBack();
    // The first tick that reaches the database reads the settings again: station 2 from the per-PC
    // setting, a 30px scroll bar, and both lines, since station 2 shows the soup and the ayran.
    form->Timer1Timer();
    EXPECT_EQ(form->titleBar()->text(), QStringLiteral("Novarta Sipariş"));
    EXPECT_TRUE(form->detailBar()->isHidden());
    EXPECT_EQ(form->stations()->checkedId(), 2);  // settings read again once the database answered
    EXPECT_EQ(form->grid()->model()->rowCount(), 2);
    EXPECT_TRUE(form->grid()->verticalScrollBar()->styleSheet().contains("30px"));
    EXPECT_TRUE(s.dialogs.transcript.isEmpty()) << qPrintable(s.dialogs.texts().join("|"));
}

TEST_F(TFMainTest, AReadErrorIsNotAnOutageShowsTheCauseAndIsLoggedOnce)
{
    s.addLine(ticket, BoardFixture::kSoup);
    showBoard();
    // Renaming STOK.ADI makes the board's statement fail while the database itself stays
    // reachable.
    s.db().execute("ALTER TABLE STOK RENAME COLUMN ADI TO ADI_ESKI");
    // Three failing ticks, yet the log must hold the error only once.
    for (int tick = 0; tick < 3; ++tick)
        form->Timer1Timer();
    // A read error gets its own title and does not set databaseDown. Its cause, which names ADI,
    // goes to the detail bar.
    EXPECT_TRUE(form->titleBar()->text().startsWith(QStringLiteral("Sipariş listesi okunamadı")));
    EXPECT_FALSE(form->board()->databaseDown());
    EXPECT_FALSE(form->detailBar()->isHidden());
    EXPECT_TRUE(form->detailBar()->text().contains("ADI")) << qPrintable(form->detailBar()->text());
    EXPECT_EQ(errorLog().count(QStringLiteral("Sipariş listesi okunamadı")), 1) << qPrintable(errorLog());
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());

    s.db().execute("ALTER TABLE STOK RENAME COLUMN ADI_ESKI TO ADI");
    // With the column back, one tick restores the title and hides the detail bar.
    form->Timer1Timer();
    EXPECT_EQ(form->titleBar()->text(), QStringLiteral("Novarta Sipariş"));
    EXPECT_TRUE(form->detailBar()->isHidden());
}

TEST_F(TFMainTest, HeaderMenuListsEveryFieldWithTheHiddenOnesUnticked)
{
    s.addLine(ticket, BoardFixture::kSoup);
    showBoard();
    QMenu menu;
    // fillColumnMenu adds one checkable action per field, ticked when its column is shown; the
    // three hidden fields come in this order.
    form->fillColumnMenu(menu);
    QStringList shown, hidden;
    for (QAction* action : menu.actions())
        (action->isChecked() ? shown : hidden) << action->text();
    EXPECT_EQ(hidden, QStringList({QStringLiteral("Sipariş"), QStringLiteral("Garson Kodu"), QStringLiteral("Gönderildi")}));
    EXPECT_TRUE(shown.contains(QStringLiteral("Ürün Adı")));

    // Ticking the action at index 9 is expected to show the Gönderildi column, which is found
    // again below by its caption.
    menu.actions()[hidden.isEmpty() ? 0 : 9]->setChecked(true);  // "Gönderildi" from the menu
    const int column = [&] {
        for (int c = 0; c < form->grid()->model()->columnCount(); ++c)
            if (form->grid()->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Gönderildi"))
                return c;
        return -1;
    }();
    ASSERT_GE(column, 0);
    EXPECT_FALSE(form->grid()->horizontalHeader()->isSectionHidden(column));
}

namespace {

// Runs the test's second process to its end; false with its output when it did not do its work.
QProcess::ExitStatus runChild(const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess child;
    child.start(QStringLiteral(BOARD_TEST_CHILD), arguments);
    child.waitForFinished(60000);
    if (exitCode)
        *exitCode = child.exitCode();
    return child.exitStatus();
}

}  // namespace

TEST_F(TFMainTest, ALineCommittedByAnotherProcessIsTakenBetweenTheTicks)
{
    s.addLine(ticket, BoardFixture::kSoup);
    showBoard();
    // With the timer stopped, only the explicit watch() calls read the database.
    form->timer()->stop();  // the five-second refresh plays no part
    // watch() runs once before the other process commits and once after; the second call finds the
    // new line, adds its row and rings once.
    form->board()->watch();
    int exitCode = -1;
    ASSERT_EQ(runChild({"add-line", s.databaseFile(), QString::number(ticket)}, &exitCode), QProcess::NormalExit);
    ASSERT_EQ(exitCode, 0);
    form->board()->watch();
    EXPECT_EQ(form->grid()->model()->rowCount(), 2);
    EXPECT_EQ(sound.plays, 1);
}

TEST_F(TFMainTest, WaitingTimeColumnTurnsRowsAmberThenRed)
{
    const int fresh = s.addLine(ticket, BoardFixture::kSoup);
    const int warned = s.addLine(ticket, BoardFixture::kSoup);
    const int alarmed = s.addLine(ticket, BoardFixture::kSoup);
    // The fresh line shows 0 minutes, so the board's clock reads 19:30. That makes 19:30 − 19:18 =
    // 12 minutes for warned and 19:30 − 19:05 = 25 for alarmed.
    s.db().execute(QStringLiteral("UPDATE FSSTRARV SET SAAT='2026-12-14 19:18:00' WHERE COUNTER=%1").arg(warned));
    s.db().execute(QStringLiteral("UPDATE FSSTRARV SET SAAT='2026-12-14 19:05:00' WHERE COUNTER=%1").arg(alarmed));
    Q_UNUSED(fresh);
    showBoard();
    BoardModel* model = form->model();
    const int column = model->waitingColumn();
    ASSERT_GE(column, 0);
    EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString(), "Bekleme");
    EXPECT_EQ(model->index(0, column).data().toString(), "0 dk");
    EXPECT_EQ(model->index(1, column).data().toString(), "12 dk");
    EXPECT_EQ(model->index(2, column).data().toString(), "25 dk");
    // The row colour is checked on column 1: no background at 0 minutes, amber at 12, and red with
    // white text at 25.
    EXPECT_FALSE(model->index(0, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), BoardModel::amber());
    EXPECT_EQ(model->index(2, 1).data(Qt::BackgroundRole).value<QBrush>().color(), BoardModel::red());
    EXPECT_EQ(model->index(2, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
}

TEST_F(TFMainTest, KeysDriveTheWholeFlow)
{
    const int soup = s.addLine(ticket, BoardFixture::kSoup);
    const int kebab = s.addLine(ticket, BoardFixture::kKebab);
    s.addLine(ticket, BoardFixture::kAyran);
    showBoard();
    EXPECT_TRUE(form->preparedButton()->text().contains("(Enter)"));
    EXPECT_TRUE(form->recallButton()->text().contains("(F4)"));
    EXPECT_TRUE(form->allDayButton()->text().contains("(F6)"));
    EXPECT_TRUE(form->stations()->button(0)->text().contains("(F1)"));

    // Down moves to row 1. A digit picks a row by number, so 1 gives row 0 and 2 gives row 1, the
    // kebab, which Return then prepares.
    QTest::keyClick(form.get(), Qt::Key_Down);
    EXPECT_EQ(focusedRow(), 1);
    QTest::keyClick(form.get(), Qt::Key_1);
    EXPECT_EQ(focusedRow(), 0);
    QTest::keyClick(form.get(), Qt::Key_2);
    QTest::keyClick(form.get(), Qt::Key_Return);  // the kebab
    EXPECT_TRUE(s.isSent(kebab));
    EXPECT_FALSE(s.isSent(soup));

    // "Geri Al": the list opens on the newest line; Enter takes it.
    QTimer::singleShot(0, [] {
        auto* list = QApplication::activeModalWidget() ? QApplication::activeModalWidget()->findChild<QListWidget*>() : nullptr;
        if (list && list->count() == 1)
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
        else if (QApplication::activeModalWidget())
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    // Recall unflags the kebab and focuses it again.
    QTest::keyClick(form.get(), TFMain::kRecallKey);
    EXPECT_FALSE(s.isSent(kebab));
    EXPECT_EQ(form->board()->tSip->fieldByName("COUNTER")->asInteger(), kebab);
    // Preparing the kebab a second time adds no hub message, so the count stays at one.
    QTest::keyClick(form.get(), Qt::Key_Space);  // prepared again; the waiter already knows
    EXPECT_TRUE(s.isSent(kebab));
    EXPECT_EQ(taken(hub).size(), 1);

    // The all-day panel lists open lines per product for the station: one soup on station 0, and
    // after F3 selects station 2, the ayran as well.
    QTest::keyClick(form.get(), TFMain::kAllDayKey);
    EXPECT_FALSE(form->allDayPanel()->isHidden());
    EXPECT_TRUE(form->allDayPanel()->text().contains(QStringLiteral("1  Mercimek Çorbası")));
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_EQ(form->stations()->checkedId(), 2);
    EXPECT_TRUE(form->allDayPanel()->text().contains(QStringLiteral("1  Ayran")));
    // F2 leaves one row, which Enter prepares; the all-day key then hides the panel, and the hub
    // count reaches two.
    QTest::keyClick(form.get(), Qt::Key_F2);
    EXPECT_EQ(form->grid()->model()->rowCount(), 1);
    QTest::keyClick(form.get(), Qt::Key_Enter);
    QTest::keyClick(form.get(), TFMain::kAllDayKey);
    EXPECT_TRUE(form->allDayPanel()->isHidden());
    EXPECT_EQ(taken(hub).size(), 2);
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());
}

TEST_F(TFMainTest, UndeliveredMessagesShowOnTheTitleUntilTheHubTakesThem)
{
    // While the hub fails, each prepare opens a dialog, and the title counts the undelivered
    // messages: two after two clicks.
    hub.setFailing(true);
    s.addLine(ticket, BoardFixture::kSoup);
    s.addLine(ticket, BoardFixture::kKebab);
    showBoard();
    form->BitBtn1Click();
    form->BitBtn1Click();
    EXPECT_TRUE(form->titleBar()->text().contains(QStringLiteral("Garsona iletilmeyen mesaj: 2")))
        << qPrintable(form->titleBar()->text());
    EXPECT_EQ(s.dialogs.transcript.size(), 2);
    hub.setFailing(false);
    // Once the hub works again, deliver(true) hands over both messages and the count leaves the
    // title.
    form->board()->outbox()->deliver(true);
    EXPECT_FALSE(form->titleBar()->text().contains(QStringLiteral("iletilmeyen")));
    EXPECT_EQ(taken(hub).size(), 2);
}

TEST_F(TFMainTest, ABoardKilledBetweenTheFlagAndTheHubDeliversAfterItsRestartOnce)
{
    const int line = s.addLine(ticket, BoardFixture::kSoup);
    showBoard();  // the columns of the outbox exist
    form.reset();
    // The child prepares the line and crashes before reaching the hub, so the flag and the message
    // row are stored but no request arrives.
    ASSERT_EQ(runChild({"prepare-and-die", s.databaseFile(), s.env.path()}), QProcess::CrashExit);
    EXPECT_TRUE(s.isSent(line));
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_TRUE(hub.requests().isEmpty());

    // After the restart, watch() and deliver(true) send the stored message once, with its text and
    // connection id, and the flagged line does not come back.
    showBoard();  // the restart
    form->board()->watch();
    form->board()->watch();
    form->board()->outbox()->deliver(true);
    const QVector<HubRequest> sent = taken(hub);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].parameter("message"), QStringLiteral("[12] nolu masa için [Mercimek Çorbası] Hazırlandı."));
    EXPECT_EQ(sent[0].parameter("connectionId"), "conn-ali");
    EXPECT_EQ(form->grid()->model()->rowCount(), 0);
}
