// Scanning through SANE with its "test" device (shipped with the library), and with no device at
// all.

#include "SaneTestConfig.h"
#include "support/TestSupport.h"
#include "utilities/scanning/SaneScanner.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Returns a copy of the first option with this name, or nullopt, so a test can ASSERT that the
// device offers it.
std::optional<ScanOption> optionNamed(const QVector<ScanOption>& options, const QString& name)
{
    for (const ScanOption& o : options)
        if (o.name == name)
            return o;
    return std::nullopt;
}

}  // namespace

// With an empty dll.conf SANE loads no backend, so devices() is empty. Both scan() and options()
// for index 0 then report the same message asking for a device, and options() passes that message
// back through the pointer.
TEST(SaneScanning, WithoutADeviceTheListIsEmptyAndAScanAsksForOne)
{
    SaneTestConfig config("");
    SaneScanner scanner;
    EXPECT_TRUE(scanner.devices().isEmpty());
    const ScanResult result = scanner.scan(0, 100);
    EXPECT_TRUE(result.page.isNull());
    EXPECT_EQ(result.error, "Önce Tarayıcı veya KamerayıSeçiniz");
    QString error;
    EXPECT_TRUE(scanner.options(0, &error).isEmpty());
    EXPECT_EQ(error, "Önce Tarayıcı veya KamerayıSeçiniz");
}

// The "test" backend provides a device whose name contains "test:0".
TEST(SaneScanning, TheTestDeviceScansAPageAtTheGivenResolutionWithItsSettings)
{
    SaneTestConfig config("test\n");
    SaneScanner scanner;
    const QStringList devices = scanner.devices();
    ASSERT_FALSE(devices.isEmpty());
    EXPECT_TRUE(devices.first().contains("test:0")) << devices.first().toStdString();

    QString error;
    QVector<ScanOption> options = scanner.options(0, &error);
    ASSERT_EQ(error, QString());
    const auto mode = optionNamed(options, "mode");
    const auto picture = optionNamed(options, "test-picture");
    ASSERT_TRUE(mode && picture);
    EXPECT_TRUE(mode->choices.contains(QString("Color")));
    // setOption returns an empty string on success. Colour mode and a colour pattern are chosen so
    // the scanned page can be checked for colour.
    EXPECT_EQ(scanner.setOption(0, *mode, QString("Color")), QString());
    EXPECT_EQ(scanner.setOption(0, *picture, QString("Color pattern")), QString());

    const ScanResult result = scanner.scan(0, 100);
    ASSERT_EQ(result.error, QString());
    ASSERT_FALSE(result.page.isNull());
    // The device's page is 80 mm wide by default: about 315 pixels at 100 dots per inch.
    EXPECT_NEAR(result.page.width(), 315, 3);
    // The loop samples every seventh pixel of the middle row and stops at the first one whose
    // three channels differ.
    bool coloured = false;
    for (int x = 0; x < result.page.width() && !coloured; x += 7) {
        const QRgb p = result.page.pixel(x, result.page.height() / 2);
        coloured = qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
    }
    EXPECT_TRUE(coloured) << "the colour pattern arrived in colour";

    // The options are read again after the scan: the device now reports a resolution of 100, the
    // value scan() was given.
    options = scanner.options(0, &error);
    const auto resolution = optionNamed(options, "resolution");
    ASSERT_TRUE(resolution);
    EXPECT_EQ(resolution->value.toDouble(), 100.0);
}

// setOption returns a non-empty message when the device refuses a value, here an unknown mode.
TEST(SaneScanning, ASettingTheDeviceRefusesIsNamed)
{
    SaneTestConfig config("test\n");
    SaneScanner scanner;
    ASSERT_FALSE(scanner.devices().isEmpty());
    QString error;
    const auto mode = optionNamed(scanner.options(0, &error), "mode");
    ASSERT_TRUE(mode);
    EXPECT_NE(scanner.setOption(0, *mode, QString("Infrared")), QString());
}
