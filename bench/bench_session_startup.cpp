// Start-up time of the session module: DataModuleCreate on a new program folder (the embedded
// database is created on the way, as on a first start) and again on the database it left behind.
// Prints the fastest and median time of each over several rounds.

#include "order_board/StartUp.h"
#include "platform/Environment.h"
#include "session/ConfigCache.h"
#include "session/LocalParams.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "data/TNovartaDB.h"
#include "session/TFSDM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Whole start-up time; connectMs gets the part spent opening (and, the first time, creating) the
// database.
double startOnce(double& connectMs)
{
    ConfigCacheClear();
    resetSessionState();
    QElapsedTimer timer;
    timer.start();
    TFSDM session;
    {
        QElapsedTimer connect;
        connect.start();
        session.DB->open();
        connectMs = msSince(connect);
    }
    session.DataModuleCreate();
    const double ms = msSince(timer);
    if (!session.databaseReachable())
        std::fprintf(stderr, "the database did not open\n");
    return ms;
}

void report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-34s min %8.1f ms   median %8.1f ms   (%zu rounds)\n", what, times.front(), times[times.size() / 2],
                times.size());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    setOrderBoardIdentity();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<double> fresh, freshConnect, existing, existingConnect;
    for (int i = 0; i < rounds; ++i) {
        QTemporaryDir folder;
        Environment env = Environment::fromSystem();
        env.programFolder = folder.path();
        ScopedEnvironment scope(env);
        WriteDatabaseIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("0"));
        double connectMs = 0;
        fresh.push_back(startOnce(connectMs));
        freshConnect.push_back(connectMs);
        existing.push_back(startOnce(connectMs));
        existingConnect.push_back(connectMs);
    }
    report("new folder, database created:", fresh);
    report("  of which connect and create:", freshConnect);
    report("existing database:", existing);
    report("  of which connect:", existingConnect);
    return 0;
}
