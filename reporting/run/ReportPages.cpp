#include "reporting/run/ReportPages.h"

#include "data/dataset/DataSet.h"
#include "data/db/Connection.h"
#include "platform/AppError.h"
#include "reporting/design/GridBandReport.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace reporting {

namespace {

ReportDocument pagesDesignOf(TNvrReportDesigner& report, int type)
{
    if (type == tnvrRTCustom && report.FastReportDesign().size() > 10) {
        QString error;
        if (std::optional<ReportDocument> stored = readReportXml(report.FastReportDesign(), &error))
            return *stored;
        throw AppError(error);
    }
    GridDesign grid;
    report.LoadGridDesign(grid);
    PageDesign page;
    if (!report.PreviewDesign().isEmpty())
        page.load(report.PreviewDesign());
    GridBandOptions options;
    options.type = type == tnvrRTDynDotMatrix ? GridBandDotMatrix : GridBandLaser;
    options.caption = report.ReportCaption();
    options.logoFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("logo/logo.jpg"));
    return ACreateFRDesingExecute(grid, page, options).document;
}

// Group bands start a group where their value changes: the rows come in the order of the grouped
// columns (the rest of the order is the statement's).
void pagesSortByGroups(const TNvrReportDesigner& report, const QStringList& fields, QVector<QVariantList>& rows)
{
    GridDesign grid;
    grid.load(report.GridDesignStream());
    QVector<QPair<int, int>> levels;  // group index, field position
    for (const GridDesignColumn& c : grid.columns) {
        const int at = int(fields.indexOf(c.fieldName));
        if (c.groupIndex >= 0 && at >= 0)
            levels.append({c.groupIndex, at});
    }
    if (levels.isEmpty())
        return;
    std::sort(levels.begin(), levels.end());
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantList& a, const QVariantList& b) {
        for (const auto& level : levels) {
            const QPartialOrdering order = QVariant::compare(a.value(level.second), b.value(level.second));
            if (order == QPartialOrdering::Less)
                return true;
            if (order == QPartialOrdering::Greater)
                return false;
        }
        return false;
    });
}

// The report's copy of the rows lives as long as the report.
std::unique_ptr<TableSource> pagesRowsOf(const TNvrReportDesigner& report, const db::DataSet& data)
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
    pagesSortByGroups(report, fields, rows);
    return std::make_unique<TableSource>(fields, std::move(rows));
}

}  // namespace

std::unique_ptr<db::DataSet> openReportRows(TNvrReportDesigner& report, const QString& sql)
{
    if (!report.Cnn())
        throw AppError(QStringLiteral("Raporun bağlantısı atanmamış."));
    if (sql.trimmed().isEmpty())
        throw AppError(QStringLiteral("Raporun Sql i yok!"));
    ensureReadOnlyStatement(sql, *report.Cnn());
    auto rows = std::make_unique<db::DataSet>();
    rows->setConnection(report.Cnn());
    rows->setCommandText(sql);
    rows->open();
    GridDesign grid;
    report.LoadGridDesign(grid);
    applyGridLayout(*rows, grid);
    return rows;
}

void applyGridLayout(db::DataSet& rows, const GridDesign& grid)
{
    for (const GridDesignColumn& c : grid.columns) {
        db::Field* field = rows.findField(c.fieldName);
        if (!field)
            continue;
        db::FieldDef& def = field->def();
        if (!c.caption.isEmpty())
            def.displayLabel = c.caption;
        // A grouped column shows in its group rows, not among the columns.
        def.visible = c.visible || c.groupIndex >= 0;
        if (db::isNumericKind(def.kind) && db::isNumberDisplayFormat(c.displayFormat))
            def.displayFormat = c.displayFormat;
    }
}

std::unique_ptr<Paginator> reportPages(TNvrReportDesigner& report, int type, const db::DataSet& rows)
{
    ReportDocument doc = pagesDesignOf(report, type);
    std::unique_ptr<TableSource> source = pagesRowsOf(report, rows);
    QHash<QString, const ReportDataSource*> links;
    for (const DataLink& link : doc.links)
        links.insert(link.name, source.get());
    // The names the generated titles ask for have no value of their own here.
    ReportHostValues host;
    host.values.insert(QStringLiteral("ReportFilterText"), QString());
    host.values.insert(QStringLiteral("FirmaUnvanı"), QString());
    auto pages = std::make_unique<Paginator>(std::move(doc), links, host);
    std::vector<std::unique_ptr<ReportDataSource>> own;
    own.push_back(std::move(source));
    pages->adoptSources(std::move(own));
    return pages;
}

int pageRouteOf(const TNvrReportDesigner& report)
{
    return report.FastReportDesign().size() > 10 ? tnvrRTCustom : tnvrRTDynLaser;
}

}  // namespace reporting
