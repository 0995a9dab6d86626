// novarta-rapor: runs a report of a station's report library without a window, into a file, or
// lists the reports the user may run. Made for scheduled jobs: every failure is one line on the
// standard error stream and a non-zero exit code.

#include "data/TNovartaDB.h"
#include "data/db/DbTypes.h"
#include "order_board/StartUp.h"
#include "platform/AppError.h"
#include "platform/Environment.h"
#include "platform/ProgramIdentity.h"
#include "platform/ProgramVersion.h"
#include "reporting/run/ReportRunner.h"
#include "session/LocalParams.h"
#include "session/ProgramStartUp.h"
#include "session/TFSDM.h"
#include "users/RightsEditing.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

const char* const kProgram = "novarta-rapor";

[[noreturn]] void refuse(const QString& reason)
{
    throw AppError(reason);
}

void installFolder(const QString& folder)
{
    // The runner works on a board's station: the database of the board's own section of
    // Database.Ini, and the board's module of the report library.
    setOrderBoardIdentity();
    Environment env = Environment::fromSystem();
    env.programFolder = QDir(folder.isEmpty() ? QDir::currentPath() : folder).absolutePath();
    Environment::install(env);
    // Start-up would write the defaults of a missing settings file into the folder.
    const QString ini = paramFilePath(mainParamFileBase());
    if (!QFileInfo::exists(ini))
        refuse(QStringLiteral("%1 not found: not a program folder (see --folder)").arg(ini));
}

reporting::RunConditions conditionsOf(const QCommandLineParser& parser, const QCommandLineOption& where,
                                      const QCommandLineOption& from, const QCommandLineOption& to)
{
    reporting::RunConditions conditions;
    for (const QString& text : parser.values(where)) {
        const std::optional<reporting::RunCondition> condition = reporting::parseRunCondition(text);
        if (!condition)
            refuse(QStringLiteral("--where needs FIELD=VALUE, not \"%1\"").arg(text));
        conditions.where.append(*condition);
    }
    const auto date = [&parser](const QCommandLineOption& option, std::optional<QDate>& into) {
        if (!parser.isSet(option))
            return;
        into = reporting::parseRunDate(parser.value(option));
        if (!into)
            refuse(QStringLiteral("--%1 needs a date as yyyy-mm-dd, not \"%2\"").arg(option.names().first(), parser.value(option)));
    };
    date(from, conditions.from);
    date(to, conditions.to);
    return conditions;
}

// Without windows the messages the program would show go to the log (and a question is answered
// "no"): one line each on the error stream, named after the program. Qt's remark about the runtime
// folder of a session without a desktop says nothing to a scheduled job.
void messagesToErrorStream(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s: %s\n", kProgram, text.simplified().toUtf8().constData());
}

}  // namespace

int main(int argc, char** argv)
{
    // Pages are laid out with the fonts' measures, which need the graphical application; no screen
    // is needed (a scheduled job has none).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(messagesToErrorStream);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgram));
    QCoreApplication::setApplicationVersion(programVersion());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a report of the station's report library into a file."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("Program folder (default: current directory)."),
                                    QStringLiteral("dir"));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("Print the reports you may run: title TAB GUID."));
    const QCommandLineOption report(QStringLiteral("report"), QStringLiteral("The report, by title or GUID."),
                                    QStringLiteral("title|guid"));
    const QCommandLineOption where(QStringLiteral("where"), QStringLiteral("Only rows whose FIELD equals VALUE (repeatable)."),
                                   QStringLiteral("field=value"));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("First day of the report's date field."),
                                  QStringLiteral("yyyy-mm-dd"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("Last day of the report's date field."),
                                QStringLiteral("yyyy-mm-dd"));
    const QCommandLineOption output(QStringLiteral("output"),
                                    QStringLiteral("File to write; its extension gives the format: .pdf .xlsx .csv .html .txt"),
                                    QStringLiteral("file"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("User code (needed when the database has users)."),
                                  QStringLiteral("code"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          QStringLiteral("File whose first line is the password (else NOVARTA_PASSWORD)."),
                                          QStringLiteral("file"));
    parser.addOptions({folder, list, report, where, from, to, output, user, passwordFile});
    parser.process(app);

    try {
        if (parser.isSet(list) == parser.isSet(report))
            refuse(QStringLiteral("give either --list or --report (see --help)"));
        if (parser.isSet(report) && !parser.isSet(output))
            refuse(QStringLiteral("--report needs --output FILE"));
        const reporting::RunConditions conditions = conditionsOf(parser, where, from, to);
        installFolder(parser.value(folder));

        // As the board starts: no database chooser, and an outage is a reason to stop, not a dialog.
        const ProgramStartUp start = StartProgramSession(&app, [] { return false; }, installUserTableHandlers, false);
        if (start.cancelled())
            refuse(QStringLiteral("the program folder names no database"));
        if (!start.connectionFailure.isEmpty())
            refuse(QStringLiteral("cannot reach the database: %1").arg(start.connectionFailure));
        const QString group = reporting::runnerGroup(*start.session->DB, start.session->UserG, parser.value(user),
                                                     reporting::runnerPassword(parser.value(passwordFile)));
        const reporting::ReportRunner runner(*start.session->DB, programIdentity().ModuleNo, group);
        if (parser.isSet(list)) {
            for (const reporting::RunnableReport& r : runner.reports())
                std::printf("%s\n", (r.title + QLatin1Char('\t') + r.guid).toUtf8().constData());
            return 0;
        }
        runner.run(parser.value(report), conditions, parser.value(output));
        return 0;
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s: database error: %s\n", kProgram, e.message().toUtf8().constData());
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.message().toUtf8().constData());
    } catch (const std::exception&) {
        // A check that told its reason through the dialog service (on the error stream) and stopped.
    }
    return 1;
}
