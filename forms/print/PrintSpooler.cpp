/*
 * Lists CUPS printers and submits PDF jobs, with a replaceable spooler for tests. printPages picks
 * the printer, checks that it exists, writes the whole PDF into memory and only then hands it to
 * the spooler in force. CupsSpooler creates a job, sends one PDF document and cancels the job when
 * sending fails. Error texts are returned through an optional string pointer.
 */
#include "forms/print/PrintSpooler.h"

#include "forms/print/PdfPages.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <cups/cups.h>

Q_LOGGING_CATEGORY(lcPageJobs, "novarta.print.pages")

namespace print {

namespace {

// Frees the destination list however the scope is left; copying is deleted so it is freed only
// once.
struct CupsDestinations {
    CupsDestinations() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests); }
    ~CupsDestinations() { cupsFreeDests(count, dests); }
    CupsDestinations(const CupsDestinations&) = delete;
    CupsDestinations& operator=(const CupsDestinations&) = delete;
    cups_dest_t* dests = nullptr;
    int count = 0;
};

// Not owned; null means the CUPS spooler is used.
PrintSpooler* installedSpooler = nullptr;

bool failWith(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

}  // namespace

QStringList cupsPrinterNames()
{
    CupsDestinations d;
    QStringList names;
    for (int i = 0; i < d.count; ++i)
        if (!d.dests[i].instance)
            names << QString::fromUtf8(d.dests[i].name);
    return names;
}

QString cupsDefaultPrinter()
{
    CupsDestinations d;
    for (int i = 0; i < d.count; ++i)
        if (d.dests[i].is_default)
            return QString::fromUtf8(d.dests[i].name);
    return {};
}

PrintSpooler& PrintSpooler::current()
{
    // Built on the first call and used whenever no spooler is installed.
    static CupsSpooler cups;
    return installedSpooler ? *installedSpooler : cups;
}

void PrintSpooler::install(PrintSpooler* spooler)
{
    installedSpooler = spooler;
}

QStringList CupsSpooler::printerNames()
{
    return cupsPrinterNames();
}

QString CupsSpooler::defaultPrinter()
{
    return cupsDefaultPrinter();
}

bool CupsSpooler::submit(const PrintJob& job, const QByteArray& pdf, QString* error)
{
    const QByteArray printer = job.printer.toUtf8();
    cups_option_t* options = nullptr;
    int optionCount = 0;
    if (job.copies > 1)
        optionCount = cupsAddOption("copies", QByteArray::number(job.copies).constData(), optionCount, &options);
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.constData(), job.title.toUtf8().constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    // A job id of 0 means the scheduler refused the job.
    if (id == 0) {
        qCWarning(lcPageJobs) << "job refused:" << cupsLastErrorString();
        return failWith(error, QStringLiteral("Yazıcı işi kabul etmedi: %1").arg(QString::fromUtf8(cupsLastErrorString())));
    }
    // One document, the last of the job: the scheduler starts printing once it has all of it.
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, printer.constData(), id, job.title.toUtf8().constData(), CUPS_FORMAT_PDF, 1)
                == HTTP_STATUS_CONTINUE;
    // The data is written only when the document was started.
    sent = sent && cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE;
    // The document is always finished, even after a failed write, so that the request is closed.
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData());
    // Any status above the "OK events complete" range counts as failure; the job is cancelled so
    // that a half-sent job does not stay queued.
    if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        qCWarning(lcPageJobs) << "job" << id << "not sent:" << cupsLastErrorString();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), id, 0);
        return failWith(error, QStringLiteral("Yazıcıya gönderilemedi: %1").arg(QString::fromUtf8(cupsLastErrorString())));
    }
    return true;
}

bool printPages(PageSource& pages, const PrintJob& job, const std::function<bool(int page)>& goOn, QString* error)
{
    PrintSpooler& spooler = PrintSpooler::current();
    // A copy, so that filling in the default printer does not change the caller's job.
    PrintJob request = job;
    if (request.printer.isEmpty())
        request.printer = spooler.defaultPrinter();
    if (request.printer.isEmpty())
        return failWith(error, QStringLiteral("Tanımlı bir yazıcı yok."));
    // A named printer must be among the spooler's printers, or the job is refused before any page
    // is built.
    if (!spooler.printerNames().contains(request.printer))
        return failWith(error, QStringLiteral("Yazıcı bulunamadı: %1").arg(request.printer));
    // Copies below one are raised to one.
    request.copies = std::max(1, request.copies);
    // The whole PDF is built in memory first, so a stopped or failed write never reaches the
    // spooler.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    switch (writePdf(pages, buffer, {request.title, request.first, request.last, goOn})) {
    case PdfResult::Written: return spooler.submit(request, pdf, error);
    case PdfResult::NoPages: return failWith(error, QStringLiteral("Yazdırılacak sayfa yok."));
    case PdfResult::Stopped: return failWith(error, QStringLiteral("Durduruldu."));
    case PdfResult::CannotWrite: break;
    }
    return failWith(error, QStringLiteral("Sayfalar hazırlanamadı."));
}

}  // namespace print
