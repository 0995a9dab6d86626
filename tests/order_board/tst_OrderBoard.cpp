// The board's work without its window, on a real company database: station statements, the
// refresh and its ringing rule, kept focus, and the prepared action.

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "order_board/BoardFixture.h"
#include "order_board/OrderBoard.h"
#include "session/ConfigStore.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh BoardFixture, a counting sound and a board wired to that sound. Members
// are built in declaration order, so the sound exists before the board takes its address and is
// destroyed after it. SetUp then runs prepare() once.
class OrderBoardTest : public ::testing::Test {
protected:
    // The hub address is written before prepare() reads the settings. The station test below shows
    // that a changed setting only takes effect once prepare() runs again.
    void SetUp() override
    {
        // The hub is not reached in these tests: a closed loopback port fails at once.
        WriteConfig("Adisyon", "MobilPOS Mesaj URL", "http://127.0.0.1:9");
        board.prepare();
    }

    // Reads the COUNTER column of every record by row index, giving the shown lines' ids in board
    // order; an empty board gives an empty list.
    QList<int> counters()
    {
        QList<int> out;
        for (int r = 0; r < board.tSip->recordCount(); ++r)
            out << board.tSip->valueAt(r, board.tSip->fieldByName("COUNTER")->index()).toInt();
        return out;
    }

    // The COUNTER of the record that the cursor of tSip stands on, that is, the focused line.
    int current() { return board.tSip->fieldByName("COUNTER")->asInteger(); }

    BoardFixture s;
    CountingSound sound;
    OrderBoard board{&sound};
};

}  // namespace

// Ticket "5" holds one Food line, one Drinks line and a kHidden line that no station shows, All
// included. The soup on table "Z1" appears only after ROVU Aktif is set and prepare() runs again.
TEST_F(OrderBoardTest, StationsFilterTheLinesAndZTablesStayHiddenUnlessConfigured)
{
    const int t1 = s.addTicket("5");
    const int soup = s.addLine(t1, BoardFixture::kSoup);
    const int ayran = s.addLine(t1, BoardFixture::kAyran);
    s.addLine(t1, BoardFixture::kHidden);
    const int zSoup = s.addLine(s.addTicket("Z1"), BoardFixture::kSoup);

    // Each station with the COUNTERs it must show, in order; streaming c.station names the failing
    // case.
    struct Case {
        int station;
        QList<int> lines;
    } cases[] = {{OrderBoard::Food, {soup}}, {OrderBoard::Drinks, {ayran}}, {OrderBoard::All, {soup, ayran}}};
    for (const Case& c : cases) {
        board.selectStation(c.station);
        EXPECT_EQ(counters(), c.lines) << c.station;
    }
    // With ROVU Aktif on, the Z table's line joins All after the other two, following COUNTER
    // order.
    WriteConfig("Siparis", "ROVU Aktif", "1");
    board.prepare();
    board.selectStation(OrderBoard::All);
    EXPECT_EQ(counters(), QList<int>({soup, ayran, zSoup}));
}

TEST_F(OrderBoardTest, OnlyGrowthBetweenRefreshesRingsAndTheFocusStays)
{
    const int t = s.addTicket("7");
    const int a = s.addLine(t, BoardFixture::kSoup);
    const int b = s.addLine(t, BoardFixture::kKebab);
    board.selectStation(OrderBoard::Food);
    // Puts the focus on the kebab so the refreshes below can show whether it survives.
    board.tSip->locate("COUNTER", {b});

    const int c = s.addLine(t, BoardFixture::kSoup);
    // The board held a and b and now holds a, b and c, so the count grew from 2 to 3: one ring,
    // and b keeps the focus.
    board.refresh();
    EXPECT_EQ(sound.plays, 1);
    EXPECT_EQ(current(), b);

    // One new and one prepared elsewhere: same count, no ring.
    s.db().execute("UPDATE FSSTRARV SET GONDERILDI=1 WHERE COUNTER=:C", {{"C", a}});
    s.addLine(t, BoardFixture::kKebab);
    // a is dropped and a new kebab is added: b, c and the new line are still three rows, so plays
    // stays at 1.
    board.refresh();
    EXPECT_EQ(sound.plays, 1);
    EXPECT_EQ(current(), b);

    // Two new and one prepared: grew by one, rings.
    s.db().execute("UPDATE FSSTRARV SET GONDERILDI=1 WHERE COUNTER=:C", {{"C", b}});
    s.addLine(t, BoardFixture::kSoup);
    s.addLine(t, BoardFixture::kSoup);
    // b is dropped and two soups are added: c, the earlier kebab and the two soups make four rows
    // against three.
    board.refresh();
    EXPECT_EQ(sound.plays, 2);
    EXPECT_EQ(current(), c);  // the focused line went: the first line is current
    EXPECT_TRUE(sound.lastFile.endsWith("/siparis.wav"));
}

TEST_F(OrderBoardTest, PreparedFlagsTheLineStoresTheMessageAndMovesTheFocusOn)
{
    const int t = s.addTicket("12");
    const int first = s.addLine(t, BoardFixture::kSoup);
    const int second = s.addLine(t, BoardFixture::kKebab, "acılı", "NOBODY");
    board.selectStation(OrderBoard::Food);
    // markPrepared works on the focused line, which after selectStation is the first one.
    board.markPrepared();
    EXPECT_TRUE(s.isSent(first));
    EXPECT_EQ(counters(), QList<int>({second}));
    EXPECT_EQ(current(), second);
    // Message rows are read by column: 0 is the ticket id, 1 the table number, 2 the GARSONID, 3
    // the text, and 4 is expected to be 1.
    auto rows = s.messages();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), t);
    EXPECT_EQ(rows[0][1].toString(), "12");
    // The text is built as "[table] nolu masa için [product] Hazırlandı." from the ticket's table
    // number and the line's product name.
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("[12] nolu masa için [Mercimek Çorbası] Hazırlandı."));
    EXPECT_EQ(rows[0][4].toInt(), 1);

    // The last line: an unknown waiter gets GARSONID 0; the focus lands on the first line.
    board.markPrepared();
    rows = s.messages();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][2].toInt(), 0);
    EXPECT_TRUE(board.tSip->isEmpty());
    board.markPrepared();  // an empty board does nothing
    EXPECT_EQ(s.messages().size(), 2);
}

TEST_F(OrderBoardTest, LinePreparedAtAnotherStationIsNeitherFlaggedNorSentTwice)
{
    const int t = s.addTicket("3");
    const int line = s.addLine(t, BoardFixture::kSoup);
    board.selectStation(OrderBoard::Food);
    // The line is flagged through the fixture's connection after the board loaded it, so the board
    // still shows it when markPrepared runs.
    s.db().execute("UPDATE FSSTRARV SET GONDERILDI=1 WHERE COUNTER=:C", {{"C", line}});
    // Dialogs left by earlier steps are cleared, so the last check sees only what markPrepared
    // opens.
    s.dialogs.clear();
    // Finding the line already flagged, markPrepared stores no message, drops the row and opens no
    // dialog.
    board.markPrepared();
    EXPECT_TRUE(s.messages().isEmpty());
    EXPECT_TRUE(board.tSip->isEmpty());
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());
}

TEST_F(OrderBoardTest, QuotesAndTurkishLettersInTextsAreStoredUnchanged)
{
    // Stock 9 has EK5 'LCD' and POSTURU '1', the values the Food statement filters on, so its line
    // shows under Food.
    s.db().execute("INSERT INTO STOK (STOKID, ADI, EK5, POSTURU) VALUES (9, :A, 'LCD', '1')",
                   {{"A", QStringLiteral("Şef'in \"özel\" köftesi 🍖")}});
    // The table number holds an apostrophe and the line carries a 1000-letter note. The note does
    // not enter the message, and the name's quotes and emoji come through as written.
    s.addLine(s.addTicket("O'5"), 9, QString(1000, QChar(u'ğ')));
    board.selectStation(OrderBoard::Food);
    board.markPrepared();
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_EQ(s.messages()[0][3].toString(), QStringLiteral("[O'5] nolu masa için [Şef'in \"özel\" köftesi 🍖] Hazırlandı."));
}

// This test builds its own fixture and board, and writes the settings before prepare() reads them.
// "abc" and the empty string are not numbers, so 14 and 50 are used, while the per-PC tab value
// "1" is taken as it is.
TEST(OrderBoardSettings, NonNumbersFallBackToTheirDefaults)
{
    BoardFixture s;
    WriteConfig("Siparis", "Baslik Font Buyukluk", "abc");
    WriteConfig("Siparis", "Scroll Genislik", "");
    WriteConfigPC("Siparis", QStringLiteral("Aktif Sekme(0:Yiyecek 1:İçecek 2:Diğer)"), "1");
    CountingSound sound;
    OrderBoard board(&sound);
    const BoardSettings settings = board.prepare();
    EXPECT_EQ(settings.headerFontSize, 14);
    EXPECT_EQ(settings.scrollBarWidth, 50);
    EXPECT_EQ(settings.startStation, 1);
}

TEST(OrderBoardStatements, StationTextReplacesEveryPlaceholder)
{
    CountingSound sound;
    OrderBoard board(&sound);
    // RovuAktif is set directly and prepare() is never called: boardStatement builds its text from
    // the station and that flag.
    board.RovuAktif = false;
    const QString food = board.boardStatement(OrderBoard::Food);
    EXPECT_FALSE(food.contains("[POSTURU]"));
    // For Food the [POSTURU] placeholder becomes a POSTURU=1 condition, and only lines of the
    // earliest date in PTARIH are selected.
    EXPECT_TRUE(food.contains(" AND POSTURU=1 AND  TARIH IN(SELECT MIN(TARIH) FROM PTARIH) ORDER BY COUNTER "));
    // With RovuAktif off, lines on tables whose number starts with Z are left out.
    EXPECT_TRUE(food.contains("WHERE ISNULL(GONDERILDI,0)=0  AND LEFT(MASANO,1)<>'Z' AND"));
    board.RovuAktif = true;
    // With RovuAktif on the Z condition is gone. Station 7 is none of the named stations, so its
    // placeholder becomes 1=1.
    EXPECT_TRUE(board.boardStatement(7).contains("WHERE ISNULL(ADSSATIR.GONDERILDI,0)=0 AND STOK.EK5='LCD' AND 1=1 AND TARIH"));
}

namespace {
// A player whose every sound fails, as a missing file, a file that is not a WAV or no audio device.
class BrokenSound final : public SoundPlayer {
public:
    void play(const QString& file) override
    {
        // Counts every call, then reports the failure through onError when a handler is set.
        ++plays;
        if (onError)
            onError("siparis.wav çalınamadı: " + file);
    }
    int plays = 0;
};
}  // namespace

// Each of three refreshes sees one new line, so each rings and each play fails. The board still
// fills to three rows, and only one dialog names siparis.wav.
TEST(OrderBoardSound, AFailingSoundIsShownOnceAndTheRefreshGoesOn)
{
    BoardFixture s;
    BrokenSound sound;
    OrderBoard board(&sound);
    board.prepare();
    const int ticket = s.addTicket("1");
    board.selectStation(OrderBoard::All);
    for (int round = 0; round < 3; ++round) {
        s.addLine(ticket, BoardFixture::kSoup);
        board.refresh();
    }
    EXPECT_EQ(sound.plays, 3);
    EXPECT_EQ(board.tSip->recordCount(), 3);
    EXPECT_EQ(s.dialogs.texts().filter("siparis.wav").size(), 1);
}
