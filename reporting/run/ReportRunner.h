#pragma once
// Running a report of the local library without a window: the reports a user group may run, and
// one report written to a file whose extension names the format. Everything that stops a run is
// an AppError with the reason (or the database's db::DbError), so a program can tell it and exit.

#include "reporting/run/RunConditions.h"

#include <QString>
#include <QVector>
#include <memory>
#include <optional>

namespace db {
class Connection;
}
class TNovartaDB;

namespace reporting {

class TNvrReportDesigner;

struct RunnableReport {
    QString title;
    QString guid;
};

enum class RunOutputKind { Pdf, Xlsx, Csv, Html, Text };
// By the file's extension, without regard to case; nothing for another one.
std::optional<RunOutputKind> runOutputKindOf(const QString& path);

class ReportRunner {
public:
    // connection: where the reports' statements run and the local library is reached.
    ReportRunner(db::Connection& connection, int module, QString groupCode);

    // The reports (no categories) of the module the group may run, in the tree's order.
    QVector<RunnableReport> reports() const;
    // The report named by its GUID or title. Throws AppError when there is none, when the title
    // names several, or when the group may not run it.
    std::unique_ptr<TNvrReportDesigner> load(const QString& name) const;
    // Writes the report into the file: .pdf, .html and .txt its pages (the stored band design
    // when it has one, else the layout generated from its grid; .txt the dot-matrix layout),
    // .xlsx and .csv its rows. A file that was there stays as it was when the run fails.
    void run(const QString& name, const RunConditions& conditions, const QString& outputPath) const;

private:
    db::Connection& m_connection;
    int m_module;
    QString m_group;
};

// The rights group a run works for. On a database whose user table is empty nobody logs in, as
// the board starts, and the session's group is kept (empty). Otherwise the user code and its
// password are required and checked as the login checks them. Throws AppError.
QString runnerGroup(TNovartaDB& db, const QString& sessionGroup, const QString& userCode,
                    const std::optional<QString>& password);

// The password of a run: the first line of the file when one is named, else the environment
// variable NOVARTA_PASSWORD when it is set. Throws AppError when the file cannot be read.
std::optional<QString> runnerPassword(const QString& passwordFile);

}  // namespace reporting
