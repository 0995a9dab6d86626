#pragma once
// The bare library's side of the workbook comparisons: libxlsxwriter writing a dataset's cells with
// nothing of ours around it.

#include "data/dataset/DataSet.h"
#include "session/export/WorkbookExport.h"

#include <QElapsedTimer>
#include <xlsxwriter.h>

// The same cells as the export's data rows, with no title block, formats or sums.
inline double bareLibraryMs(const db::DataSet& list, const QString& path)
{
    QElapsedTimer t;
    t.start();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(path.toUtf8().constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int row = 0; row < list.recordCount(); ++row)
        for (int f = 0; f < list.fieldCount(); ++f) {
            const QVariant v = list.valueAt(row, f);
            const db::FieldKind kind = list.field(f)->kind();
            if (db::isNumericKind(kind))
                worksheet_write_number(sheet, lxw_row_t(row + 5), lxw_col_t(f), v.toDouble(), nullptr);
            else if (kind == db::FieldKind::DateTime)
                worksheet_write_number(sheet, lxw_row_t(row + 5), lxw_col_t(f), ExcelSerial(v.toDateTime()), nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(row + 5), lxw_col_t(f), v.toString().toUtf8().constData(), nullptr);
        }
    workbook_close(book);
    return t.elapsed();
}
