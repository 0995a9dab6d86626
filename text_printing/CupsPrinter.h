#pragma once
// Raw jobs through the CUPS scheduler: the destinations are the printer list, and a job carries the
// "raw" option so no filter touches the bytes.

#include "text_printing/RawPrinter.h"

class CupsPrinter final : public RawPrinter {
public:
    QStringList printerNames() override;
    QString defaultPrinter() override;
    RawPrintStatus printRaw(const QString& printer, const QString& documentName, const QByteArray& data) override;
};
