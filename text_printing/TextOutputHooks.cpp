/*
 * Keeps the text outputs' hooks as a session part and fills in the two the session itself serves:
 * the spreadsheet export, which answers a null dataset with a message, and the operation password
 * check.
 */
#include "text_printing/TextOutputHooks.h"

#include "session/SessionState.h"

#include "platform/Translate.h"
#include "platform/Messages.h"
#include "session/export/SpreadsheetExport.h"
#include "users/PasswordGuards.h"

namespace {

void exportThroughSession(db::DataSet* dataSet, const QString& reportName)
{
    if (!dataSet) {
        ShowMsg(Translate(QStringLiteral("Aktarılacak veri yok")));
        return;
    }
    ExportToSpreadsheet(*dataSet, reportName);
}

}  // namespace

TextOutputHooks& textOutputHooks()
{
    return sessionPart<TextOutputHooks>();
}

void registerSpreadsheetExport(SpreadsheetExportFn exporter)
{
    // A later registration replaces an earlier one, including the one installTextReportServices
    // set.
    textOutputHooks().exportToSpreadsheet = exporter;
}

void installTextReportServices()
{
    TextOutputHooks& hooks = textOutputHooks();
    hooks.exportToSpreadsheet = &exportThroughSession;
    hooks.askOperationPassword = &AskOperationPassword;
}

QString notAvailableText()
{
    return Translate(QStringLiteral("Bu özellik bu programda kullanılamıyor"));
}

void showNotAvailable()
{
    ShowMsg(notAvailableText());
}
