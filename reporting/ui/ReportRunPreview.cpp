#include "reporting/ui/ReportRunPreview.h"

#include "data/dataset/DataSet.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/run/ReportPages.h"
#include "reporting/ui/ReportPagePreview.h"

#include <QShortcut>

namespace reporting {

ReportPagePreview* makeReportPagePreview(TNvrReportDesigner& report, int type, const GridDesign& grid, const QStringList& fields,
                                         QVector<QVariantList> rows, const QString& filterText, QWidget* parent)
{
    return new ReportPagePreview(reportPages(report, type, grid, fields, std::move(rows), filterText), parent);
}

ReportPagePreview* showReportPreview(TNvrReportDesigner& report, int type, QWidget* parent)
{
    const std::unique_ptr<db::DataSet> rows = openReportRows(report, report.GetSql());
    auto* preview = new ReportPagePreview(reportPages(report, type, *rows), parent);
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
