/*
 * Submits raw print jobs to CUPS. Printer names and the default printer come from the print
 * spooler helpers. printRaw accepts only a name from that list, writes the bytes to a temporary
 * file and passes the file to the default CUPS server with the "raw" option. Each stage that can
 * fail has its own status.
 */
#include "text_printing/CupsPrinter.h"

#include "forms/print/PrintSpooler.h"

#include <QLoggingCategory>
#include <QTemporaryFile>
#include <cups/cups.h>

Q_LOGGING_CATEGORY(lcPrint, "novarta.print")

QStringList CupsPrinter::printerNames()
{
    return print::cupsPrinterNames();
}

QString CupsPrinter::defaultPrinter()
{
    return print::cupsDefaultPrinter();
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
    // cupsAddOption starts from a count of 0 and a null array and allocates the array itself. The
    // array is freed right after submission, whatever the result.
    const int optionCount = cupsAddOption("raw", "true", 0, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), file.fileName().toLocal8Bit().constData(),
                                   documentName.toUtf8().constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    // cupsPrintFile2 returns job id 0 when the job is refused. The reason is logged under the
    // novarta.print category.
    if (job == 0) {
        qCWarning(lcPrint) << "job refused:" << cupsLastErrorString();
        return RawPrintStatus::StartDocFailed;
    }
    return RawPrintStatus::Ok;
}
