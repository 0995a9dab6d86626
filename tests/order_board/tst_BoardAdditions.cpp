// What the board does beyond the first build, without its window and on a real company database:
// the cheap change check between ticks, waiting times and service speed, recall, all-day counts,
// and the waiter messages that wait for the hub.

#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "order_board/BoardFixture.h"
#include "order_board/ChangeProbe.h"
#include "order_board/OrderBoard.h"
#include "order_board/WaiterOutbox.h"
#include "session/ConfigStore.h"
#include "support/QtPrinters.h"
#include "support/RecordingEngine.h"
#include "tools/hub/HubStandIn.h"

#include <gtest/gtest.h>

namespace {

class BoardAdditionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hub must listen before its URL is written to the config the board reads.
        ASSERT_TRUE(hub.listen());
        WriteConfig("Adisyon", "MobilPOS Mesaj URL", hub.baseUrl());
        ticket = s.addTicket("7");
    }

    void openBoard()
    {
        board.prepare();
        board.selectStation(OrderBoard::Food);
    }

    void setOrderedAt(int counter, const char* time)
    {
        // Moves a line's order time on the fixed business date, which makes its waiting time.
        s.db().execute(QStringLiteral("UPDATE FSSTRARV SET SAAT='2026-12-14 %1' WHERE COUNTER=%2").arg(time).arg(counter));
    }

    BoardFixture s;
    HubStandIn hub;
    CountingSound sound;
    OrderBoard board{&sound};
    int ticket = 0;
};

}  // namespace

// The probe ignores its first reading and this connection's own writes. It reports a commit from
// another connection exactly once.
TEST_F(BoardAdditionsTest, DataVersionSeesAnotherConnectionsCommitAndNothingElse)
{
    openBoard();
    ChangeProbe probe(&s.db());
    EXPECT_FALSE(probe.changed());  // the starting point
    EXPECT_FALSE(probe.changed());
    s.db().execute("INSERT INTO CONFIG (PROGNAME) VALUES ('own')");  // this connection's own write
    EXPECT_FALSE(probe.changed());

    // A second connection to the same database file.
    TNovartaDB other;
    other.setConnectionString(s.connectionString());
    other.execute("INSERT INTO FSSTRARV (FISCOUNTER, STOKID, ADET, GARSONKODU) VALUES (" + QString::number(ticket)
                  + ", 1, 1, 'G1')");
    EXPECT_TRUE(probe.changed());
    EXPECT_FALSE(probe.changed());
}

// On a server, the probe reads MAX(COUNTER). Two answers are queued, but a second call within the
// same second runs no statement.
TEST(ChangeProbeServer, OneIndexedProbeASecondWithItsRecordedText)
{
    ensureCoreApplication();
    TNovartaDB server;
    server.setConnectionString("Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=OTEL;Data Source=MUTFAK");
    const auto log = RecordingEngine::install(server);
    log->answers << QVector<db::ResultSet>{singleValue("SONSATIR", 41)} << QVector<db::ResultSet>{singleValue("SONSATIR", 42)};
    ChangeProbe probe(&server);
    EXPECT_FALSE(probe.changed());
    EXPECT_FALSE(probe.changed());  // within the second: no statement
    EXPECT_EQ(log->statements, QStringList({"SELECT MAX(COUNTER) AS SONSATIR FROM FSSTRARV WITH(NOLOCK)"}));
}

TEST(BoardStatementsOnServer, RecallAndServiceSpeedTextsAsTheServerGetsThem)
{
    const bool was = SQLServerMode;
    // SQLServerMode is a global flag. It is turned on for these texts and restored at the end.
    SQLServerMode = true;
    EXPECT_EQ(OrderBoard::recallStatement(QDate(2026, 12, 14), "KITCHEN1", 10),
              "SELECT TOP 10 ADSSATIR.COUNTER,ADISYON.MASANO,STOK.ADI AS URUNADI,ADSSATIR.ADET,ADSSATIR.HAZIRSAAT FROM FSSTRARV "
              "AS ADSSATIR INNER JOIN FISARSIV AS ADISYON ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER INNER JOIN STOK ON "
              "STOK.STOKID=ADSSATIR.STOKID WHERE ADSSATIR.GONDERILDI=1 AND ADSSATIR.HAZIRPC='KITCHEN1' AND "
              "ADSSATIR.HAZIRSAAT>='12.14.2026 00:00:00' ORDER BY ADSSATIR.HAZIRSAAT DESC,ADSSATIR.COUNTER DESC");
    // Server dates are written as 'MM.DD.YYYY hh:mm:ss'. The default mode writes #12/14/2026
    // 18:30:00#, as checked at the end of ServiceSpeedOfTheLastHourAtThisWorkstation.
    EXPECT_EQ(OrderBoard::serviceSpeedStatement(QDateTime(QDate(2026, 12, 14), QTime(18, 30)), "KITCHEN1"),
              "SELECT SAAT,HAZIRSAAT FROM FSSTRARV WHERE HAZIRSAAT>='12.14.2026 18:30:00' AND HAZIRPC='KITCHEN1'");
    SQLServerMode = was;
}

// The SAAT default on a server: a column that already has a default keeps it quietly; any other
// refusal is shown, whatever its words.
TEST_F(BoardAdditionsTest, SaatDefaultFailureIsJudgedByTheServersNumber)
{
    // Error 1781 (the column already has a default) is silent. 1752 is shown with its text, and so
    // is a lost connection that has no number.
    struct Case {
        const char* name;
        db::DbError error;
        bool shown;
    } cases[] = {
        {"alreadyBound", db::DbError(db::ErrorKind::Other, "Column already has a DEFAULT bound to it.", {}, 1781), false},
        {"invalidColumn",
         db::DbError(db::ErrorKind::Other, "Column 'SAAT' in table 'FSSTRARV' is invalid for creating a default constraint.", {},
                     1752),
         true},
        {"lostMidway", db::DbError(db::ErrorKind::ConnectionLost, "Communication link failure (DEFAULT GETDATE())"), true},
    };
    for (const Case& c : cases) {
        // Cleared per case so texts() holds only that case's dialog.
        s.dialogs.transcript.clear();
        TNovartaDB server;
        server.setConnectionString("Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=OTEL;Data Source=MUTFAK");
        const auto log = RecordingEngine::install(server);
        log->failures.append({"DF_FSSTRARV_SAAT", c.error});
        OrderBoard::ensureSaatDefault(server);
        EXPECT_EQ(s.dialogs.texts(), c.shown ? QStringList{c.error.message()} : QStringList()) << c.name;
    }
}

// The clock stands at 19:30:15. An order at 19:30:00 has waited 0 whole minutes, one at 19:05:00
// has waited 25, and an index past the two lines gives -1.
TEST_F(BoardAdditionsTest, WaitingMinutesCountFromTheOrderTime)
{
    const int fresh = s.addLine(ticket, BoardFixture::kSoup);
    const int older = s.addLine(ticket, BoardFixture::kKebab);
    setOrderedAt(fresh, "19:30:00");
    setOrderedAt(older, "19:05:00");
    openBoard();
    EXPECT_EQ(board.waitingMinutes(0), 0);
    EXPECT_EQ(board.waitingMinutes(1), 25);
    EXPECT_EQ(board.waitingMinutes(2), -1);
    // With no configuration, the defaults are a warning at 10 minutes and an alarm at 20.
    EXPECT_EQ(board.settings().warnMinutes, 10);
    EXPECT_EQ(board.settings().alarmMinutes, 20);
}

struct SpeedCase {
    const char* name;
    QVector<double> minutes;
    int lines;
    double average;
    double p90;
};

class ServiceSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(ServiceSpeedTest, AverageAndNinetiethPercentile)
{
    const ServiceSpeed speed = serviceSpeedOf(GetParam().minutes);
    EXPECT_EQ(speed.lines, GetParam().lines);
    EXPECT_DOUBLE_EQ(speed.average, GetParam().average);
    EXPECT_DOUBLE_EQ(speed.percentile90, GetParam().p90);
}

// Worked cases: 1 to 10 unsorted gives an average of 5.5 and a 90th percentile of 9. {1,1,45,1,1}
// gives 49/5 = 9.8 and 45. One value is both average and percentile, and no values give zeros.
INSTANTIATE_TEST_SUITE_P(Cases, ServiceSpeedTest,
                         ::testing::Values(SpeedCase{"none", {}, 0, 0, 0}, SpeedCase{"one", {4}, 1, 4, 4},
                                           SpeedCase{"ten_unsorted", {10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 10, 5.5, 9},
                                           SpeedCase{"one_slow_line_of_five", {1, 1, 45, 1, 1}, 5, 9.8, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardAdditionsTest, ServiceSpeedOfTheLastHourAtThisWorkstation)
{
    const int first = s.addLine(ticket, BoardFixture::kSoup);
    setOrderedAt(first, "19:20:15");  // prepared at 19:30:15: ten minutes
    openBoard();
    board.markPrepared();
    board.refresh();
    EXPECT_EQ(board.serviceSpeed().lines, 1);
    EXPECT_DOUBLE_EQ(board.serviceSpeed().average, 10);
    EXPECT_EQ(OrderBoard::serviceSpeedStatement(QDateTime(QDate(2026, 12, 14), QTime(18, 30)), "KITCHEN1"),
              "SELECT SAAT,HAZIRSAAT FROM FSSTRARV WHERE HAZIRSAAT>=#12/14/2026 18:30:00# AND HAZIRPC='KITCHEN1'");
}

// Both read the lines prepared since a time out of every line ever sold: through an index, or each
// "Hazırlandı" grows slower with the history.
TEST_F(BoardAdditionsTest, PreparedLinesAreFoundThroughAnIndex)
{
    // Each plan row's last column is its detail text, which must name the index on HAZIRSAAT.
    openBoard();
    const QDateTime since(QDate(2026, 12, 14), QTime(18, 30));
    for (const QString& sql : {OrderBoard::serviceSpeedStatement(since, "KITCHEN1"),
                               OrderBoard::recallStatement(since.date(), "KITCHEN1", 10)}) {
        QStringList plan;
        for (const auto& row : s.db().query("EXPLAIN QUERY PLAN " + sql).rows)
            plan << row.last().toString();
        EXPECT_TRUE(plan.join('\n').contains("IX_FSSTRARV_HAZIRSAAT")) << qPrintable(plan.join('\n'));
    }
}

TEST_F(BoardAdditionsTest, RecallBringsTheLineBackLogsItAndTheWaiterHearsOnce)
{
    const int soup = s.addLine(ticket, BoardFixture::kSoup);
    const int kebab = s.addLine(ticket, BoardFixture::kKebab);
    openBoard();
    // Each call prepares one line, so both lines become recall candidates.
    board.markPrepared();
    board.markPrepared();
    const QVector<PreparedLine> lines = board.recallCandidates();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].counter, kebab);  // newest first
    EXPECT_EQ(lines[1].counter, soup);
    EXPECT_EQ(lines[1].product, QStringLiteral("Mercimek Çorbası"));

    // A recall clears the sent flag, puts the line back on the board and writes one 'Geri Al' log
    // row keyed by its COUNTER.
    ASSERT_TRUE(board.recall(soup));
    EXPECT_FALSE(s.isSent(soup));
    EXPECT_EQ(board.tSip->recordCount(), 1);
    EXPECT_EQ(board.tSip->fieldByName("COUNTER")->asInteger(), soup);
    EXPECT_EQ(scalar(s.db(), QStringLiteral("SELECT COUNT(*) FROM LOG WHERE ISLEM='Geri Al' AND KAYITNO='%1'").arg(soup)), 1);

    board.markPrepared();  // prepared again: the waiter already knows
    EXPECT_TRUE(s.isSent(soup));
    // Still two messages and two hub requests: re-preparing does not notify the waiter again.
    EXPECT_EQ(s.messages().size(), 2);
    EXPECT_EQ(taken(hub).size(), 2);
    // A COUNTER that does not exist is refused.
    EXPECT_FALSE(board.recall(999999));
}

TEST_F(BoardAdditionsTest, AllDayCountsAddUpTheOpenLinesByProduct)
{
    s.addLine(ticket, BoardFixture::kSoup);
    s.addLine(ticket, BoardFixture::kKebab);
    // The second ticket's soup adds up with the first one across tickets.
    s.addLine(s.addTicket("8"), BoardFixture::kSoup);
    s.addLine(ticket, BoardFixture::kAyran);  // another station
    openBoard();
    const auto counts = board.allDayCounts();
    ASSERT_EQ(counts.size(), 2);
    // Ayran belongs to the drinks station and is left out. Names sort Adana before Mercimek.
    EXPECT_EQ(counts[0], qMakePair(QStringLiteral("Adana Kebap"), 1.0));
    EXPECT_EQ(counts[1], qMakePair(QStringLiteral("Mercimek Çorbası"), 2.0));
}

TEST_F(BoardAdditionsTest, MessagesOfAHubOutageWaitAndGoOutOnceInOrderWithOneWarning)
{
    hub.setFailing(true);
    s.addLine(ticket, BoardFixture::kSoup);
    s.addLine(ticket, BoardFixture::kKebab);
    openBoard();
    board.markPrepared();
    board.markPrepared();
    EXPECT_EQ(s.dialogs.transcript.size(), 2);  // the two texts, once for the outage
    EXPECT_TRUE(s.dialogs.texts().value(0).startsWith(QStringLiteral("Bağlantı Kurulamadı. Hata: ")));
    // Both messages stay queued, with HUBTESLIM still 0 in the database.
    EXPECT_EQ(board.outbox()->pending(), 2);
    EXPECT_EQ(scalar(s.db(), "SELECT COUNT(*) FROM GARSONMSG WHERE HUBTESLIM=0"), 2);
    EXPECT_GE(board.outbox()->failuresInARow(), 1);

    hub.setFailing(false);
    // One deliver per message. The messages leave in ascending garsonMsgId order, and the recovery
    // shows no new dialog.
    board.outbox()->deliver(true);
    board.outbox()->deliver(true);
    const QVector<HubRequest> sent = taken(hub);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_LT(sent[0].parameter("garsonMsgId").toInt(), sent[1].parameter("garsonMsgId").toInt());
    EXPECT_TRUE(sent[0].parameter("message").contains(QStringLiteral("Mercimek")));
    EXPECT_EQ(board.outbox()->pending(), 0);
    EXPECT_EQ(scalar(s.db(), "SELECT COUNT(*) FROM GARSONMSG WHERE HUBTESLIM=1"), 2);
    EXPECT_EQ(s.dialogs.transcript.size(), 2);
}

// Two boards of one workstation see the same waiting message; the second one delivers while the
// first waits for the hub's answer. Only the board that took the message sends it.
TEST_F(BoardAdditionsTest, AMessageAnotherBoardIsSendingIsNotSentAgain)
{
    hub.setFailing(true);
    s.addLine(ticket, BoardFixture::kSoup);
    openBoard();
    OrderBoard other{&sound};
    other.prepare();
    other.selectStation(OrderBoard::Food);
    board.markPrepared();
    hub.setFailing(false);
    taken(hub);

    bool once = false;
    // The other board delivers while this board's request is still being answered. std::exchange
    // lets that nested delivery run only on the first request.
    QObject::connect(&hub, &HubStandIn::requestReceived, [&] {
        if (!std::exchange(once, true))
            other.outbox()->deliver(true);
    });
    board.outbox()->deliver(true);
    // Only one request was taken and one row marked delivered, so the other board did not send the
    // message again.
    EXPECT_EQ(taken(hub).size(), 1);
    EXPECT_EQ(scalar(s.db(), "SELECT COUNT(*) FROM GARSONMSG WHERE HUBTESLIM=1"), 1);
}

TEST(WaiterOutboxPause, GrowsFromASecondToAMinute)
{
    // Zero failures give no pause. Each further failure doubles the pause from one second, so 6
    // failures give 32000 ms. Seven would give 64000 and are capped at 60000.
    const QVector<QPair<int, int>> cases{{0, 0}, {1, 1000}, {2, 2000}, {3, 4000}, {6, 32000}, {7, 60000}, {30, 60000}};
    for (const auto& [failures, pause] : cases)
        EXPECT_EQ(WaiterOutbox::pauseMs(failures), pause) << failures;
}

TEST_F(BoardAdditionsTest, SwitchedOffTheBoardBehavesAsBefore)
{
    // Every added feature is switched off under "Siparis".
    for (const char* key : {"Anlik Yenileme Aktif", "Bekleme Suresi Aktif", "Tuslar Aktif", "Geri Al Aktif",
                            "Gunluk Toplam Aktif", "Bildirim Kuyrugu Aktif", "Servis Hizi Aktif"})
        WriteConfig("Siparis", QString::fromUtf8(key), "0");
    const int line = s.addLine(ticket, BoardFixture::kSoup);
    openBoard();
    const BoardSettings& set = board.settings();
    EXPECT_FALSE(set.instantRefresh || set.waitingTime || set.keys || set.recall || set.allDay || set.outbox || set.serviceSpeed);
    // Even with everything switched off, preparing still sets the sent flag and delivers one
    // waiter message straight away.
    board.markPrepared();
    EXPECT_TRUE(s.isSent(line));
    EXPECT_EQ(taken(hub).size(), 1);
    EXPECT_EQ(s.messages().size(), 1);
}
