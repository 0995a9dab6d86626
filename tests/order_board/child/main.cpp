// A second process on the board's database, for the tests that need one:
//   add-line <database file> <ticket>        commits one food line, as a point of sale would;
//   prepare-and-die <database file> <folder>  prepares the first food line and is killed (SIGKILL)
//                                            after the flag and the message row are committed and
//                                            before the hub hears of it.

#include "data/TNovartaDB.h"
#include "order_board/OrderBoard.h"
#include "order_board/StartUp.h"
#include "platform/Environment.h"
#include "session/ConfigCache.h"
#include "session/ConnectionParams.h"
#include "session/SessionState.h"
#include "session/TFSDM.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: %s add-line|prepare-and-die <database file> <ticket|folder>\n", argv[0]);
        return 2;
    }
    Environment env = Environment::fromSystem();
    env.clock = [] { return QDateTime(QDate(2026, 12, 14), QTime(19, 30, 15)); };
    env.computerName = QStringLiteral("KITCHEN1");
    env.programFolder = args[3];
    Environment::install(env);
    setOrderBoardIdentity();
    sessionState().config.KeepParamsInMemory = true;
    connectionParams().CompanyConnString = QStringLiteral("Provider=SQLite;Data Source=") + args[2];
    TFSDM session;

    if (args[1] == QLatin1String("add-line")) {
        session.DB->execute(
            QStringLiteral("INSERT INTO FSSTRARV (FISCOUNTER, STOKID, ADET, GARSONKODU, SAAT) VALUES (:F, 1, 1, 'G1', "
                           "'2026-12-14 19:30:00')"),
            {{QStringLiteral("F"), args[3].toInt()}});
        return 0;
    }
    OrderBoard board(nullptr);
    board.prepare();
    board.selectStation(OrderBoard::Food);
    board.afterStoreHook = [] { std::raise(SIGKILL); };
    board.markPrepared();
    return 3;  // not reached when a line was there to prepare
}
