// novarta-login-stand-in: the login web service on this machine, for trying the web-service login.
// Prints one line per request, never the password.

#include "tools/login/LoginStandIn.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("novarta-login-stand-in"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Answers the login web service's requests on loopback."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (default 5081)."),
                                        QStringLiteral("port"), QStringLiteral("5081"));
    const QCommandLineOption accountOption(QStringLiteral("account"),
                                           QStringLiteral("An account the service accepts, USER:PASSWORD (repeatable)."),
                                           QStringLiteral("user:password"));
    const QCommandLineOption failOption(QStringLiteral("fail"), QStringLiteral("Answer every request with 500."));
    parser.addOptions({portOption, accountOption, failOption});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "novarta-login-stand-in: --port needs a number from 0 to 65535\n");
        return 2;
    }
    LoginStandIn service;
    service.setFailing(parser.isSet(failOption));
    for (const QString& account : parser.values(accountOption)) {
        const qsizetype colon = account.indexOf(QLatin1Char(':'));
        if (colon <= 0) {
            std::fprintf(stderr, "novarta-login-stand-in: --account needs USER:PASSWORD\n");
            return 2;
        }
        service.addAccount(account.left(colon), account.mid(colon + 1));
    }
    if (!service.listen(quint16(port))) {
        std::fprintf(stderr, "novarta-login-stand-in: cannot listen on 127.0.0.1:%u: %s\n", port,
                     qPrintable(service.errorString()));
        return 1;
    }
    QObject::connect(&service, &LoginStandIn::requestReceived, [](const LoginServiceRequest& request) {
        std::printf("%s\n", request.describe().toUtf8().constData());
        std::fflush(stdout);
    });
    std::printf("novarta-login-stand-in listening on %s\n", qPrintable(service.url()));
    std::fflush(stdout);
    return app.exec();
}
