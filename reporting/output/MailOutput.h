#pragma once
// A report's pages sent by mail as a PDF: through the session's mail service when a mail server is
// set up (its form asks for the recipients), otherwise attached to a new mail of the desktop's mail
// program.

#include "reporting/output/ReportOutput.h"

namespace reporting {

class MailOutput : public ReportOutput {
public:
    explicit MailOutput(QString title) : m_title(std::move(title)) {}
    // Writes the PDF into the program's "Temp" folder and mails it. False with the reason when the
    // file could not be written or the mail did not go.
    bool write(print::PageSource& pages, QString* error) override;
    // The PDF written by the last call.
    const QString& attachment() const { return m_attachment; }

private:
    QString m_title;
    QString m_attachment;
};

}  // namespace reporting
