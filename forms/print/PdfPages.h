#pragma once
// The pages of a source as one PDF document: fonts embedded once, texts kept as text so that a
// reader finds and copies them (Turkish letters included). The file output and the printer's job
// (CUPS takes PDF) are written by the same code.

#include "forms/print/PageModel.h"

#include <QIODevice>
#include <functional>

namespace print {

struct PdfWrite {
    QString title;
    // Pages from `first` to `last` (0-based, inclusive); -1 for the last page there is.
    int first = 0;
    int last = -1;
    // Called before each page with its index; false stops the writing.
    std::function<bool(int page)> goOn;
};

enum class PdfResult { Written, NoPages, CannotWrite, Stopped };

// Writes the pages onto the open device.
PdfResult writePdf(PageSource& pages, QIODevice& device, const PdfWrite& how);

}  // namespace print
