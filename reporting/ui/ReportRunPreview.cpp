#include "reporting/ui/ReportRunPreview.h"

#include "data/db/Connection.h"
#include "platform/AppError.h"
#include "reporting/design/ReportDocumentOf.h"
#include "reporting/engine/Paginator.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"
#include "reporting/ui/ReportPagePreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QShortcut>

#include <functional>

namespace reporting {

namespace {

// The rows the preview's report reads, kept as long as the window.
class PreviewRows : public QObject {
public:
    PreviewRows(TableSource rows, QObject* parent) : QObject(parent), source(std::move(rows)) {}
    TableSource source;
};

QString previewLogoFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("logo/logo.jpg"));
}

ReportPagePreview* makeDocumentPreview(ReportDocument doc, const GridDesign& grid, const QStringList& fields, QVector<QVariantList> rows,
                                       const QString& filterText, QWidget* parent)
{
    sortRowsByGroups(grid, fields, rows);
    QHash<QString, const ReportDataSource*> links;
    auto* holder = new PreviewRows(TableSource(fields, std::move(rows)), nullptr);
    for (const DataLink& link : doc.links)
        links.insert(link.name, &holder->source);
    ReportHostValues host;
    host.values.insert(QStringLiteral("ReportFilterText"), filterText);
    host.values.insert(QStringLiteral("FirmaUnvanı"), QString());
    auto* preview = new ReportPagePreview(std::make_unique<Paginator>(std::move(doc), links, host), parent);
    holder->setParent(preview);
    return preview;
}

// Reads the report's rows and shows them through the design made for its grid.
ReportPagePreview* showPreviewOf(TNvrReportDesigner& report, const std::function<ReportDocument(const GridDesign&)>& design,
                                 QWidget* parent)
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
    GridDesign grid;
    report.LoadGridDesign(grid);
    auto* preview = makeDocumentPreview(design(grid), grid, fields, std::move(rows), QString(), parent);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window);
    preview->setWindowTitle(report.ReportCaption());
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), preview);
    QObject::connect(close, &QShortcut::activated, preview, &QWidget::close);
    preview->resize(900, 700);
    preview->show();
    return preview;
}

}  // namespace

ReportPagePreview* makeReportPagePreview(TNvrReportDesigner& report, int type, const GridDesign& grid, const QStringList& fields,
                                         QVector<QVariantList> rows, const QString& filterText, QWidget* parent)
{
    return makeDocumentPreview(reportDocumentOf(report, type, grid, previewLogoFile()), grid, fields, std::move(rows), filterText, parent);
}

ReportPagePreview* showReportPreview(TNvrReportDesigner& report, int type, QWidget* parent)
{
    return showPreviewOf(report, [&](const GridDesign& grid) { return reportDocumentOf(report, type, grid, previewLogoFile()); }, parent);
}

ReportPagePreview* showReportPreview(TNvrReportDesigner& report, ReportDocument design, QWidget* parent)
{
    return showPreviewOf(report, [&](const GridDesign&) { return std::move(design); }, parent);
}

}  // namespace reporting
