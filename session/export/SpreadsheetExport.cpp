/*
 * Chooses between the text export and a workbook for a list export, and gathers the title block
 * from the environment and the session settings. With CsvInsteadOfSpreadsheet on, the CSV export
 * takes over under the cleaned title. Otherwise the workbook is written to the export folder under
 * the worksheet name with .xlsx, while a wait cursor and an ExportProgress are held.
 */
#include "session/export/SpreadsheetExport.h"

#include "session/SessionConfig.h"
#include "session/SettingRead.h"

#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "session/ConfigStore.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "session/export/CsvExport.h"
#include "session/export/DesktopOpen.h"
#include "session/export/ExportProgress.h"
#include "session/export/SpreadsheetNames.h"
#include "session/export/WorkbookExport.h"

#include "data/dataset/DataSet.h"

WorkbookTitles SpreadsheetTitles(const QString& title, const QString& sheetName)
{
    const Environment& env = Environment::current();
    const QDateTime now = env.now();
    WorkbookTitles titles;
    titles.company = sessionSettings().CompanyTitle;
    titles.date = now.date().toString(env.shortDateFormat);
    titles.time = now.time().toString(env.timeFormat);
    titles.title = title.trimmed();
    titles.sheetName = sheetName;
    titles.colours = sessionSettings().ExcelBackgroundColours;
    titles.gridNumberFormats = configOn(SessionSetting::SpreadsheetGridNumberFormats);
    return titles;
}

QString ExportToSpreadsheet(db::DataSet& dataSet, const QString& title)
{
    const QString sheetName = WorksheetName(title);
    if (configOn(SessionSetting::CsvInsteadOfSpreadsheet))
        return ExportToCSV(ExportFolder() + sheetName, dataSet);

    // Any value of SpreadsheetSaveOnly other than "0" means save only; it is read once, before the
    // file is written.
    const bool onlySave = config(SessionSetting::SpreadsheetSaveOnly) != QLatin1String("0");
    // Today's workbook format under today's extension: an .XLS name on it makes spreadsheet
    // programs warn that the content does not match.
    const QString path = ExportFolder() + (sheetName.isEmpty() ? QStringLiteral("Sayfa1") : sheetName) + QStringLiteral(".xlsx");
    {
        // The block ends the wait cursor and hides the please-wait window before the file goes to
        // the desktop handler; if writing throws, both are still undone as the exception leaves
        // the block.
        WaitCursorScope waitCursor;
        ExportProgress progress(QStringLiteral("Excel'e Aktarılıyor."), dataSet.recordCount());
        WriteWorkbook(path, dataSet, SpreadsheetTitles(title, sheetName), progress);
    }
    if (!onlySave)
        OpenWithDesktop(path);
    return path;
}
