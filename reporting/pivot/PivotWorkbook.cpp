/*
 * Writes a pivot grid into a one-sheet .xlsx workbook through libxlsxwriter. Four formats (title,
 * header, value, total) are made first, the title goes into the first cell, and the grid's cells
 * follow from the third row down, keeping the grid's own rows and columns. Spanning cells become
 * merged ranges, and cells with a value become numbers. Column widths are set last, and closing
 * the workbook is what puts the file on disk.
 */
#include "reporting/pivot/PivotWorkbook.h"

#include "platform/AppError.h"

#include <xlsxwriter.h>

namespace reporting {

void writePivotWorkbook(const QString& path, const PivotGrid& grid, const QString& title)
{
    // libxlsxwriter builds the workbook in memory and writes the file only in workbook_close, so a
    // bad path can still fail at the end.
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    if (!book)
        throw AppError(QStringLiteral("Dosya yazılamadı: %1").arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* titleFormat = workbook_add_format(book);
    format_set_bold(titleFormat);
    format_set_font_size(titleFormat, 14);
    lxw_format* header = workbook_add_format(book);
    format_set_bold(header);
    format_set_bg_color(header, 0xE6E6E6);
    format_set_border(header, LXW_BORDER_THIN);
    format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format* value = workbook_add_format(book);
    format_set_num_format(value, "#,##0.##");
    format_set_border(value, LXW_BORDER_THIN);
    lxw_format* total = workbook_add_format(book);
    format_set_num_format(total, "#,##0.##");
    format_set_border(total, LXW_BORDER_THIN);
    format_set_bold(total);
    worksheet_write_string(sheet, 0, 0, title.toUtf8().constData(), titleFormat);
    const int top = 2;  // the table starts below the title and an empty row
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c) {
            const PivotGridCell& cell = grid.at(r, c);
            // A covered cell lies under another cell's span, and the merged range written at that
            // span's anchor already fills it.
            if (cell.role == PivotGridCell::Covered)
                continue;
            const lxw_row_t row = lxw_row_t(top + r);
            const lxw_col_t column = lxw_col_t(c);
            // Every role except Value, Total and Empty is treated as a header, so all such cells
            // get the grey, bold, centred header format.
            const bool isHeader = cell.role != PivotGridCell::Value && cell.role != PivotGridCell::Total
                && cell.role != PivotGridCell::Empty;
            // The total flag, not the role, picks the bold total format, so a Value cell in a
            // total row is bold as well.
            lxw_format* format = isHeader ? header : (cell.total ? total : value);
            const QByteArray text = cell.text.toUtf8();
            // A cell with rowSpan 2 and columnSpan 3 at grid (0, 1) merges sheet rows 2 to 3 and
            // columns 1 to 3. A merged range always holds text, even when the cell has a value.
            if (cell.rowSpan > 1 || cell.columnSpan > 1)
                worksheet_merge_range(sheet, row, column, lxw_row_t(row + cell.rowSpan - 1),
                                      lxw_col_t(column + cell.columnSpan - 1), text.constData(), format);
            else if (!isHeader && cell.value.isValid())
                worksheet_write_number(sheet, row, column, cell.value.toDouble(), format);
            else
                worksheet_write_string(sheet, row, column, text.constData(), format);
        }
    // Header columns get width 22. std::max keeps the range at column 0 when headerColumns is 0,
    // so the first column is widened then too.
    worksheet_set_column(sheet, 0, lxw_col_t(std::max(0, grid.headerColumns - 1)), 22, nullptr);
    // Value columns get width 14, but only when the grid has columns beyond the headers.
    if (grid.columnCount() > grid.headerColumns)
        worksheet_set_column(sheet, lxw_col_t(grid.headerColumns), lxw_col_t(grid.columnCount() - 1), 14, nullptr);
    // workbook_close writes the file and frees the workbook whether or not it succeeds.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw AppError(QStringLiteral("Dosya yazılamadı: %1").arg(path));
}

}  // namespace reporting
