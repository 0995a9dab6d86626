// novarta-pos-simulator: writes order lines into the board's database as waiters would at the
// point of sale, to watch the board pick them up.

#include "data/TNovartaDB.h"
#include "tools/cli/CommandLine.h"
#include "tools/pos/PosSimulator.h"
#include "tools/pos/ToolDatabase.h"
#include "tools/pos/ToolProgram.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    startCommandLine(parser, "novarta-pos-simulator",
                     QStringLiteral("Writes order lines for the order board, as the point of sale does."));
    addSimulatorOptions(parser);
    parser.process(app);

    return runReportingErrors("novarta-pos-simulator", [&] {
        const SimulatorOptions options = simulatorOptionsFrom(parser);
        installToolEnvironment(options.folder);
        TNovartaDB database;
        configureConnection(database, options.connection);
        requireExistingDatabase(database);
        PosSimulator pos(database);
        pos.placed = [](const PlacedTicket& ticket) { printLine(ticket.describe()); };  // a paced run is watched as it goes
        const int written = pos.run(options);
        std::printf("%d line(s) written\n", written);
        return 0;
    });
}
