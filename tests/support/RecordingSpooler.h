#pragma once
// A page spooler that keeps every job in memory, installed for one scope: the printers it offers,
// its default, and what each job carried (the PDF as handed over).

#include "forms/print/PrintSpooler.h"

#include <QVector>

class RecordingSpooler final : public print::PrintSpooler {
public:
    struct Job {
        print::PrintJob job;
        QByteArray pdf;
    };

    RecordingSpooler() { print::PrintSpooler::install(this); }
    ~RecordingSpooler() override { print::PrintSpooler::install(nullptr); }
    RecordingSpooler(const RecordingSpooler&) = delete;
    RecordingSpooler& operator=(const RecordingSpooler&) = delete;

    QStringList names{QStringLiteral("LAZER"), QStringLiteral("MUHASEBE")};
    QString defaultName = QStringLiteral("LAZER");
    QVector<Job> jobs;

    QStringList printerNames() override { return names; }
    QString defaultPrinter() override { return defaultName; }
    bool submit(const print::PrintJob& job, const QByteArray& pdf, QString*) override
    {
        jobs.push_back({job, pdf});
        return true;
    }
};
