#pragma once
// Starting a report by its GUID: the definition is read, its filter prepared, and the filter dialog
// with the output choice opens; the reports the user starts from it run in preview windows.

#include <QString>

class QWidget;

namespace db {
class Connection;
}

namespace reporting {

class TfrmFilter;
class TNvrReportDesigner;

// The filter dialog with the output choice on a definition as it stands (saved or not).
void RunReportDefinition(TNvrReportDesigner& report, TfrmFilter& filter, QWidget* parent);

// statementDb: where the report's statement runs (the session's main connection when null);
// listDb: where its definition is read (the statement connection when null; another database is
// the central library).
void RunReport(const QString& guid, db::Connection* statementDb, db::Connection* listDb, QWidget* parent = nullptr);

}  // namespace reporting
