// The rights test over USERD rows and the level defaults, and the cache.
#include "UsersFixture.h"

#include "data/SqlLiterals.h"
#include "users/LoginState.h"
#include "users/Rights.h"

#include <gtest/gtest.h>

namespace {

// Tests the rights lookup: HasRight, HasMenuRight and the Can* helpers answer from a USERD row
// matched by code and caption when one exists. Otherwise they answer from defaults tied to
// loginState().UserLevel. Answers are cached, so rows changed after a lookup only count once
// ClearRightsCache() has run. Further cases cover quoting in the query, menu rows stored under the
// caption plus " Menu", captions that themselves end in " Menu", and the refusal text.
struct LevelCase {
    int level;
    // At level 2, for instance, "1256789" grants every code from 1 to 9 except 3 and 4.
    QString granted;  // codes answering yes, without USERD rows
};

class LevelDefaults : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelDefaults, FormCodesFollowTheLadderAndTheMenuIsOpenAboveZero)
{
    UsersFixture f;
    loginState().UserLevel = GetParam().level;
    // Nine form codes are checked per level, while the menu only needs the level to be above zero.
    for (int code = 1; code <= 9; ++code) {
        const QString c = QString::number(code);
        EXPECT_EQ(HasRight("G", "Stok Kartları", c), GetParam().granted.contains(c))
            << "level " << GetParam().level << " code " << code;
        EXPECT_EQ(HasMenuRight("G", "Stok Kartları", c), GetParam().level > 0) << "menu code " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(Rights, LevelDefaults,
                         ::testing::Values(LevelCase{0, ""}, LevelCase{1, "1"}, LevelCase{2, "1256789"}, LevelCase{3, "12356789"},
                                           LevelCase{4, "123456789"}));

TEST(Rights, RowDecidesAndOnlyViewAnswersListToo)
{
    UsersFixture f;
    loginState().UserLevel = 4;
    // Only GORUNTULE is set in the row, yet CanList is expected true, while update and select stay
    // false even though level 4 defaults would grant them.
    f.run(
        "INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY,GORUNTULE) "
        "VALUES ('KASA','Kasa',0,0,0,0,0,0,0,0,0,1)");
    EXPECT_TRUE(CanList("KASA", "Kasa"));  // "10" holds "1"
    EXPECT_FALSE(CanUpdate("KASA", "Kasa"));
    EXPECT_FALSE(CanSelect("KASA", "Kasa"));
}

TEST(Rights, ApostropheInCaptionIsFoundAndCached)
{
    UsersFixture f;
    loginState().UserLevel = 4;  // defaults would grant everything
    // The doubled apostrophe is the SQL escape, so the stored caption is Ali'nin Formu; the lookup
    // must quote it the same way to find the row.
    f.run("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE) VALUES ('G','Ali''nin Formu',1,0,0)");
    EXPECT_TRUE(CanList("G", "Ali'nin Formu"));
    EXPECT_FALSE(CanUpdate("G", "Ali'nin Formu"));
    // Every row is deleted after the first lookups, so unchanged answers show they come from the
    // cache.
    f.run("DELETE FROM USERD");
    EXPECT_TRUE(CanList("G", "Ali'nin Formu")) << "answered from the cache";
    EXPECT_FALSE(CanUpdate("G", "Ali'nin Formu"));
}

TEST(Rights, MenuRowStoredAsMenuIsFoundForTheFormsMenu)
{
    UsersFixture f;
    loginState().UserLevel = 4;
    // The row is stored under "Kasa Menu", and HasMenuRight for "Kasa" reads it: EKLE=1 grants
    // code 2 and LISTE=0 denies code 1, though level 4 defaults would grant both.
    f.run("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE) VALUES ('G','Kasa Menu',0,1,0)");
    EXPECT_FALSE(HasMenuRight("G", "Kasa", "1"));
    EXPECT_TRUE(HasMenuRight("G", "Kasa", "2"));
}

// A form whose caption ends in " Menu" is a form like any other: at level 1 it is only listed,
// whether or not another form's menu was asked for first.
struct MenuCaptionCase {
    const char* name;
    const char* caption;
    const char* askedFirst;  // a form whose menu is asked for before, or nullptr
};

class CaptionEndingInMenu : public ::testing::TestWithParam<MenuCaptionCase> {};

TEST_P(CaptionEndingInMenu, GetsTheFormDefaultsNotTheMenus)
{
    UsersFixture f;
    // Level 1 defaults grant only code 1 for a form, so listing is open and update, select and
    // code 2 are closed, while a menu is open at any level above zero.
    loginState().UserLevel = 1;
    if (GetParam().askedFirst) {
        EXPECT_TRUE(HasMenuRight("G", GetParam().askedFirst, "3")) << "the menu itself is open at level 1";
    }
    EXPECT_TRUE(CanList("G", GetParam().caption));
    EXPECT_FALSE(CanUpdate("G", GetParam().caption));
    EXPECT_FALSE(CanSelect("G", GetParam().caption));
    EXPECT_FALSE(HasRight("G", GetParam().caption, "2"));
}

// UpperCase checks the " MENU" spelling. AfterTheMenuOfItsNamesake first asks for the menu of
// "Günün", so an open menu answer must not carry over to the form "Günün Menu".
INSTANTIATE_TEST_SUITE_P(Rights, CaptionEndingInMenu,
                         ::testing::Values(MenuCaptionCase{"TitleCase", "Günün Menu", nullptr},
                                           MenuCaptionCase{"UpperCase", "GÜNÜN MENU", nullptr},
                                           MenuCaptionCase{"AfterTheMenuOfItsNamesake", "Günün Menu", "Günün"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rights, CodesGoIntoSqlQuoted)
{
    UsersFixture f;
    // Level 0 grants nothing by default, so only a matched row could make CanList true.
    loginState().UserLevel = 0;
    f.run("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('X','Kasa',1)");
    // A group code that would widen the statement finds nothing.
    EXPECT_FALSE(CanList("Y' OR '1'='1", "Kasa"));
    // Single quotes in both the code and the caption are doubled, and the caption is compared
    // without regard to case through UPPER.
    EXPECT_EQ(rightsQuery("A'B", "F'G"),
              "SELECT LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY,GORUNTULE FROM USERD WHERE KODU = 'A''B' AND "
              "UPPER(FORM) = UPPER('F''G')");
}

TEST(Rights, ChangedRowsCountOnlyAfterTheCacheIsCleared)
{
    UsersFixture f;
    loginState().UserLevel = 1;
    // This first lookup caches the level-1 refusal, so the row inserted next is ignored until the
    // cache is cleared.
    EXPECT_FALSE(CanUpdate("G", "Kasa"));
    f.run("INSERT INTO USERD (KODU,FORM,YENILE) VALUES ('G','Kasa',1)");
    EXPECT_FALSE(CanUpdate("G", "Kasa"));
    ClearRightsCache();
    EXPECT_TRUE(CanUpdate("G", "Kasa"));
}

TEST(Rights, RefusalUsesTheConfiguredTextWhenSet)
{
    EXPECT_EQ(rightsRefusalText("G", "Kasa", false), "G Kodlu Grup veya Kullanıcının Kasa Formunu Açma Yetkisi Yok");
    // The third argument selects the spelling of the same text without Turkish letters.
    EXPECT_EQ(rightsRefusalText("G", "Kasa", true), "G Kodlu Grup veya Kullanicinin Kasa Formunu Acma Yetkisi Yok");
}

}  // namespace
