#pragma once
// Where raw text jobs go: the printers the machine knows and one call that hands over a job's bytes
// unchanged. The session prints through the one installed here; tests install a recording sink.

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class RawPrintStatus { Ok, OpenPrinterFailed, StartDocFailed, WriteFailed };

class RawPrinter {
public:
    virtual ~RawPrinter() = default;
    virtual QStringList printerNames() = 0;
    // Empty when the machine has no default printer.
    virtual QString defaultPrinter() = 0;
    // Sends the bytes as one job, without any filtering; returns when the job is queued.
    virtual RawPrintStatus printRaw(const QString& printer, const QString& documentName, const QByteArray& data) = 0;

    // The printer in force: the CUPS one unless replaced.
    static RawPrinter& current();
    // Installs a printer that outlives its use; nullptr restores CUPS.
    static void install(RawPrinter* printer);
};

// Printer names for a list: the entry "Rendering Subsystem" is never offered.
QStringList listablePrinters(const QStringList& names);
// The entry equal to the proposed name, else the last one containing it; -1 when none.
int findProposedPrinter(const QStringList& names, const QString& proposed);
