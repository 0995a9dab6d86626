// Time from program start to the first shown board on a demo database: the session start-up,
// the board window, its show handler and the first lines on screen. Runs offscreen.
//
//   bench_board_startup <program folder with Database.Ini>     (e.g. build/ after ./run.sh)

#include "forms/ui/SuiteDialogs.h"
#include "order_board/StartUp.h"
#include "order_board/ui/TFMain.h"
#include "platform/Environment.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ProgramIdentity.h"
#include "session/TFSDM.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Environment::keepTimeZoneLoaded();
    GuardedApplication app(argc, argv);
    setOrderBoardIdentity();
    Environment env = Environment::fromSystem();
    if (argc > 1)
        env.programFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    Environment::install(env);
    installSuiteDialogs();
    const qint64 application = clock.elapsed();

    auto* session = new TFSDM(&app);
    session->DataModuleCreate();
    const qint64 sessionDone = clock.elapsed();

    TFMain board;
    board.show();
    QApplication::processEvents();
    const qint64 shown = clock.elapsed();
    std::printf("application object: %lld ms\nsession start-up:   %lld ms\nboard shown:        %lld ms (%d lines)\n", application,
                sessionDone - application, shown, board.grid()->model()->rowCount());
    return 0;
}
