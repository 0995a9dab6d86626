// Timing of the board's database work on a large history: the board statement through our dataset
// against the same statement stepped through the bare sqlite3 API, one full refresh (requery and
// grid model update), and one "Hazırlandı" round trip with the message-hub stand-in.
//
//   bench_board [history-lines] [open-lines] [rounds]     (defaults: 1000000 200 50)

#include "BenchSession.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/DataSetModel.h"
#include "data/db/SqliteDialect.h"
#include "data/db/SqliteEngine.h"
#include "data/schema/DesktopDatabase.h"
#include "tools/hub/HubStandIn.h"
#include "order_board/OrderBoard.h"
#include "order_board/SoundPlayer.h"
#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "session/ConfigStore.h"
#include "session/ConnectionParams.h"
#include "platform/ProgramIdentity.h"
#include "session/TFSDM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

#include "BareSqlite.h"

namespace {

// History lines (all prepared) and open lines, spread over tickets of earlier days and of today.
void fill(const QString& file, int history, int open)
{
    // The tables already exist, because main opened and closed the session database before this
    // runs. This bare connection writes every row without going through the dataset.
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    // All inserts run in one transaction, so the rows are committed once at the end. Otherwise
    // each insert would commit on its own.
    exec(db, "BEGIN");
    exec(db, "INSERT INTO STOK (STOKID, ADI, EK5, POSTURU) VALUES (1,'Mercimek Çorbası','LCD','1'),(2,'Ayran','LCD','2')");
    exec(db, "INSERT INTO GARSON (GKODU, GADI, SIGNALID) VALUES ('G1','Ali','c1')");
    // PTARIH holds one date, the same one the today tickets get in TARIH below.
    exec(db, "INSERT INTO PTARIH (TARIH) VALUES ('2026-12-14 00:00:00')");
    sqlite3_stmt* ticket = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO FISARSIV (FISCOUNTER, MASANO, TARIH, FISNO) VALUES (?, ?, ?, ?)", -1, &ticket, nullptr);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO FSSTRARV (FISCOUNTER, STOKID, ADET, GARSONKODU, SAAT, GONDERILDI) VALUES (?, ?, 1, 'G1', "
                       "'2026-12-14 19:30:00', ?)",
                       -1, &line, nullptr);
    const int perTicket = 4;
    const int total = history + open;
    for (int i = 0; i < total; ++i) {
        const int t = i / perTicket + 1;
        const bool today = i >= history;
        // The ticket row is inserted once, at the first line of each ticket.
        if (i % perTicket == 0) {
            sqlite3_bind_int(ticket, 1, t);
            // SQLITE_TRANSIENT makes sqlite copy the table number, because the temporary
            // QByteArray is gone after the call. The string literals on the next line can stay
            // SQLITE_STATIC.
            sqlite3_bind_text(ticket, 2, QByteArray::number(t % 40).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ticket, 3, today ? "2026-12-14 00:00:00" : "2025-06-01 00:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_int(ticket, 4, t);
            sqlite3_step(ticket);
            sqlite3_reset(ticket);
        }
        sqlite3_bind_int(line, 1, t);
        sqlite3_bind_int(line, 2, i % 2 + 1);
        // History lines are stored as already sent (1) and open lines as not sent (0). STOKID on
        // the line before alternates between the two stock rows.
        sqlite3_bind_int(line, 3, today ? 0 : 1);
        sqlite3_step(line);
        sqlite3_reset(line);
    }
    sqlite3_finalize(ticket);
    sqlite3_finalize(line);
    exec(db, "COMMIT");
    // ANALYZE gathers statistics for the query planner on the filled tables before anything is
    // timed.
    exec(db, "ANALYZE");
    sqlite3_close(db);
}

// Each round prepares the statement again, so preparation is part of the bare figure. The text
// goes through the same SQLite translation as the dataset's statement.
double rawStatementMs(const QString& file, const QString& sql, int rounds)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    const QByteArray text = db::translateToSqlite(sql).toUtf8();
    QElapsedTimer timer;
    timer.start();
    int rows = 0;
    for (int r = 0; r < rounds; ++r) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr);
        // Every column of every row is inspected, and non-empty text cells are counted, so the
        // bare side reads the values and not only steps over the rows.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                rows += sqlite3_column_type(stmt, c) == SQLITE_TEXT ? int(sqlite3_column_bytes(stmt, c) > 0) : 0;
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    // Returns milliseconds per round: nanoseconds divided by 1e6, then by rounds, which must be
    // positive.
    return double(timer.nsecsElapsed()) / 1e6 / rounds;
}

// Wall time of rounds calls to body, averaged per call. A rounds of zero divides by zero.
template <typename Body>
double averageMs(int rounds, Body&& body)
{
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < rounds; ++r)
        body();
    return double(timer.nsecsElapsed()) / 1e6 / rounds;
}

}  // namespace

int main(int argc, char** argv)
{
    Environment::keepTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    const int history = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int open = argc > 2 ? std::atoi(argv[2]) : 200;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 50;

    QTemporaryDir dir;
    const QString file = prepareBenchSession(dir, "bench.sqlite");

    TFSDM session(&app);
    session.DB->open();  // creates the company database
    // The session connection is closed again so that fill writes through its own connection alone.
    session.DB->close();
    QElapsedTimer fillTimer;
    fillTimer.start();
    fill(file, history, open);
    std::printf("filled %d history + %d open lines in %.1f s\n", history, open, fillTimer.elapsed() / 1000.0);

    SilentSound sound;
    OrderBoard board(&sound);
    board.prepare();
    // The bare side is handed the same statement text the board builds for all stations.
    const QString sql = board.boardStatement(OrderBoard::All);
    board.selectStation(OrderBoard::All);
    // The model is attached to tSip, so each refresh below also pays for updating the grid model.
    db::DataSetModel model(board.tSip);
    std::printf("board lines: %d\n", board.tSip->recordCount());

    const double raw = rawStatementMs(file, sql, rounds);
    const double dataset = averageMs(rounds, [&] { board.tSip->requery(); });
    const double refresh = averageMs(rounds, [&] { board.refresh(); });
    std::printf("board statement, bare sqlite3 (prepare+step):  %8.2f ms\n", raw);
    std::printf("board statement, dataset requery:              %8.2f ms  (ratio %.2f)\n", dataset, dataset / raw);
    std::printf("refresh (requery + grid model update):         %8.2f ms  (ratio %.2f)\n", refresh, refresh / raw);

    HubStandIn hub;
    hub.listen();
    WriteConfig("Adisyon", "MobilPOS Mesaj URL", hub.baseUrl());
    // Each round marks one line prepared, so the rounds are capped by the lines on the board.
    const int prepared = std::min(rounds, board.tSip->recordCount());
    const double roundTrip = averageMs(prepared, [&] { board.markPrepared(); });
    std::printf("\"Hazirlandi\" round trip (flag, message row, hub GET, requery): %8.2f ms over %d lines, %d hub requests\n",
                roundTrip, prepared, int(hub.requests().size()));
    return 0;
}
