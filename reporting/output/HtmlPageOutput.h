#pragma once
// A web page of a report's pages as they are printed: one box per page of the paper's size, every
// text, line, frame and picture placed absolutely at its position on it. Texts are escaped.

#include "reporting/output/ReportOutput.h"

namespace reporting {

class HtmlPageOutput : public ReportOutput {
public:
    HtmlPageOutput(QString path, QString title) : m_path(std::move(path)), m_title(std::move(title)) {}
    bool write(print::PageSource& pages, QString* error) override;

private:
    QString m_path;
    QString m_title;
};

}  // namespace reporting
