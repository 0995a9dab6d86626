// novarta-login-stand-in: the login web service on this machine, for trying the web-service login.
// Prints one line per request, never the password.

#include "tools/cli/CommandLine.h"
#include "tools/login/LoginStandIn.h"

namespace {
const char kProgram[] = "novarta-login-stand-in";
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    startCommandLine(parser, kProgram, QStringLiteral("Answers the login web service's requests on loopback."));
    // The port defaults to 5081. A bad port or a bad --account exits with 2, and failing to listen
    // exits with 1.
    const QCommandLineOption port = portOption("5081");
    const QCommandLineOption accountOption(QStringLiteral("account"),
                                           QStringLiteral("An account the service accepts, USER:PASSWORD (repeatable)."),
                                           QStringLiteral("user:password"));
    const QCommandLineOption failOption(QStringLiteral("fail"), QStringLiteral("Answer every request with 500."));
    parser.addOptions({port, accountOption, failOption});
    parser.process(app);

    quint16 portNumber = 0;
    if (!readPort(parser, port, kProgram, portNumber))
        return 2;
    LoginStandIn service;
    service.setFailing(parser.isSet(failOption));
    // Every --account is read before listening, so a malformed one stops the program before the
    // port opens.
    for (const QString& account : parser.values(accountOption)) {
        // The value is split at the first colon: "u:a:b" gives user u with password "a:b", and
        // "u:" gives an empty password. A missing colon (-1) or a leading one (0) means there is
        // no user name, and the program exits.
        const qsizetype colon = account.indexOf(QLatin1Char(':'));
        if (colon <= 0) {
            std::fprintf(stderr, "%s: --account needs USER:PASSWORD\n", kProgram);
            return 2;
        }
        // A user given twice keeps the later password, since addAccount inserts into a hash.
        service.addAccount(account.left(colon), account.mid(colon + 1));
    }
    if (!listenOnLoopback(service, portNumber, kProgram))
        return 1;
    QObject::connect(&service, &LoginStandIn::requestReceived,
                     [](const LoginServiceRequest& request) { printLine(request.describe()); });
    // Printed after listening, so the URL shows the port actually taken.
    printLine(QStringLiteral("%1 listening on %2").arg(QLatin1String(kProgram), service.url()));
    return app.exec();
}
