#pragma once
// The reporting tool's host of designed reports: a band document, the datasets bound to its data
// links, and the outputs. Showing a report needs a window and asking for a printer a dialog: the
// windows' library gives those as functions; without them a preview is refused with a reason and
// a job without a printer goes to the default printer.

#include "forms/print/DesignedReportHost.h"
#include "reporting/engine/BandDocument.h"
#include "reporting/engine/Paginator.h"
#include "reporting/output/ReportOutput.h"

#include <QHash>
#include <functional>
#include <memory>

namespace reporting {

class BandReportHost : public print::DesignedReportHost {
public:
    BandReportHost();

    void bindDataSet(const QString& link, const db::DataSet* data) override;
    bool loadDesign(const QString& path, QString* error) override;
    bool saveDesign(const QString& path, QString* error) override;
    void newDesign() override;
    bool hasObject(const QString& name) const override;
    bool setObjectText(const QString& name, const QString& text) override;
    bool setObjectPicture(const QString& name, const QString& file) override;
    std::optional<QString> variable(const QString& name) const override;
    void setValue(const QString& name, const QVariant& value) override;
    bool preview(QString* error) override;
    bool print(const print::PrintJob& job, QString* error) override;
    bool exportTo(print::ReportFileKind kind, const QString& path, QString* error) override;

    // The report over the bound datasets, its pages not yet counted.
    std::unique_ptr<Paginator> prepare() const;
    // Counts every page and writes them through the output.
    bool run(ReportOutput& output, QString* error) const;

    const ReportDocument& document() const { return m_doc; }
    ReportDocument& document() { return m_doc; }
    // The title outputs give the report: the design file's name.
    QString title() const;

    // Shows a prepared report (the report's window).
    std::function<void(std::unique_ptr<Paginator> report, const QString& title)> showPreview;
    // Fills in a job that names no printer (the print dialog); false when cancelled.
    std::function<bool(print::PrintJob& job, int pageCount)> choosePrinter;

private:
    ReportDocument m_doc;
    QString m_path;
    QHash<QString, const db::DataSet*> m_dataSets;
    ReportHostValues m_values;
};

}  // namespace reporting
