/*
 * Builds report previews from a report definition. Rows are read once with the report's statement
 * and turned into a paginator, either from the generated grid layout or from a stored band
 * document. That paginator is handed to a ReportPagePreview. The show functions open the preview
 * as a window of its own; makeReportPagePreview returns it unshown over rows the caller already
 * has.
 */
#include "reporting/ui/ReportRunPreview.h"

#include "data/dataset/DataSet.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/run/ReportPages.h"
#include "reporting/ui/ReportPagePreview.h"

#include <QShortcut>

namespace reporting {

namespace {

// The page view in a window of its own, closed with Esc, gone when closed.
ReportPagePreview* showInWindow(std::unique_ptr<Paginator> pages, const QString& title, QWidget* parent)
{
    auto* preview = new ReportPagePreview(std::move(pages), parent);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window);
    preview->setWindowTitle(title);
    // Closing through Esc goes through closeEvent, so counting stops before the window deletes
    // itself.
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
    // Nothing is read from the database here; the caller's rows are moved into the pages.
    return new ReportPagePreview(reportPages(report, type, grid, fields, std::move(rows), filterText), parent);
}

ReportPagePreview* showReportPreview(TNvrReportDesigner& report, int type, QWidget* parent)
{
    // The data set is released when this function returns, after the paginator has been built from
    // it.
    const std::unique_ptr<db::DataSet> rows = openReportRows(report, report.GetSql());
    return showInWindow(reportPages(report, type, *rows), report.ReportCaption(), parent);
}

ReportPagePreview* showReportPreview(TNvrReportDesigner& report, ReportDocument design, QWidget* parent)
{
    const std::unique_ptr<db::DataSet> rows = openReportRows(report, report.GetSql());
    GridDesign grid;
    // The stored design is paired with the report's grid design, loaded here from the definition.
    report.LoadGridDesign(grid);
    return showInWindow(documentPages(std::move(design), grid, *rows), report.ReportCaption(), parent);
}

}  // namespace reporting
