// novarta-hub-stand-in: a message hub on this machine for trying the board's waiter notification.
// Prints one line per request it receives.

#include "tools/cli/CommandLine.h"
#include "tools/hub/HubStandIn.h"

namespace {
const char kProgram[] = "novarta-hub-stand-in";
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    startCommandLine(parser, kProgram, QStringLiteral("Answers the board's waiter notifications on loopback and prints them."));
    // The port defaults to 5080. A port readPort rejects exits with 2, while failing to listen
    // exits with 1.
    const QCommandLineOption port = portOption("5080");
    const QCommandLineOption failOption(QStringLiteral("fail"), QStringLiteral("Answer every notification with 500."));
    const QCommandLineOption resourceOption(QStringLiteral("resource"), QStringLiteral("Resource path answered."),
                                            QStringLiteral("path"), QStringLiteral("/api/SendToClientById"));
    parser.addOptions({port, failOption, resourceOption});
    parser.process(app);

    quint16 portNumber = 0;
    if (!readPort(parser, port, kProgram, portNumber))
        return 2;

    HubStandIn hub;
    hub.setFailing(parser.isSet(failOption));
    hub.setResource(parser.value(resourceOption));
    if (!listenOnLoopback(hub, portNumber, kProgram))
        return 1;
    // Connected before app.exec() starts the event loop, so no request is handled before its line
    // can be printed.
    QObject::connect(&hub, &HubStandIn::requestReceived, [](const HubRequest& request) { printLine(request.describe()); });
    printLine(QStringLiteral("%1 listening on %2%3%4")
                  .arg(QLatin1String(kProgram), hub.baseUrl(), hub.resource(),
                       parser.isSet(failOption) ? QStringLiteral(" (answering 500)") : QString()));
    return app.exec();
}
