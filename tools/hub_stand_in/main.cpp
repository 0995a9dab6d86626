// novarta-hub-stand-in: a message hub on this machine for trying the board's waiter notification.
// Prints one line per request it receives.

#include "tools/hub/HubStandIn.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("novarta-hub-stand-in"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Answers the board's waiter notifications on loopback and prints them."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (default 5080)."),
                                        QStringLiteral("port"), QStringLiteral("5080"));
    const QCommandLineOption failOption(QStringLiteral("fail"), QStringLiteral("Answer every notification with 500."));
    const QCommandLineOption resourceOption(QStringLiteral("resource"), QStringLiteral("Resource path answered."),
                                            QStringLiteral("path"), QStringLiteral("/api/SendToClientById"));
    parser.addOptions({portOption, failOption, resourceOption});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "novarta-hub-stand-in: --port needs a number from 0 to 65535\n");
        return 2;
    }

    HubStandIn hub;
    hub.setFailing(parser.isSet(failOption));
    hub.setResource(parser.value(resourceOption));
    if (!hub.listen(quint16(port))) {
        std::fprintf(stderr, "novarta-hub-stand-in: cannot listen on 127.0.0.1:%u: %s\n", port, qPrintable(hub.errorString()));
        return 1;
    }
    // Flushed per line: people usually watch the output through a pipe or a log file.
    QObject::connect(&hub, &HubStandIn::requestReceived, [](const HubRequest& request) {
        std::printf("%s\n", request.describe().toUtf8().constData());
        std::fflush(stdout);
    });
    std::printf("novarta-hub-stand-in listening on %s%s%s\n", qPrintable(hub.baseUrl()), qPrintable(hub.resource()),
                parser.isSet(failOption) ? " (answering 500)" : "");
    std::fflush(stdout);
    return app.exec();
}
