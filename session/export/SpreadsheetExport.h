#pragma once
// The one export every list of the suite calls with its dataset and its title: a workbook in the
// export folder (opened with the desktop's handler unless the workstation says to only save it),
// or the semicolon-separated text export when the workstation asks for that.
//
// The grid hides the fields of its hidden columns (FieldDef::visible) before the call and shows
// them again afterwards; the workbook holds the visible fields, the text export all of them.

#include <QString>

namespace db {
class DataSet;
}

struct WorkbookTitles;

// The title block and the workstation's choices for a workbook of the title, on the given sheet.
WorkbookTitles SpreadsheetTitles(const QString& title, const QString& sheetName);

// Returns the file written. Errors throw (std::runtime_error) to the caller's guard.
QString ExportToSpreadsheet(db::DataSet& dataSet, const QString& title);
