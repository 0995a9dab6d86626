#include "text_printing/CupsPrinter.h"

#include <QLoggingCategory>
#include <QTemporaryFile>
#include <cups/cups.h>

Q_LOGGING_CATEGORY(lcPrint, "novarta.print")

namespace {

struct Destinations {
    Destinations() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests); }
    ~Destinations() { cupsFreeDests(count, dests); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;
    cups_dest_t* dests = nullptr;
    int count = 0;
};

}  // namespace

QStringList CupsPrinter::printerNames()
{
    Destinations d;
    QStringList names;
    for (int i = 0; i < d.count; ++i)
        if (!d.dests[i].instance)
            names << QString::fromUtf8(d.dests[i].name);
    return names;
}

QString CupsPrinter::defaultPrinter()
{
    Destinations d;
    for (int i = 0; i < d.count; ++i)
        if (d.dests[i].is_default)
            return QString::fromUtf8(d.dests[i].name);
    return {};
}

RawPrintStatus CupsPrinter::printRaw(const QString& printer, const QString& documentName, const QByteArray& data)
{
    if (!printerNames().contains(printer))
        return RawPrintStatus::OpenPrinterFailed;
    // The job's file lives only for the submission: the scheduler copies it before answering.
    QTemporaryFile file;
    if (!file.open() || file.write(data) != data.size() || !file.flush())
        return RawPrintStatus::WriteFailed;
    cups_option_t* options = nullptr;
    const int optionCount = cupsAddOption("raw", "true", 0, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), file.fileName().toLocal8Bit().constData(),
                                   documentName.toUtf8().constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (job == 0) {
        qCWarning(lcPrint) << "job refused:" << cupsLastErrorString();
        return RawPrintStatus::StartDocFailed;
    }
    return RawPrintStatus::Ok;
}
