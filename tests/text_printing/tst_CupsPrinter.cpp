// Raw jobs through a private CUPS scheduler on loopback: a raw queue on a socket device hands the
// job to a listener of the test, which must receive the printer bytes unchanged.

#include "support/PrivateCups.h"
#include "support/SessionFixture.h"
#include "text_printing/CupsPrinter.h"
#include "text_printing/RawPrinter.h"
#include "text_printing/TextPrintJob.h"

#include <gtest/gtest.h>

TEST(CupsPrinter, RawReportReachesThePrinterUnchanged)
{
    SessionFixture s;
    PrivateCups cups;
    if (!cups.problem().empty())
        GTEST_SKIP() << cups.problem();
    DeviceListener device;
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("KASA"), device.port()));

    CupsPrinter printer;
    EXPECT_TRUE(printer.printerNames().contains(QStringLiteral("KASA")));
    EXPECT_EQ(printer.defaultPrinter(), "KASA");

    const QStringList lines{QStringLiteral("Müşteri: Ayşe Çağlar"),
                            QStringLiteral("\x1b"
                                           "EToplam\x1b"
                                           "F"),
                            QStringLiteral("İki yüz TL")};
    PrintTextDos(lines, {}, {}, QStringLiteral("KASA"));
    const QByteArray expected = printerBytes(paginateText(lines, {}, {}, TextPageSettings::read()));
    EXPECT_EQ(device.receive(30000), expected);
    EXPECT_TRUE(expected.contains("\x9f"));  // "ş" in CP857 reached the device as its single byte
}

TEST(CupsPrinter, UnknownPrinterIsRefusedBeforeAnyJob)
{
    PrivateCups cups;
    if (!cups.problem().empty())
        GTEST_SKIP() << cups.problem();
    CupsPrinter printer;
    EXPECT_EQ(printer.printRaw(QStringLiteral("YOK"), QStringLiteral("d"), "x"), RawPrintStatus::OpenPrinterFailed);
}
