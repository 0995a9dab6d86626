/*
 * Chooses and prepares the folder each program of the suite keeps its files in, and answers the
 * start-up options. parseProgramOptions feeds two paths. answerProgramOptions handles help,
 * version and option errors on the standard streams. programFolderOfProcess weighs the given
 * folder, NOVARTA_FOLDER and the executable's folder through chooseProgramFolder.
 * installProgramFolderOfProcess stores the result in the environment in force and checks that it
 * can be written, and programDataFile later finds shipped files from that folder.
 */
#include "platform/ProgramFolder.h"

#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/ProgramVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace {

const QString kFolderOption = QStringLiteral("--folder");

QString userDataFolder(const QString& dataHome, const QString& home)
{
    // An empty XDG_DATA_HOME falls back to the home folder: with home "/home/u" and no dataHome
    // the result is "/home/u/.local/share/novarta".
    const QString base = !dataHome.isEmpty() ? dataHome : QDir(home).filePath(QStringLiteral(".local/share"));
    return QDir(base).filePath(QStringLiteral("novarta"));
}

}  // namespace

QString chooseProgramFolder(const QString& given, const QString& executableFolder, const QString& dataHome,
                            const QString& home)
{
    // A relative folder is resolved against the current working directory now, so a later change
    // of directory does not move it.
    if (!given.isEmpty())
        return QDir(given).absolutePath();
    // Only whether Database.Ini exists is checked, not whether it can be read; the executable's
    // folder is returned as passed.
    if (QFileInfo::exists(QDir(executableFolder).filePath(QStringLiteral("Database.Ini"))))
        return executableFolder;
    return userDataFolder(dataHome, home);
}

QString prepareProgramFolder(const QString& folder)
{
    const auto refused = [&](const QString& why) {
        return QStringLiteral("Program klasörü kullanılamıyor: %1 (%2).\n"
                              "Başka bir klasör için programı \"--folder KLASÖR\" ile ya da NOVARTA_FOLDER ortam "
                              "değişkeniyle başlatın.")
            .arg(QDir::toNativeSeparators(folder), why);
    };
    // mkpath also succeeds when the folder already exists, so only a failure to create it is
    // refused.
    if (!QDir().mkpath(folder))
        return refused(QStringLiteral("oluşturulamadı"));
    // Opening creates a file with a unique name, which proves that writes work; the probe deletes
    // it again when it goes out of scope, so the check leaves no file behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".yazma-denemesi-XXXXXX")));
    if (!probe.open())
        return refused(QStringLiteral("yazılamıyor"));
    return {};
}

QString programDataFile(const QString& name, const QString& programFolder, const QString& executableFolder)
{
    const QString own = QDir(programFolder).filePath(name);
    if (QFileInfo::exists(own))
        return own;
    // The path is cleaned only when it is returned, so "/opt/n/bin/../share/novarta/a.wav" becomes
    // "/opt/n/share/novarta/a.wav".
    const QString installed = QDir(executableFolder).filePath(QStringLiteral("../share/novarta/") + name);
    if (QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return own;
}

QString programDataFile(const QString& name)
{
    return programDataFile(name, Environment::current().programFolder, QCoreApplication::applicationDirPath());
}

ProgramOptions parseProgramOptions(const QStringList& arguments)
{
    ProgramOptions options;
    // Index 0 is the program itself. A later --folder replaces an earlier one, and "--folder DIR"
    // takes the next argument whatever it is.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            options.help = true;
        else if (a == QLatin1String("--version"))
            options.version = true;
        else if (a.startsWith(kFolderOption + QLatin1Char('=')))
            options.folder = a.mid(kFolderOption.size() + 1);
        else if (a == kFolderOption && i + 1 < arguments.size())
            options.folder = arguments[++i];
        else if (a == kFolderOption)
            options.error = QStringLiteral("--folder needs a folder: --folder DIR");
    }
    // contains matches whole arguments, so this catches an argument that is exactly "--folder=":
    // the loop took its empty value as the folder without setting an error.
    if (options.folder.isEmpty() && options.error.isEmpty() && arguments.contains(kFolderOption + QLatin1Char('=')))
        options.error = QStringLiteral("--folder needs a folder: --folder DIR");
    return options;
}

QString programHelp(const QString& program, const QString& summary)
{
    return QStringLiteral("Usage: %1 [--folder DIR] [Qt options]\n"
                          "%2\n\n"
                          "  --folder DIR  the program folder (Database.Ini, DB/, Errors/, Tnm/); also NOVARTA_FOLDER.\n"
                          "                Without it: the executable's folder when it holds a Database.Ini,\n"
                          "                otherwise $XDG_DATA_HOME/novarta (~/.local/share/novarta).\n"
                          "  --help        this text\n"
                          "  --version     the version and the commit it was built from\n")
        .arg(program, summary);
}

int answerProgramOptions(int argc, char** argv, const char* program, const char* summary)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ProgramOptions options = parseProgramOptions(arguments);
    // The error is checked before help and version, so "--help --folder" exits with 2 and prints
    // only the error.
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", program, options.error.toLocal8Bit().constData());
        return 2;
    }
    if (options.help) {
        std::fputs(programHelp(QString::fromUtf8(program), QString::fromUtf8(summary)).toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", program, programVersion().toLocal8Bit().constData());
        return 0;
    }
    return -1;
}

QString programFolderOfProcess(const QStringList& arguments, const QString& executableFolder)
{
    QString given = parseProgramOptions(arguments).folder;
    // The command line wins; NOVARTA_FOLDER is read only when no --folder value came through.
    if (given.isEmpty())
        given = qEnvironmentVariable("NOVARTA_FOLDER");
    return chooseProgramFolder(given, executableFolder, qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}

bool installProgramFolderOfProcess(const QStringList& arguments, const QString& executableFolder)
{
    Environment& env = Environment::current();
    // The folder is stored before it is checked, so the environment holds it even when this
    // returns false.
    env.programFolder = programFolderOfProcess(arguments, executableFolder);
    const QString problem = prepareProgramFolder(env.programFolder);
    if (problem.isEmpty())
        return true;
    std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
    ShowWarning(problem);
    return false;
}
