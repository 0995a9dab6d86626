#pragma once
// Names the spreadsheet export derives from a title and a column number, and the rule that keeps
// secrets out of every exported file.

#include <QString>

// The column's letters for a column counted from 1 ("A" ... "Z", "AA" ... "ZZ").
QString SpreadsheetColumnName(int n);
// The title without the characters a worksheet name or a file name cannot hold, at most 30 long.
QString WorksheetName(const QString& title);
// The folder "EXPORT" under the program folder, created when missing; ends with a separator.
QString ExportFolder();
// The text file of a CSV export: the base name upper-cased without ".XLS"/".RPR", then ".csv".
// Only the base name changes case: the folders of the path must stay as they are on disk.
QString CsvFileName(const QString& fileName);
// A field whose name speaks of a password never leaves the program in an export.
bool IsSecretFieldName(const QString& name);
