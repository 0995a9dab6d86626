// The board window end to end, offscreen, on a real company database and a loopback hub: lines
// from another connection appear and ring, the focus is kept, "Hazırlandı" flags, stores and sends,
// and an unreachable database or hub is told to the cook the way a kitchen needs.

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "tools/hub/HubStandIn.h"
#include "order_board/BoardFixture.h"
#include "order_board/ui/TFMain.h"
#include "session/ConfigStore.h"
#include "session/ConnectionParams.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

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
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override
    {
        ASSERT_TRUE(hub.listen());
        WriteConfig("Adisyon", "MobilPOS Mesaj URL", hub.baseUrl());
        WriteConfigPC("Siparis", QStringLiteral("Aktif Sekme(0:Yiyecek 1:İçecek 2:Diğer)"), "0");
        ticket = s.addTicket("12");
    }

    void showBoard()
    {
        form = std::make_unique<TFMain>(&sound);
        form->show();
        QApplication::processEvents();
    }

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

    int focusedRow() { return form->grid()->currentIndex().row(); }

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

TEST_F(TFMainTest, NewLinesAppearAtTheNextRefreshRingAndKeepTheFocus)
{
    s.addLine(ticket, BoardFixture::kSoup);
    const int second = s.addLine(ticket, BoardFixture::kKebab);
    showBoard();
    form->grid()->setCurrentIndex(form->grid()->model()->index(1, 0));
    EXPECT_EQ(form->board()->tSip->fieldByName("COUNTER")->asInteger(), second);

    s.addLine(ticket, BoardFixture::kSoup);  // another station's connection
    QTest::qWait(0);
    form->Timer1Timer();
    EXPECT_EQ(form->grid()->model()->rowCount(), 3);
    EXPECT_EQ(sound.plays, 1);
    EXPECT_EQ(focusedRow(), 1);
    form->Timer1Timer();
    EXPECT_EQ(sound.plays, 1);
}

TEST_F(TFMainTest, PreparedFlagsStoresAndSendsInOrderThenFocusesTheNextLine)
{
    const int first = s.addLine(ticket, BoardFixture::kSoup);
    s.addLine(ticket, BoardFixture::kKebab);
    showBoard();
    QTest::mouseClick(form->preparedButton(), Qt::LeftButton);
    EXPECT_TRUE(s.isSent(first));
    ASSERT_EQ(hub.requests().size(), 1);
    const HubRequest& request = hub.requests()[0];
    EXPECT_EQ(request.path, "/api/SendToClientById");
    EXPECT_EQ(request.accept, "application/json");
    QStringList names;
    for (const auto& p : request.parameters)
        names << p.first;
    EXPECT_EQ(names, QStringList({"senderName", "message", "garsonMsgId", "connectionId"}));
    EXPECT_EQ(request.parameter("senderName"), "G1");
    EXPECT_EQ(request.parameter("message"), QStringLiteral("[12] nolu masa için [Mercimek Çorbası] Hazırlandı."));
    EXPECT_EQ(request.parameter("connectionId"), "conn-ali");
    EXPECT_EQ(request.parameter("garsonMsgId").toInt(), s.messages().size());
    EXPECT_EQ(form->grid()->model()->rowCount(), 1);
    EXPECT_EQ(focusedRow(), 0);
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());
}

TEST_F(TFMainTest, UnreachableHubKeepsTheRowAndNamesTheAddress)
{
    WriteConfig("Adisyon", "MobilPOS Mesaj URL", "http://127.0.0.1:9");
    s.addLine(ticket, BoardFixture::kSoup);
    showBoard();
    form->BitBtn1Click();
    EXPECT_EQ(s.messages().size(), 1);
    const QStringList texts = s.dialogs.texts();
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
    CompanyConnString = "Provider=SQLite;Data Source=" + s.env.path("missing-folder/gone.sqlite");
    form->Timer1Timer();
    form->Timer1Timer();
    EXPECT_TRUE(form->titleBar()->text().startsWith(QStringLiteral("Veritabanına bağlanılamıyor")));
    EXPECT_EQ(form->grid()->model()->rowCount(), 1);
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());

    form->BitBtn1Click();
    form->BitBtn1Click();
    EXPECT_EQ(s.dialogs.transcript.size(), 1);  // told once that nothing was saved

    CompanyConnString = s.connectionString();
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
    form->KolonTasarmnKaydet1Click();
    form.reset();
    showBoard();
    EXPECT_TRUE(form->grid()->horizontalHeader()->isSectionHidden(0));
    form.reset();

    QFile corrupt(TFMain::layoutFile());
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    corrupt.write("\x01\x02 not json {{{");
    corrupt.close();
    showBoard();
    EXPECT_FALSE(form->grid()->horizontalHeader()->isSectionHidden(0));
    form->KolonTasarmnSil1Click();
    EXPECT_FALSE(QFile::exists(TFMain::layoutFile()));
}
