// A long evening at the board: refreshes driven directly (no waiting) for the equivalent of a
// twelve-hour service at one refresh every five seconds, with the watch's 24 checks between two
// refreshes, while a point of sale (a connection of its own) keeps adding lines and the cook keeps
// preparing them. Prints memory and refresh time at the start and at the end.
//
//   bench_soak [refreshes] [plain]   (default 8640 = 12 h x 720 per hour; "plain" switches the
//                                     board's additions off, for comparison in the same build)

#include "BenchSession.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/DataSetModel.h"
#include "order_board/OrderBoard.h"
#include "order_board/SoundPlayer.h"
#include "platform/Environment.h"
#include "session/ConfigStore.h"
#include "session/ConnectionParams.h"
#include "session/SessionState.h"
#include "platform/ProgramIdentity.h"
#include "session/TFSDM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

double residentMiB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Environment::keepTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    const int refreshes = argc > 1 ? std::atoi(argv[1]) : 8640;
    QTemporaryDir dir;
    prepareBenchSession(dir, "soak.sqlite");

    TFSDM session(&app);
    TNovartaDB& db = *session.DB;
    db.execute("INSERT INTO STOK (STOKID, ADI, EK5, POSTURU) VALUES (1,'Mercimek Çorbası','LCD','1'),(2,'Ayran','LCD','2')");
    db.execute("INSERT INTO GARSON (GKODU, GADI, SIGNALID) VALUES ('G1','Ali','c1')");
    db.execute("INSERT INTO PTARIH (TARIH) VALUES ('2026-12-14 00:00:00')");
    // No hub in this run: the notification goes to a closed port and its dialog is not shown.
    WriteConfig("Adisyon", "MobilPOS Mesaj URL", "http://127.0.0.1:9");

    TNovartaDB pos;  // the point of sale's own connection, so the board's check sees its commits
    pos.setConnectionString(connectionParams().CompanyConnString);

    if (argc > 2 && std::string(argv[2]) == "plain")
        for (const char* key : {"Anlik Yenileme Aktif", "Bekleme Suresi Aktif", "Tuslar Aktif", "Geri Al Aktif",
                                "Gunluk Toplam Aktif", "Bildirim Kuyrugu Aktif", "Servis Hizi Aktif"})
            WriteConfig("Siparis", QString::fromUtf8(key), "0");

    SilentSound sound;
    OrderBoard board(&sound);
    board.prepare();
    board.selectStation(OrderBoard::All);
    db::DataSetModel model(board.tSip);

    int ticket = 0;
    auto service = [&](int i) {
        if (i % 3 == 0) {  // a new line every 15 s of service
            ++ticket;
            pos.execute("INSERT INTO FISARSIV (FISCOUNTER, MASANO, TARIH, FISNO) VALUES (:T, :M, '2026-12-14 00:00:00', :T)",
                        {{"T", ticket}, {"M", QString::number(ticket % 30)}});
            pos.execute(
                "INSERT INTO FSSTRARV (FISCOUNTER, STOKID, ADET, GARSONKODU, SAAT) VALUES (:T, :S, 1, 'G1', "
                "'2026-12-14 19:30:00')",
                {{"T", ticket}, {"S", ticket % 2 + 1}});
        }
        if (board.tSip->recordCount() > 20) {  // the cook keeps about twenty lines open
            board.tSip->first();
            board.tSip->edit();
            board.tSip->fieldByName("GONDERILDI")->setValue(true);
            board.tSip->post();
        }
    };

    // One five-second period: the watch's checks (a requery at once when the point of sale wrote),
    // then the refresh.
    int checks = 0;
    auto tick = [&] {
        for (int k = 0; k < 24; ++k, ++checks)
            board.watch();
        board.refresh();
    };

    const int window = std::max(1, std::min(500, refreshes / 10));
    auto measure = [&](int from) {
        QElapsedTimer t;
        t.start();
        for (int i = from; i < from + window; ++i) {
            service(i);
            tick();
        }
        return double(t.nsecsElapsed()) / 1e6 / window;
    };

    const double memStart = residentMiB();
    const double timeStart = measure(0);
    for (int i = window; i < refreshes - window; ++i) {
        service(i);
        tick();
    }
    const double timeEnd = measure(refreshes - window);
    const double memEnd = residentMiB();
    std::printf("refreshes: %d, checks: %d, lines entered: %d, open at the end: %d, rings: %d\n", refreshes, checks, ticket,
                board.tSip->recordCount(), sound.plays);
    std::printf("memory (resident): start %.1f MiB, end %.1f MiB\n", memStart, memEnd);
    std::printf("period time (24 checks, a refresh, the service work), first %d: %.3f ms, last %d: %.3f ms\n", window, timeStart,
                window, timeEnd);
    return 0;
}
