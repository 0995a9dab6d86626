/*
 * Loads a report definition by GUID onto the chosen connections, gives it a new filter frame and
 * opens the filter dialog. The filter-driven preview runs only when the dialog returns true. A
 * failed load ends the run at once, and a blank statement ends it after a message.
 */
#include "reporting/ui/RunReport.h"

#include "data/db/Connection.h"
#include "platform/Messages.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"
#include "reporting/ui/TFReportingToolFilter.h"
#include "reporting/ui/TFReportingToolPreview.h"
#include "reporting/ui/TfrmFilter.h"

namespace reporting {

void RunReportDefinition(TNvrReportDesigner& report, TfrmFilter& filter, QWidget* parent)
{
    filter.PrepareFilter(&report);
    // The dialog starts the previews itself (each on its own copy) and ends without OK.
    if (TFReportingToolFilter::ShowFilterForm(filter, true, parent))
        TFReportingToolPreview::ShowReport(&report, &filter, report.SelectedReportType, true, nullptr);
}

void RunReport(const QString& guid, db::Connection* statementDb, db::Connection* listDb, QWidget* parent)
{
    // With no statement connection given, the local library connection is used.
    db::Connection* statement = statementDb ? statementDb : &localLibraryConnection();
    auto report = std::make_unique<TNvrReportDesigner>();
    report->setCnn(statement);
    report->setCnnList(listDb ? listDb : statement);
    // A list connection whose connection string differs from the statement's makes the definition
    // come from the central library.
    if (listDb && listDb->connectionString() != statement->connectionString())
        report->setDBName(kCentralLibrary);
    if (!report->LoadReport(guidOf(guid), true))
        return;
    // A statement of only whitespace counts as missing.
    if (report->GetSql().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("Raporun Sql i yok!"));
        return;
    }
    // The report takes ownership of the frame; the raw pointer stays valid as long as the report
    // lives, which covers the call below.
    auto frame = std::make_unique<TfrmFilter>();
    TfrmFilter* filter = frame.get();
    report->setFrameFilter(std::move(frame));
    RunReportDefinition(*report, *filter, parent);
}

}  // namespace reporting
