/*
 * Each row output wraps one export routine. The workbook and CSV writers report failure by
 * throwing std::runtime_error, whose message becomes the error text; the HTML writer returns a
 * flag instead.
 */
#include "reporting/output/RowOutput.h"

#include "data/dataset/DataSet.h"
#include "forms/grid/ListExport.h"
#include "reporting/output/ReportOutput.h"
#include "session/export/CsvExport.h"
#include "session/export/ExportProgress.h"
#include "session/export/SpreadsheetExport.h"
#include "session/export/SpreadsheetNames.h"
#include "session/export/WorkbookExport.h"

#include <QFileInfo>
#include <stdexcept>

namespace reporting {

bool XlsxRowOutput::write(const db::DataSet& rows, QString* error)
{
    try {
        // The progress counts the dataset's records.
        ExportProgress progress(QStringLiteral("Excel Dosyası Yazılıyor."), rows.recordCount());
        // The title names both the title block and, through WorksheetName, the sheet.
        WriteWorkbook(m_path, rows, SpreadsheetTitles(m_title, WorksheetName(m_title)), progress);
        return true;
    } catch (const std::runtime_error& e) {
        return outputFailed(error, QString::fromUtf8(e.what()));
    }
}

bool CsvRowOutput::write(const db::DataSet& rows, QString* error)
{
    try {
        WriteCsvFile(m_path, rows);
        return true;
    } catch (const std::runtime_error& e) {
        return outputFailed(error, QString::fromUtf8(e.what()));
    }
}

bool HtmlRowOutput::write(const db::DataSet& rows, QString* error)
{
    QVector<grid::ExportColumn> columns;
    // Fields that are hidden, or whose name IsSecretFieldName flags, are left out. Each remaining
    // column carries the field's name and its display label.
    for (int f = 0; f < rows.fieldCount(); ++f) {
        const db::Field* field = rows.field(f);
        if (field->def().visible && !IsSecretFieldName(field->name()))
            columns.append({field->name(), field->displayLabel()});
    }
    if (grid::ExportListToHtml(m_path, rows, columns, m_title))
        return true;
    return outputFailed(error, QStringLiteral("Web sayfası yazılamıyor: %1").arg(m_path));
}

}  // namespace reporting
