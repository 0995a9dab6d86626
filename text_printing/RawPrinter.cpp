#include "text_printing/RawPrinter.h"

#include "text_printing/CupsPrinter.h"

namespace {

// The printer port of the workstation is one for the process; a test installs a recording one.
RawPrinter* installed = nullptr;

}  // namespace

RawPrinter& RawPrinter::current()
{
    static CupsPrinter cups;
    return installed ? *installed : cups;
}

void RawPrinter::install(RawPrinter* printer)
{
    installed = printer;
}

QStringList listablePrinters(const QStringList& names)
{
    QStringList result = names;
    result.removeAll(QStringLiteral("Rendering Subsystem"));
    return result;
}

int findProposedPrinter(const QStringList& names, const QString& proposed)
{
    if (proposed.isEmpty())
        return -1;
    const int exact = int(names.indexOf(proposed));
    if (exact >= 0)
        return exact;
    for (int i = int(names.size()) - 1; i >= 0; --i)
        if (names[i].contains(proposed))
            return i;
    return -1;
}
