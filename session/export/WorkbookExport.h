#pragma once
// The workbook of a spreadsheet export, written directly as an .xlsx file: the title block in rows
// 1 to 3, the column titles in row 5, the data from row 6 and the sums of the numeric columns
// below it, with the fonts, fills and borders of the export.

#include <QDateTime>
#include <QString>

namespace db {
class DataSet;
}
class ExportProgress;

struct WorkbookTitles {
    QString product = QStringLiteral("Novarta");
    QString company;      // the session's company title
    QString date;         // today in the regional short date format
    QString time;         // now in the regional time format
    QString title;        // trimmed, in the merged row 3
    QString sheetName;    // WorksheetName of the title
    bool colours = true;  // background fills of titles, data and summary
    // Numbers keep the digit places their field's display format gives them in the grid; otherwise
    // they are written as they are and the spreadsheet shows them its own way.
    bool gridNumberFormats = false;
};

// Writes every visible field of every row (the dataset's cursor does not move). Throws
// std::runtime_error when the workbook cannot be written.
void WriteWorkbook(const QString& path, const db::DataSet& dataSet, const WorkbookTitles& titles, ExportProgress& progress);

// A spreadsheet date serial for a date and time from 1 January 1900 on (the days as spreadsheets count
// them, with their 29 February 1900; the time as a fraction).
double ExcelSerial(const QDateTime& value);
