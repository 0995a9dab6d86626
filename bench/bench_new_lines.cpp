// How soon a line committed by another process is in the board's model, with the board's own
// timers running (the five-second refresh and the watch between its ticks), and what one check
// costs when nothing changed, against the bare engine's pragma in the same run.
//
//   bench_new_lines [lines]     (default 100)

#include "BenchSession.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/DataSetModel.h"
#include "order_board/ChangeProbe.h"
#include "order_board/OrderBoard.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads CLOCK_MONOTONIC directly, so the forked child and the parent stamp on one system-wide
// clock and a commit's moment can be subtracted from the moment the model showed it.
qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Written raw through the pipe and read back at the same size, so it must stay a plain fixed-size
// struct; counter is the inserted rowid, which the parent looks up among the COUNTER values the
// model showed.
struct Commit {
    qint64 counter;
    qint64 at;
};

// The point of sale in a process of its own: one line at a time, at uneven pauses, each commit's
// moment written to the pipe. Only the C library and SQLite here: this runs after a fork.
[[noreturn]] void pointOfSale(const QByteArray& file, int lines, int pipeOut)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.constData(), &db) != SQLITE_OK)
        _exit(1);
    // Lets a commit wait up to five seconds while the board's reads hold the file, instead of
    // failing at once and ending the child with status 2.
    sqlite3_busy_timeout(db, 5000);
    // A fixed seed gives every run the same pauses: each is 250 ms plus up to 399,999 µs taken
    // from the seed, so between 0.25 s and just under 0.65 s.
    unsigned seed = 7;
    for (int i = 0; i < lines; ++i) {
        seed = seed * 1103515245 + 12345;
        usleep(250000 + (seed >> 8) % 400000);
        if (sqlite3_exec(db,
                         "INSERT INTO FSSTRARV (FISCOUNTER, STOKID, ADET, GARSONKODU, SAAT) VALUES (1, 1, 1, 'G1', "
                         "'2026-12-14 19:30:00')",
                         nullptr, nullptr, nullptr)
            != SQLITE_OK)
            _exit(2);
        // Stamped after the autocommit insert returns, so the latency starts once the line is
        // visible to other connections.
        const Commit c{sqlite3_last_insert_rowid(db), monotonicNs()};
        if (write(pipeOut, &c, sizeof c) != sizeof c)
            _exit(3);
    }
    sqlite3_close(db);
    // _exit skips the atexit handlers and static destructors the child inherited from the parent.
    _exit(0);
}

// Takes the vector by value so sorting leaves the caller's order alone; the rank is rounded to
// nearest, so p 0.9 over 100 values picks index 0.9 × 99 + 0.5 → 89.
double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv)
{
    Environment::keepTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100;
    QTemporaryDir dir;
    const QString file = prepareBenchSession(dir, "lines.sqlite");

    TFSDM session(&app);
    TNovartaDB& db = *session.DB;
    // The stock item 1, waiter G1 and receipt counter 1 that every inserted line names.
    db.execute("INSERT INTO STOK (STOKID, ADI, EK5, POSTURU) VALUES (1,'Mercimek Çorbası','LCD','1')");
    db.execute("INSERT INTO GARSON (GKODU, GADI, SIGNALID) VALUES ('G1','Ali','c1')");
    db.execute("INSERT INTO PTARIH (TARIH) VALUES ('2026-12-14 00:00:00')");
    db.execute("INSERT INTO FISARSIV (FISCOUNTER, MASANO, TARIH, FISNO) VALUES (1, '5', '2026-12-14 00:00:00', 1)");

    SilentSound sound;
    OrderBoard board(&sound);
    board.prepare();
    board.selectStation(OrderBoard::Food);
    db::DataSetModel model(board.tSip);
    // The board's own five-second refresh, running throughout; the printed floor compares against
    // it.
    QTimer floor;
    floor.setInterval(5000);
    QObject::connect(&floor, &QTimer::timeout, &board, [&] { board.refresh(); });
    floor.start();

    // The idle check, before the point of sale starts.
    {
        ChangeProbe probe(&db);
        // One call before timing, so whatever the first check sets up stays out of the 20,000
        // timed ones.
        probe.changed();
        const int rounds = 20000;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < rounds; ++i)
            probe.changed();
        // Nanoseconds per call over 1000 give microseconds: 40,000,000 ns over 20,000 rounds is 2
        // µs.
        const double ours = double(t.nsecsElapsed()) / rounds / 1000.0;
        sqlite3* bare = nullptr;
        sqlite3_open(file.toUtf8().constData(), &bare);
        sqlite3_stmt* st = nullptr;
        t.restart();
        for (int i = 0; i < rounds; ++i) {
            sqlite3_prepare_v2(bare, "PRAGMA data_version", -1, &st, nullptr);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        const double engine = double(t.nsecsElapsed()) / rounds / 1000.0;
        sqlite3_close(bare);
        t.restart();
        // Refreshes of a board with no lines yet, to show how many checks one refresh costs.
        for (int i = 0; i < 200; ++i)
            board.refresh();
        const double refresh = double(t.nsecsElapsed()) / 200 / 1000.0;
        std::printf(
            "idle check: %.2f us (bare engine pragma %.2f us, ratio %.1f); a refresh of the empty board: %.1f us (%.0fx a "
            "check)\n",
            ours, engine, ours / engine, refresh, refresh / ours);
    }

    int fds[2];
    if (pipe(fds) != 0)
        return 1;
    // The pipe exists before the fork so both processes hold it; each then closes the end it does
    // not use, and the parent's closed write end is what lets reads see end of file once the child
    // exits.
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // pointOfSale never returns, so the child never runs the parent's event loop below.
        pointOfSale(file.toUtf8(), lines, fds[1]);
    }
    close(fds[1]);

    QHash<qint64, qint64> seenAt;  // COUNTER → moment the model had it
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        const qint64 now = monotonicNs();
        const int column = board.tSip->fieldByName("COUNTER")->index();
        for (int r = first; r <= last; ++r)
            seenAt.insert(board.tSip->valueAt(r, column).toLongLong(), now);
    });
    std::vector<double> latencies;
    QTimer reader;
    reader.setInterval(5);
    // processEvents inside the handler can fire this timer again; the flag makes such nested ticks
    // return at once.
    bool reading = false;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        if (reading)
            return;
        reading = true;
        // Read what the point of sale committed, once the model has it.
        Commit c{};
        while (int(latencies.size()) < lines) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fds[0], &set);
            timeval zero{0, 0};
            // A zero-timeout select keeps the read from blocking: with nothing waiting the drain
            // stops and the event loop keeps the board's timers running.
            if (select(fds[0] + 1, &set, nullptr, nullptr, &zero) <= 0 || read(fds[0], &c, sizeof c) != sizeof c)
                break;
            // Pumps events in slices of at most 10 ms until the model has shown this counter.
            while (!seenAt.contains(c.counter))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // Milliseconds from commit to model: seen at 5,300,000,000 ns after committing at
            // 4,100,000,000 ns gives 1200 ms.
            latencies.push_back(double(seenAt.value(c.counter) - c.at) / 1e6);
        }
        if (int(latencies.size()) >= lines)
            app.quit();
        reading = false;
    });
    reader.start();
    app.exec();
    waitpid(child, nullptr, 0);
    double sum = 0;
    for (double l : latencies)
        sum += l;
    std::printf(
        "new-line latency over %zu lines: median %.0f ms, mean %.0f ms, 90%% %.0f ms, worst %.0f ms (five-second "
        "floor alone: ~2500 ms mean)\n",
        latencies.size(), percentile(latencies, 0.5), sum / double(latencies.size()), percentile(latencies, 0.9),
        *std::max_element(latencies.begin(), latencies.end()));
    return 0;
}
