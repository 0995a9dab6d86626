#include "reporting/ui/ReportRunPreview.h"

#include "data/db/Connection.h"
#include "platform/AppError.h"
#include "reporting/design/GridBandReport.h"
#include "reporting/engine/Paginator.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"
#include "reporting/ui/ReportPagePreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QShortcut>

#include <algorithm>

namespace reporting {

namespace {

// The rows the preview's report reads, kept as long as the window.
class PreviewRows : public QObject {
public:
    PreviewRows(TableSource rows, QObject* parent) : QObject(parent), source(std::move(rows)) {}
    TableSource source;
};

ReportDocument designOf(TNvrReportDesigner& report, int type)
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
void sortByGroups(TNvrReportDesigner& report, const QStringList& fields, QVector<QVariantList>& rows)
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

}  // namespace

ReportPagePreview* showReportPreview(TNvrReportDesigner& report, int type, QWidget* parent)
{
    return showReportPreview(report, designOf(report, type), parent);
}

ReportPagePreview* showReportPreview(TNvrReportDesigner& report, ReportDocument doc, QWidget* parent)
{
    if (!report.Cnn())
        throw AppError(QStringLiteral("Raporun bağlantısı atanmamış."));
    const QString sql = report.GetSql();
    if (sql.trimmed().isEmpty())
        throw AppError(QStringLiteral("Raporun Sql i yok!"));
    ensureReadOnlyStatement(sql, *report.Cnn());
    const db::ResultSet result = report.Cnn()->query(sql);
    QStringList fields;
    for (const db::ColumnInfo& c : result.columns)
        fields << c.name;
    QVector<QVariantList> rows;
    rows.reserve(result.rows.size());
    for (const auto& row : result.rows)
        rows << QVariantList(row.begin(), row.end());

    sortByGroups(report, fields, rows);
    QHash<QString, const ReportDataSource*> links;
    auto* holder = new PreviewRows(TableSource(fields, rows), nullptr);
    for (const DataLink& link : doc.links)
        links.insert(link.name, &holder->source);
    // The names the generated titles ask for have no value of their own here.
    ReportHostValues host;
    host.values.insert(QStringLiteral("ReportFilterText"), QString());
    host.values.insert(QStringLiteral("FirmaUnvanı"), QString());
    auto* preview = new ReportPagePreview(std::make_unique<Paginator>(std::move(doc), links, host), parent);
    holder->setParent(preview);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window);
    preview->setWindowTitle(report.ReportCaption());
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), preview);
    QObject::connect(close, &QShortcut::activated, preview, &QWidget::close);
    preview->resize(900, 700);
    preview->show();
    return preview;
}

}  // namespace reporting
