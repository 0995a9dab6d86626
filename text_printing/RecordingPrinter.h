#pragma once
// A printer that keeps every job in memory: for tests and for trying reports without a printer.

#include "text_printing/RawPrinter.h"

#include <QVector>

class RecordingPrinter final : public RawPrinter {
public:
    struct Job {
        QString printer;
        QString documentName;
        QByteArray data;
    };

    QStringList names{QStringLiteral("EPSON-LX"), QStringLiteral("TM-T88")};
    QString defaultName = QStringLiteral("TM-T88");
    RawPrintStatus nextStatus = RawPrintStatus::Ok;  // what the next jobs answer
    QVector<Job> jobs;

    QStringList printerNames() override { return names; }
    QString defaultPrinter() override { return defaultName; }
    RawPrintStatus printRaw(const QString& printer, const QString& documentName, const QByteArray& data) override
    {
        if (nextStatus == RawPrintStatus::Ok)
            jobs.push_back({printer, documentName, data});
        return nextStatus;
    }
};

// Installs a recording printer for one scope and puts the previous one back.
class ScopedRecordingPrinter {
public:
    ScopedRecordingPrinter() { RawPrinter::install(&printer); }
    ~ScopedRecordingPrinter() { RawPrinter::install(nullptr); }
    ScopedRecordingPrinter(const ScopedRecordingPrinter&) = delete;
    ScopedRecordingPrinter& operator=(const ScopedRecordingPrinter&) = delete;
    RecordingPrinter printer;
};
