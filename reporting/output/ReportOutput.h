#pragma once
// One interface for every output of a report's pages (PDF, printer, and the recording output of
// the tests): each writes the pages of a source, page by page, and can be stopped between pages.

#include "forms/print/PageModel.h"

#include <QString>
#include <functional>

namespace reporting {

class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    // Writes every page the source has (counting the rest first when it is not complete). False with
    // the reason when nothing usable was written or the work was stopped.
    virtual bool write(print::PageSource& pages, QString* error) = 0;

    // Called before each page with its index; returning false stops the output.
    std::function<bool(int page)> progress;

protected:
    bool goOn(int page) const { return !progress || progress(page); }
};

// How every output tells a failure: the reason given, false returned.
inline bool outputFailed(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// False with the reason when the source has no page to write.
inline bool hasPagesToWrite(const print::PageSource& pages, QString* error)
{
    return pages.pageCount() > 0 || outputFailed(error, QStringLiteral("Rapor sayfası yok."));
}

// The text an item shows on a page, its deferred keys filled.
inline QString shownText(const print::PageSource& source, const print::Page& page, int pageIndex, const print::PageItem& item)
{
    if (!item.deferred)
        return item.text;
    return print::fillDeferred(item.text, [&](const QString& key) { return print::resolveDeferred(source, page, pageIndex, key); });
}

}  // namespace reporting
