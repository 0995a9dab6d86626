#pragma once
// A PDF file of the pages: fonts embedded once for the document, texts kept as text so that a
// reader finds and copies them (Turkish letters included).

#include "reporting/output/ReportOutput.h"

namespace reporting {

class PdfOutput : public ReportOutput {
public:
    explicit PdfOutput(QString path, QString title = {}) : m_path(std::move(path)), m_title(std::move(title)) {}
    bool write(print::PageSource& pages, QString* error) override;

private:
    QString m_path;
    QString m_title;
};

}  // namespace reporting
