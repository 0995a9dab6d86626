/*
 * Supplies the default row-by-row fetch for engines that only implement run().
 */
#include "data/db/Engine.h"

namespace db {

// Runs the whole batch first. When no result has columns, the sink still gets columns() and
// finished() with an empty list and no rows.
void Engine::fetch(const QString& sql, const Params& params, int timeoutSeconds, RowSink& sink)
{
    ResultSet result;
    for (ResultSet& r : run(sql, params, timeoutSeconds))
        if (r.hasColumns()) {
            result = std::move(r);
            break;
        }
    sink.columns(result.columns);
    // One cell buffer is reused for every row. Its Variant cells point into result.rows, which
    // lives until the sink returns. Short rows are padded with Null cells.
    QVector<CellValue> cells(result.columns.size());
    for (const QVector<QVariant>& row : std::as_const(result.rows)) {
        for (int c = 0; c < cells.size(); ++c)
            cells[c] = c < row.size() ? CellValue::of(row[c]) : CellValue();
        sink.row(cells.constData());
    }
    sink.finished(result.columns);
}

}  // namespace db
