#pragma once
// The command line every try-out program starts with, and the small pieces of it they share.
// Header-only, so that each program takes it whatever library it links.

#include "platform/ProgramVersion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <cstdio>

// Names the application and gives the parser its description, the help and version options; the caller
// adds its own options and processes the line.
inline void startCommandLine(QCommandLineParser& parser, const char* program, const QString& description)
{
    QCoreApplication::setApplicationName(QString::fromLatin1(program));
    QCoreApplication::setApplicationVersion(programVersion());
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
}

// The "--port" option of a stand-in, listening on loopback.
inline QCommandLineOption portOption(const char* defaultPort)
{
    return QCommandLineOption(QStringLiteral("port"), QStringLiteral("Port to listen on (default %1).").arg(defaultPort),
                              QStringLiteral("port"), QString::fromLatin1(defaultPort));
}

// The port given: false, with the reason on stderr, when it is not a port number.
inline bool readPort(const QCommandLineParser& parser, const QCommandLineOption& option, const char* program, quint16& port)
{
    bool ok = false;
    const uint value = parser.value(option).toUInt(&ok);
    if (!ok || value > 65535) {
        std::fprintf(stderr, "%s: --port needs a number from 0 to 65535\n", program);
        return false;
    }
    port = quint16(value);
    return true;
}

// One line of output at once: people usually watch it through a pipe or a log file.
inline void printLine(const QString& text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// Starts a stand-in on loopback: false, with the reason on stderr, when the port is taken.
template <typename Server>
bool listenOnLoopback(Server& server, quint16 port, const char* program)
{
    if (server.listen(port))
        return true;
    std::fprintf(stderr, "%s: cannot listen on 127.0.0.1:%u: %s\n", program, uint(port), qPrintable(server.errorString()));
    return false;
}
