// novarta-demo-setup: prepares a program folder to try the board (settings, embedded database,
// demo menu, waiters, business date and a few open lines). Safe to run again.

#include "tools/cli/CommandLine.h"
#include "tools/pos/DemoSetup.h"
#include "tools/pos/ToolDatabase.h"
#include "tools/pos/ToolProgram.h"

#include <QDir>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    startCommandLine(parser, "novarta-demo-setup",
                     QStringLiteral("Prepares a program folder with a demo database for the order board."));
    const QCommandLineOption folderOption(QStringLiteral("folder"),
                                          QStringLiteral("Program folder (default: current directory)."), QStringLiteral("dir"));
    const QCommandLineOption noLinesOption(QStringLiteral("no-lines"), QStringLiteral("Add no open order lines."));
    parser.addOptions({folderOption, noLinesOption});
    parser.process(app);

    return runReportingErrors("novarta-demo-setup", [&] {
        // A folder named for a new station is made, as its settings and database go into it.
        if (parser.isSet(folderOption) && !QDir().mkpath(parser.value(folderOption)))
            throw ToolError(QStringLiteral("cannot make %1").arg(parser.value(folderOption)));
        installToolEnvironment(parser.value(folderOption));
        const DemoReport report = prepareDemoFolder(!parser.isSet(noLinesOption));
        if (report.serverLeftAlone) {
            std::printf(
                "Database.Ini points at a SQL Server: demo data is only written into the embedded database; "
                "nothing changed.\n");
            return 0;
        }
        std::printf("demo database %s: %d product(s), %d waiter(s), %d open line(s), %d report node(s) added\n",
                    report.databaseFile.toUtf8().constData(), report.productsAdded, report.waitersAdded, report.linesAdded,
                    report.reportsAdded);
        return 0;
    });
}
