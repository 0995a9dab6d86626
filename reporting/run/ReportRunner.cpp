/*
 * Runs a local-library report without a window. The constructor attaches the library, reports()
 * lists what the group may run, and load() resolves a GUID or title against that list. run()
 * checks the extension and the target first, loads the report, checks that its statement only
 * reads, adds the command-line conditions, opens the rows, writes a hidden .part file beside the
 * target and renames it into place. runnerPassword and runnerGroup work out the rights group that
 * a ReportRunner is constructed with.
 */
#include "reporting/run/ReportRunner.h"

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "data/db/Connection.h"
#include "platform/AppError.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/model/ReportTypes.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/output/HtmlPageOutput.h"
#include "reporting/output/PdfOutput.h"
#include "reporting/output/RowOutput.h"
#include "reporting/output/TextPageOutput.h"
#include "reporting/run/ReportPages.h"
#include "users/LoginService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <cstdio>

namespace reporting {

namespace {

bool isRunnable(const QVector<RunnableReport>& allowed, const QString& guid)
{
    // GUIDs are compared with sameGuid rather than as plain strings.
    for (const RunnableReport& r : allowed)
        if (sameGuid(r.guid, guid))
            return true;
    return false;
}

// Every report row of the module with that GUID or title, whatever the group's rights.
QVector<RunnableReport> runnerMatches(db::Connection& c, int module, const QString& name)
{
    // A name that does not parse as a GUID gives a null id and is matched as a title.
    const QUuid id = guidOf(name);
    const QString sql = QStringLiteral("SELECT TITLE, [GUID] FROM ") + reportsTable(kLocalLibrary)
        + QStringLiteral(" WHERE MODULEID = :M AND REPORTTYPE = 1 AND ")
        + (id.isNull() ? QStringLiteral("TITLE = :N") : QStringLiteral("[GUID] = :N")) + QStringLiteral(" ORDER BY ORDERNO");
    QVector<RunnableReport> found;
    // The name is bound as a parameter, not spliced into the statement. A GUID is passed in
    // guidText's form so that it matches the stored column.
    for (const auto& row : c.query(sql, {{QStringLiteral("M"), module}, {QStringLiteral("N"), id.isNull() ? name : guidText(id)}}).rows)
        found.append({row[0].toString(), row[1].toString()});
    return found;
}

// The file is written beside its place under a passing name and takes the place only when it is
// whole: a failed run leaves what was there.
QString runnerPartPath(const QString& path)
{
    const QFileInfo info(path);
    // "/out/r.pdf" gives "/out/.r.pdf.part". It is in the same folder, so the later rename does
    // not cross file systems.
    return info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".part"));
}

void runnerCheckWritable(const QString& path)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    // This refuses a directory, a missing or read-only folder, and an existing read-only file,
    // before any report is loaded or queried.
    if (info.isDir() || !folder.isDir() || !folder.isWritable() || (info.exists() && !info.isWritable()))
        throw AppError(QStringLiteral("cannot write %1").arg(path));
}

void runnerWritePages(TNvrReportDesigner& report, RunOutputKind kind, const db::DataSet& rows, const QString& part)
{
    // A .txt output always takes the dot-matrix layout, whatever the report stores. The other page
    // outputs follow pageRouteOf.
    const int route = kind == RunOutputKind::Text ? int(tnvrRTDynDotMatrix) : pageRouteOf(report);
    std::unique_ptr<Paginator> pages = reportPages(report, route, rows);
    pages->countAll();
    std::unique_ptr<ReportOutput> output;
    switch (kind) {
    case RunOutputKind::Html: output = std::make_unique<HtmlPageOutput>(part, report.ReportCaption()); break;
    case RunOutputKind::Text: output = std::make_unique<TextPageOutput>(part); break;
    // The default branch covers Pdf, the only page kind left.
    default: output = std::make_unique<PdfOutput>(part, report.ReportCaption()); break;
    }
    QString error;
    if (!output->write(*pages, &error))
        throw AppError(error);
}

void runnerWriteRows(TNvrReportDesigner& report, RunOutputKind kind, const db::DataSet& rows, const QString& part)
{
    std::unique_ptr<RowOutput> output;
    // This is called only for Xlsx and Csv, so any other kind writes CSV.
    if (kind == RunOutputKind::Xlsx)
        output = std::make_unique<XlsxRowOutput>(part, report.ReportCaption());
    else
        output = std::make_unique<CsvRowOutput>(part);
    QString error;
    if (!output->write(rows, &error))
        throw AppError(error);
}

}  // namespace

std::optional<RunOutputKind> runOutputKindOf(const QString& path)
{
    // Both "htm" and "html" map to Html.
    static const std::pair<QLatin1String, RunOutputKind> kinds[] = {
        {QLatin1String("pdf"), RunOutputKind::Pdf},   {QLatin1String("xlsx"), RunOutputKind::Xlsx},
        {QLatin1String("csv"), RunOutputKind::Csv},   {QLatin1String("html"), RunOutputKind::Html},
        {QLatin1String("htm"), RunOutputKind::Html}, {QLatin1String("txt"), RunOutputKind::Text}};
    // Only the text after the last dot counts: "R.PDF" gives pdf, while "r.tar.gz" gives "gz",
    // which has no kind.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const auto& [name, kind] : kinds)
        if (suffix == name)
            return kind;
    return std::nullopt;
}

ReportRunner::ReportRunner(db::Connection& connection, int module, QString groupCode)
    : m_connection(connection), m_module(module), m_group(std::move(groupCode))
{
    // Attaching here lets every later query in reports(), load() and run() name the library's
    // tables.
    attachReportLibrary(m_connection, kLocalLibrary);
}

QVector<RunnableReport> ReportRunner::reports() const
{
    QVector<RunnableReport> list;
    const db::ResultSet r =
        m_connection.query(reportListingStatement(kLocalLibrary, m_group), {{QStringLiteral("MODULEID"), m_module}});
    const int title = r.columnIndex(QStringLiteral("TITLE"));
    const int guid = r.columnIndex(QStringLiteral("GUID"));
    const int type = r.columnIndex(QStringLiteral("REPORTTYPE"));
    for (const auto& row : r.rows)
        if (row[type].toInt() == 1)
            list.append({row[title].toString(), row[guid].toString()});
    return list;
}

std::unique_ptr<TNvrReportDesigner> ReportRunner::load(const QString& name) const
{
    // Matches are found regardless of rights first, so the error can tell a missing report apart
    // from one the group may not run.
    const QVector<RunnableReport> found = runnerMatches(m_connection, m_module, name);
    if (found.isEmpty())
        throw AppError(QStringLiteral("no report %1 (see --list)").arg(name));
    const QVector<RunnableReport> allowed = reports();
    QStringList runnable;
    for (const RunnableReport& r : found)
        if (isRunnable(allowed, r.guid))
            runnable << r.guid;
    if (runnable.isEmpty())
        throw AppError(QStringLiteral("no right to run report %1").arg(name));
    // Several runnable reports can share a title. The run stops and lists their GUIDs, so the next
    // run can name one of them exactly.
    if (runnable.size() > 1)
        throw AppError(QStringLiteral("several reports are titled %1: give one of their GUIDs (%2)")
                           .arg(name, runnable.join(QStringLiteral(", "))));
    auto report = std::make_unique<TNvrReportDesigner>();
    report->setCnn(&m_connection);
    // LoadReport takes the single runnable GUID, not the name as given.
    if (!report->LoadReport(guidOf(runnable.first()), false))
        throw AppError(QStringLiteral("no report %1").arg(name));
    return report;
}

void ReportRunner::run(const QString& name, const RunConditions& conditions, const QString& outputPath) const
{
    const std::optional<RunOutputKind> kind = runOutputKindOf(outputPath);
    if (!kind)
        throw AppError(QStringLiteral("unknown output format of %1: give .pdf, .xlsx, .csv, .html or .txt").arg(outputPath));
    // The target is checked before the report loads and its rows are read.
    runnerCheckWritable(outputPath);
    const std::unique_ptr<TNvrReportDesigner> report = load(name);
    const QString sql = report->GetSql();
    if (sql.trimmed().isEmpty())
        throw AppError(QStringLiteral("report %1 has no statement").arg(name));
    // The stored statement is checked here. openReportRows checks the filtered statement again.
    ensureReadOnlyStatement(sql, m_connection);
    GridDesign grid;
    report->LoadGridDesign(grid);
    const RunFilter filter(GetSqlFields(sql, m_connection), grid, conditions, m_connection.dialect());
    // The conditions are merged into the statement first, and the date macros are replaced after
    // that.
    const std::unique_ptr<db::DataSet> rows = openReportRows(*report, ReplaceDateMacro(ApplyFilterToSql(sql, &filter)));

    const QString part = runnerPartPath(outputPath);
    try {
        if (*kind == RunOutputKind::Xlsx || *kind == RunOutputKind::Csv)
            runnerWriteRows(*report, *kind, *rows, part);
        else
            runnerWritePages(*report, *kind, *rows, part);
    } catch (...) {
        // Any failure while writing removes the partial file and passes the same exception on, so
        // an existing target stays as it was.
        QFile::remove(part);
        throw;
    }
    // One step that replaces the old file: there is no moment without either.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(outputPath).constData()) != 0) {
        // A failed rename removes the part file, so nothing is left behind.
        QFile::remove(part);
        throw AppError(QStringLiteral("cannot write %1").arg(outputPath));
    }
}

QString runnerGroup(TNovartaDB& db, const QString& sessionGroup, const QString& userCode,
                    const std::optional<QString>& password)
{
    // Only a count of exactly zero skips the login. If the query returns no row, a user and
    // password are still required.
    const db::ResultSet users = db.query(QStringLiteral("SELECT COUNT(*) FROM [USER]"));
    if (!users.rows.isEmpty() && users.rows[0][0].toInt() == 0)
        return sessionGroup;
    if (userCode.isEmpty())
        throw AppError(QStringLiteral("this database has users: give --user CODE and the password in NOVARTA_PASSWORD or --password-file"));
    if (!password)
        throw AppError(QStringLiteral("no password: set NOVARTA_PASSWORD or give --password-file"));
    const LoginCheck check = checkUserPassword(db, userCode, *password);
    // Any refusal from the login check, such as a wrong password, stops the run with that
    // refusal's text.
    if (check.refusal != LoginRefusal::None)
        throw AppError(loginRefusalText(check.refusal));
    return loginGroupOf(check.user);
}

std::optional<QString> runnerPassword(const QString& passwordFile)
{
    if (!passwordFile.isEmpty()) {
        QFile file(passwordFile);
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("cannot read the password file %1").arg(passwordFile));
        QString text = QString::fromUtf8(file.readAll());
        // Only the first line is used, and a carriage return is removed, so "pw\r\nrest" gives
        // "pw". An empty file gives an empty password, not nothing.
        return text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    }
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A named file wins over the environment. A variable that is set but empty gives an empty
    // password.
    if (env.contains(QStringLiteral("NOVARTA_PASSWORD")))
        return env.value(QStringLiteral("NOVARTA_PASSWORD"));
    return std::nullopt;
}

}  // namespace reporting
