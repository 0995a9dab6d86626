// File names, the resize rule, shortcut settings, the design removal behind the system password
// and the hooks that tell the user a window is not in this program.

#include "StdFormFixture.h"

#include "forms/grid/GridLayoutStore.h"
#include "forms/stdform/StdFormRules.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(SpreadsheetFile, NamePattern)
{
    // The title's '/' and '\' become '_', and the title is cut to 25 characters, ending at "Ç".
    // The date follows unpadded as _2026_3_7, and 42 is appended straight after it. True chooses
    // .xlsx.
    EXPECT_EQ(spreadsheetFileName("/x/EXPORT/", "Stok/Hareket\\Listesi ve Çok Uzun Başlığı", QDate(2026, 3, 7), 42, true),
              "/x/EXPORT/Stok_Hareket_Listesi ve Ç_2026_3_742.xlsx");
    EXPECT_EQ(spreadsheetFileName("", "Kasa", QDate(2026, 12, 31), 5, false), "Kasa_2026_12_315.xls");
    // An empty setting counts as xlsx, as "1" does; "0" gives the other format.
    EXPECT_TRUE(spreadsheetAsXlsx(""));
    EXPECT_TRUE(spreadsheetAsXlsx("1"));
    EXPECT_FALSE(spreadsheetAsXlsx("0"));
}

TEST(LayoutFiles, OlderFileBesideTheLayout)
{
    // The older layout file has the same name without the 2 before .tnm.
    EXPECT_EQ(TnmFileOf("/p/Tnm/ALI/FSTOK2.tnm"), "/p/Tnm/ALI/FSTOK.tnm");
    // With the per-user flag the layout sits in the user's folder under Tnm; without it, the
    // layout sits directly in Tnm.
    EXPECT_EQ(grid::layoutFilePath("/p/", "FSTOK", "ALI", true), "/p/Tnm/ALI/FSTOK2.tnm");
    EXPECT_EQ(grid::layoutFilePath("/p/", "FSTOK", "ALI", false), "/p/Tnm/FSTOK2.tnm");
}

struct ResizeCase {
    const char* name;
    QRect current;
    QRect grown;
};

class Resize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(Resize, SmallWindowGrowsToSeventyPercent)
{
    // On a 1366x768 screen, 70% is 956.2 by 537.6, expected as 956 by 537. A side already at least
    // that large is kept, and the top left moves to 10,100. The too-tall case's 658 is 768 less
    // 110.
    EXPECT_EQ(grownGeometry(GetParam().current, QSize(1366, 768)), GetParam().grown);
}

INSTANTIATE_TEST_SUITE_P(StdForm, Resize,
                         ::testing::Values(ResizeCase{"small", QRect(300, 300, 400, 300), QRect(10, 100, 956, 537)},
                                           ResizeCase{"wide_kept", QRect(0, 0, 1200, 600), QRect(10, 100, 1200, 600)},
                                           ResizeCase{"too_tall_capped", QRect(0, 0, 900, 760), QRect(10, 100, 956, 658)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shortcuts, SettingKeyAndHint)
{
    // The ampersand and the trailing space are dropped from the caption before it goes into the
    // key.
    EXPECT_EQ(shortcutSettingKey("&Ekle "), "Standart Form Ekle Kısayolu");
    EXPECT_EQ(hintWithShortcut("Yeni kayıt", "F2"), "Yeni kayıt (F2)");
    EXPECT_EQ(hintWithShortcut("Yeni kayıt", ""), "Yeni kayıt");
}

class DesignRemoval : public ::testing::Test {
protected:
    DesignRemoval()
    {
        f.run("INSERT INTO FORMLAR (FORMADI) VALUES ('FSTOK')");
        f.run("INSERT INTO FORMDETAY (FORMDETAYID, FORMADI, ALANADI) VALUES (1, 'FSTOK', 'ADI')");
        // The layout file is saved so that its removal can be checked. The password is written and
        // the cache is cleared so that AFormSil reads "gizli".
        layout = f.s.env.path("Tnm/FSTOK2.tnm");
        grid::GridLayoutStore(layout).save("DBG", grid::GridLayout{});
        WriteConfig("Sistem", "Sistem Şifresi", "gizli");
        ConfigCacheClear();
    }
    int rows() { return f.value("SELECT COUNT(*) FROM FORMLAR").toInt() + f.value("SELECT COUNT(*) FROM FORMDETAY").toInt(); }
    StdFormFixture f;
    QString layout;
};

TEST_F(DesignRemoval, WrongSystemPasswordRemovesNothing)
{
    // The answers, in order, are the typed password and two confirmations.
    f.s.dialogs.answers << QString("yanlis") << true << true;
    EXPECT_FALSE(AFormSil("FStok", layout));
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(QFile::exists(layout));
}

TEST_F(DesignRemoval, WithThePasswordRowsAndLayoutGo)
{
    f.s.dialogs.answers << QString("gizli") << true << true;
    EXPECT_TRUE(AFormSil("FStok", layout));
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(QFile::exists(layout));
    EXPECT_EQ(f.s.dialogs.texts().last(), "Lütfen Formu Kapatıp Tekrar Açınız");
}

TEST(Services, UnsetHookSaysNotAvailable)
{
    StdFormFixture f;
    // Hooks are reset before and after this test, since the lambda below captures the local called
    // by reference.
    stdFormServices() = {};
    callService(stdFormServices().openPhoneBook, "Telefon Rehberi");
    EXPECT_EQ(f.s.dialogs.texts(), QStringList{"Telefon Rehberi : Bu programda kullanılamıyor."});
    bool called = false;
    stdFormServices().openPhoneBook = [&] { called = true; };
    callService(stdFormServices().openPhoneBook, "Telefon Rehberi");
    EXPECT_TRUE(called);
    stdFormServices() = {};
}

}  // namespace
