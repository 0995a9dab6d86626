// The output window: the report in a fixed-pitch font, the function keys, the raw print with the
// window's lines and headers, the settings dialog writing the workstation keys.

#include "session/ConfigStore.h"
#include "session/SessionSettings.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"
#include "text_printing/RecordingPrinter.h"
#include "text_printing/TextOutputHooks.h"
#include "text_printing/ui/TFCikti.h"
#include "text_printing/ui/TFPrnSetup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

TEST(TFCikti, ShowsTheReportInAFixedPitchFontWithItsSettings)
{
    ensureWidgetApplication();
    SessionFixture s;
    TextOutputReadOnly = true;
    TFCikti window;
    window.setLines({QStringLiteral(" KODU   TUTAR"), QStringLiteral(" ------ ------"), QStringLiteral(" 100    1.250,50")});
    EXPECT_TRUE(QFontInfo(window.M->font()).fixedPitch());
    EXPECT_TRUE(window.M->isReadOnly());
    EXPECT_EQ(window.M->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(window.ESS->text(), "75");
    EXPECT_EQ(window.EFB->text(), "9");
    EXPECT_EQ(window.StatusBar->currentMessage(), "Satir Sayisi:3  Yaklaşık Sayfa Sayısı:0");
    EXPECT_EQ(window.lines().size(), 3);
    TextOutputReadOnly = false;
}

TEST(TFCikti, F5PrintsTheLinesRawAndF6Informs)
{
    ensureWidgetApplication();
    SessionFixture s;
    ScopedRecordingPrinter sink;
    textOutputHooks().choosePrinter = [](const QStringList&, int) -> std::optional<QString> {
        return QStringLiteral("EPSON-LX");
    };
    TFCikti window;
    window.Header1 = QStringLiteral("H1");
    window.Header2 = QStringLiteral("H2");
    window.setLines({QStringLiteral("Rapor")});
    QTest::keyClick(&window, Qt::Key_F5);
    ASSERT_EQ(sink.printer.jobs.size(), 1);
    EXPECT_EQ(sink.printer.jobs[0].data, QByteArray("Rapor\x0f\r\n\x0c\r\n"));
    QTest::keyClick(&window, Qt::Key_F5, Qt::AltModifier);  // ignored while Alt is held
    EXPECT_EQ(sink.printer.jobs.size(), 1);
    QTest::keyClick(&window, Qt::Key_F6);
    EXPECT_EQ(s.dialogs.texts(), QStringList{"Filitreleme Ekranindayken Cikti Turu Olarak Excel Seciniz"});
    textOutputHooks().choosePrinter = nullptr;
}

TEST(TFPrnSetup, SavesTheWorkstationKeysAndTheOutputTypeAndRefreshesTheWindow)
{
    ensureWidgetApplication();
    SessionFixture s;
    TFPrnSetup setup;  // first: its default printer font size differs from the window's
    EXPECT_EQ(setup.WinFontBuyuklugu->text(), "8");
    TFCikti window;
    EXPECT_EQ(setup.DosKoyuKomut->text(), "027014");
    setup.WinSatirSayisi->setCurrentText(QStringLiteral("60"));
    setup.EkranFontBuyuklugu->setCurrentText(QStringLiteral("yok"));  // no number: the default stays
    setup.DosDarKomut->clear();
    setup.CiktiTuru->button(2)->setChecked(true);
    setup.save();
    EXPECT_EQ(ConfigValuePC("Printer", QStringLiteral("Windows Çıktısında Satır Sayısı"), "?"), "60");
    EXPECT_EQ(ConfigValuePC("Printer", QStringLiteral("Ekran Çıktı Font Büyüklüğü"), "?"), "9");
    EXPECT_EQ(ConfigValuePC("Printer", QStringLiteral("DOS Çıktı Dar Yazı Modu"), "?"), "");
    EXPECT_EQ(ListOutputType, 2);
    EXPECT_EQ(window.ESS->text(), "60");
    ListOutputType = 0;
}
