#pragma once
// A list written out as its grid shows it: the visible columns in layout order under their
// captions, values as the grid displays them. Text, HTML and XML files, and the tab-separated text
// the clipboard takes. Columns whose name speaks of a password never leave the program.

#include "forms/grid/GridLayout.h"

#include <QString>
#include <QVector>

namespace db {
class DataSet;
}

namespace grid {

struct ExportColumn {
    QString field;
    QString caption;

    friend bool operator==(const ExportColumn&, const ExportColumn&) = default;
};

// The visible columns of the layout, in order, without secret ones.
QVector<ExportColumn> exportColumnsOf(const GridLayout& layout);

// Each writes every row of the dataset to the file (replacing it as a whole) and is false when
// the file could not be written.
bool ExportListToText(const QString& path, const db::DataSet& dataSet, const QVector<ExportColumn>& columns);
bool ExportListToHtml(const QString& path, const db::DataSet& dataSet, const QVector<ExportColumn>& columns,
                      const QString& title);
bool ExportListToXml(const QString& path, const db::DataSet& dataSet, const QVector<ExportColumn>& columns, const QString& title);

// The spreadsheet export of a list as its grid shows it: the fields of columns the layout hides
// are left out, and every field has its own visibility back afterwards. Returns the file written.
QString ExportGridToSpreadsheet(db::DataSet& dataSet, const GridLayout& layout, const QString& title);

// The given rows (row indexes of the dataset) as tab-separated lines, headers first when asked.
QString ListClipboardText(const db::DataSet& dataSet, const QVector<ExportColumn>& columns, const QVector<int>& rows,
                          bool withHeaders);

}  // namespace grid
