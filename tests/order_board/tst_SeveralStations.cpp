// Two boards and the point-of-sale simulator (a separate process) on one SQLite file: every line
// reaches the boards it belongs to, is flagged exactly once, is notified exactly once, and no
// write is lost to a locked database.

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "order_board/BoardFixture.h"
#include "order_board/OrderBoard.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"
#include "tools/hub/HubStandIn.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString simulatorProgram()
{
    return QStringLiteral(POS_SIMULATOR);
}

// One pass of a cook at a board: refresh, then prepare what is shown.
void work(OrderBoard& board)
{
    board.refresh();
    for (int i = 0; i < 5 && !board.tSip->isEmpty(); ++i)
        board.markPrepared();
}

}  // namespace

TEST(SeveralStations, TwoBoardsAndThePointOfSaleShareOneFile)
{
    BoardFixture s;
    HubStandIn hub;
    ASSERT_TRUE(hub.listen());
    WriteConfig("Adisyon", "MobilPOS Mesaj URL", hub.baseUrl());

    CountingSound foodSound, allSound;
    OrderBoard food(&foodSound);
    food.prepare();
    food.selectStation(OrderBoard::Food);
    // The second board writes its flags through a connection of its own, as another workstation does.
    TNovartaDB second;
    second.setConnectionString(s.connectionString());
    OrderBoard all(&allSound);
    all.prepare();
    all.tSip->setConnection(&second);
    all.selectStation(OrderBoard::All);

    const int lines = 300;
    QProcess simulator;
    simulator.start(
        simulatorProgram(),
        {"--connection", s.connectionString(), "--lines", QString::number(lines), "--rate", "3000", "--station", "all"});
    ASSERT_TRUE(simulator.waitForStarted()) << qPrintable(simulator.errorString());
    while (simulator.state() != QProcess::NotRunning) {
        work(food);
        work(all);
        simulator.waitForFinished(20);
    }
    ASSERT_EQ(simulator.exitCode(), 0) << simulator.readAllStandardError().toStdString();
    for (int pass = 0; pass < 200 && (!food.tSip->isEmpty() || !all.tSip->isEmpty() || pass < 2); ++pass) {
        work(food);
        work(all);
    }

    TNovartaDB& db = s.db();
    const int written = scalar(db, "SELECT COUNT(*) FROM FSSTRARV");
    EXPECT_EQ(written, lines);
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM FSSTRARV WHERE IFNULL(GONDERILDI,0)=0"), 0);
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM GARSONMSG"), lines);  // one message per line, none twice
    EXPECT_EQ(int(hub.requests().size()), lines);
    EXPECT_GT(foodSound.plays + allSound.plays, 0);
}
