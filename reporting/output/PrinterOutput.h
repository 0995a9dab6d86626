#pragma once
// A report on paper: its pages as one job for a named printer. With no printer named the caller's
// chooser is asked (the print dialog of the windows); without a chooser the machine's default
// printer takes the job.

#include "forms/print/PrintSpooler.h"
#include "reporting/output/ReportOutput.h"

namespace reporting {

class PrinterOutput : public ReportOutput {
public:
    explicit PrinterOutput(print::PrintJob job = {}) : m_job(std::move(job)) {}
    bool write(print::PageSource& pages, QString* error) override;

    // Asked when no printer is named (or the job asks for it always): fills in the job (printer,
    // copies, pages) from the person's choice; false when they cancel, and then nothing is printed.
    std::function<bool(print::PrintJob& job, int pageCount)> choosePrinter;

    // The job as it was handed over (after the chooser).
    const print::PrintJob& job() const { return m_job; }
    // True when the chooser was cancelled: no job and no fault.
    bool cancelled() const { return m_cancelled; }

private:
    print::PrintJob m_job;
    bool m_cancelled = false;
};

}  // namespace reporting
