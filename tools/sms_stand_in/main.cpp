// novarta-sms-stand-in: the four SMS providers on this machine, for trying the phone book's SMS
// window. Prints one line per request, passwords masked.

#include "tools/cli/CommandLine.h"
#include "tools/sms/SmsStandIn.h"

namespace {
const char kProgram[] = "novarta-sms-stand-in";
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    startCommandLine(parser, kProgram, QStringLiteral("Answers the SMS providers' requests on loopback and prints them."));
    const QCommandLineOption port = portOption("5082");
    parser.addOptions({port});
    parser.process(app);

    // An unusable port value ends the program with exit code 2, a failed listen with 1.
    quint16 portNumber = 0;
    if (!readPort(parser, port, kProgram, portNumber))
        return 2;
    SmsStandIn providers;
    if (!listenOnLoopback(providers, portNumber, kProgram))
        return 1;
    // Connected before the event loop starts, so every request handled in it is printed.
    QObject::connect(&providers, &SmsStandIn::requestReceived,
                     [](const SmsProviderRequest& request) { printLine(request.describe()); });
    // One line per provider path with its full loopback address, for pointing clients at it.
    for (const QString& path : {SmsStandIn::soapPath(), SmsStandIn::formPath(), SmsStandIn::xmlPath(),
                                SmsStandIn::xmlCreditPath(), SmsStandIn::gatewayPath()})
        printLine(QStringLiteral("%1 listening on %2").arg(QLatin1String(kProgram), providers.url(path)));
    return app.exec();
}
