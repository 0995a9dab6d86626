/*
 * Opens a report's rows and builds the Paginator that lays out its band document. The dataset
 * overloads copy the open rows into plain value lists and hand them to the list overloads. Those
 * sort the rows by the grid's grouped columns, wrap them in one TableSource, point every data link
 * of the document at it, and give the source to the Paginator to own.
 */
#include "reporting/run/ReportPages.h"

#include "data/dataset/DataSet.h"
#include "data/db/Connection.h"
#include "platform/AppError.h"
#include "reporting/design/ReportDocumentOf.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"

#include <QCoreApplication>
#include <QDir>

namespace reporting {

std::unique_ptr<db::DataSet> openReportRows(TNvrReportDesigner& report, const QString& sql)
{
    if (!report.Cnn())
        throw AppError(QStringLiteral("Raporun bağlantısı atanmamış."));
    if (sql.trimmed().isEmpty())
        throw AppError(QStringLiteral("Raporun Sql i yok!"));
    // The statement is checked before the dataset opens, so a statement that would change data
    // never runs.
    ensureReadOnlyStatement(sql, *report.Cnn());
    auto rows = std::make_unique<db::DataSet>();
    rows->setConnection(report.Cnn());
    rows->setCommandText(sql);
    rows->open();
    GridDesign grid;
    report.LoadGridDesign(grid);
    // The layout can only be applied after open(), because the fields exist only once the
    // statement has run.
    applyGridLayout(*rows, grid);
    return rows;
}

void applyGridLayout(db::DataSet& rows, const GridDesign& grid)
{
    for (const GridDesignColumn& c : grid.columns) {
        // A grid column whose field is not in the result is skipped.
        db::Field* field = rows.findField(c.fieldName);
        if (!field)
            continue;
        db::FieldDef& def = field->def();
        if (!c.caption.isEmpty())
            def.displayLabel = c.caption;
        // A grouped column shows in its group rows, not among the columns.
        def.visible = c.visible || c.groupIndex >= 0;
        // The grid's format replaces the field's own only when both the field and the format are
        // numeric. Otherwise the field keeps its own format.
        if (db::isNumericKind(def.kind) && db::isNumberDisplayFormat(c.displayFormat))
            def.displayFormat = c.displayFormat;
    }
}

std::unique_ptr<Paginator> documentPages(ReportDocument doc, const GridDesign& grid, const QStringList& fields,
                                         QVector<QVariantList> rows, const QString& filterText)
{
    // The rows are sorted before wrapping, so each group's rows are contiguous when group bands
    // walk them.
    sortRowsByGroups(grid, fields, rows);
    auto source = std::make_unique<TableSource>(fields, std::move(rows));
    QHash<QString, const ReportDataSource*> links;
    // Every link name maps to the same source, so whatever dataset names the document uses, they
    // all read these rows.
    for (const DataLink& link : doc.links)
        links.insert(link.name, source.get());
    ReportHostValues host;
    host.values.insert(QStringLiteral("ReportFilterText"), filterText);
    host.values.insert(QStringLiteral("FirmaUnvanı"), QString());
    // The links hold raw pointers to the source. Moving the unique_ptr into `own` leaves the
    // object where it is, and adoptSources makes it live as long as the Paginator.
    auto pages = std::make_unique<Paginator>(std::move(doc), links, host);
    std::vector<std::unique_ptr<ReportDataSource>> own;
    own.push_back(std::move(source));
    pages->adoptSources(std::move(own));
    return pages;
}

std::unique_ptr<Paginator> reportPages(TNvrReportDesigner& report, int type, const GridDesign& grid, const QStringList& fields,
                                       QVector<QVariantList> rows, const QString& filterText)
{
    // The logo is looked up in a logo folder beside the executable.
    ReportDocument doc = reportDocumentOf(report, type, grid,
                                          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("logo/logo.jpg")));
    return documentPages(std::move(doc), grid, fields, std::move(rows), filterText);
}

std::unique_ptr<Paginator> documentPages(ReportDocument doc, const GridDesign& grid, const db::DataSet& data)
{
    QStringList fields;
    for (int f = 0; f < data.fieldCount(); ++f)
        fields << data.field(f)->name();
    QVector<QVariantList> rows;
    rows.reserve(data.recordCount());
    for (int r = 0; r < data.recordCount(); ++r) {
        QVariantList row;
        row.reserve(fields.size());
        for (int f = 0; f < fields.size(); ++f)
            row << data.valueAt(r, f);
        rows << std::move(row);
    }
    // No filter text is passed, so the generated titles get the default empty one.
    return documentPages(std::move(doc), grid, fields, std::move(rows));
}

std::unique_ptr<Paginator> reportPages(TNvrReportDesigner& report, int type, const db::DataSet& data)
{
    GridDesign grid;
    report.LoadGridDesign(grid);
    ReportDocument doc = reportDocumentOf(report, type, grid,
                                          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("logo/logo.jpg")));
    return documentPages(std::move(doc), grid, data);
}

int pageRouteOf(const TNvrReportDesigner& report)
{
    // The custom route is taken only when the stored design text is longer than this threshold. A
    // shorter or empty one falls back to the generated laser layout.
    return report.FastReportDesign().size() > 10 ? tnvrRTCustom : tnvrRTDynLaser;
}

}  // namespace reporting
