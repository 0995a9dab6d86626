#pragma once
// The pages as fixed-pitch text for dot-matrix printers: every text of a page goes to the line and
// column its position gives at 10 characters and 6 lines an inch, cut to the width of its box and
// aligned in it as on paper; pages end with a form feed. Lines, frames and pictures are left out.

#include "reporting/output/ReportOutput.h"

#include <QStringList>

namespace reporting {

// The text of every page; empty when the work was stopped.
class TextPageOutput : public ReportOutput {
public:
    // Without a path the text is only kept (text()).
    explicit TextPageOutput(QString path = {}) : m_path(std::move(path)) {}
    bool write(print::PageSource& pages, QString* error) override;
    const QString& text() const { return m_text; }

    static constexpr double kColumnUnits = print::kUnitsPerInch / 10;  // 10 characters an inch
    static constexpr double kLineUnits = print::kUnitsPerInch / 6;     // 6 lines an inch

    // The lines of one page, trailing spaces and empty lines at the end dropped.
    static QStringList pageLines(const print::PageSource& source, const print::Page& page, int pageIndex);

private:
    QString m_path;
    QString m_text;
};

// Hands the text to the printer as one raw job in the printers' code page (the raw printer of the
// text printing). False with the reason when the printer took nothing.
bool printTextPages(const QString& printer, const QString& documentName, const QString& text, QString* error);

}  // namespace reporting
