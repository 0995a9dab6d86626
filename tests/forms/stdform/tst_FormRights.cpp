// Rights → the eight command flags and the menu items, and the enabling rules of the commands.

#include "StdFormFixture.h"

#include "data/TDDSet.h"
#include "forms/stdform/FormRights.h"
#include "users/LoginState.h"

#include <gtest/gtest.h>

namespace {

// Level 2 with no USERD row may add, select, copy, print, list and open the detail, but not update
// or delete; all ten menu items are on. With these rights, a browsed row enables add only, and
// save stays off while browsing.
TEST(FormRights, LevelTwoWithoutRowsMayAddButNotEditOrDelete)
{
    StdFormFixture f;
    loginState().UserLevel = 2;
    const FormRights r = Yetkilendirme("G", "Stok Kartları", 10, true);
    EXPECT_TRUE(r.YetkiEkle);
    EXPECT_FALSE(r.YetkiYenile);
    EXPECT_FALSE(r.YetkiSil);
    EXPECT_TRUE(r.YetkiSec);
    EXPECT_TRUE(r.YetkiCogalt);
    EXPECT_TRUE(r.YetkiYazdir);
    EXPECT_TRUE(r.YetkiListele);
    EXPECT_TRUE(r.YetkiDetay);
    EXPECT_EQ(r.menuItems, QVector<bool>(10, true));

    ActionContext c;
    c.rights = r;
    c.hasRow = c.browsing = true;
    const ActionEnabled e = enabledActions(c);
    EXPECT_TRUE(e.AEkle);
    EXPECT_FALSE(e.AYenile);
    EXPECT_FALSE(e.ASil);
    EXPECT_FALSE(e.AKaydet);
}

// At level 4 the command flags follow the USERD row for "Kasa", and the menu items follow the
// "Kasa Menu" row. Item n reads the n-th flag column from LISTE through DETAY, and items 10 and 11
// repeat DETAY.
TEST(FormRights, UserdRowDecidesCommandsAndMenuItems)
{
    StdFormFixture f;
    loginState().UserLevel = 4;
    f.run(
        "INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY,GORUNTULE) "
        "VALUES ('G','Kasa',1,0,1,0,1,0,1,0,1,0)");
    f.run(
        "INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY,GORUNTULE) "
        "VALUES ('G','Kasa Menu',1,0,0,0,0,0,0,0,1,0)");
    const FormRights r = Yetkilendirme("G", "Kasa", 11, true);
    EXPECT_FALSE(r.YetkiEkle);
    EXPECT_TRUE(r.YetkiYenile);
    EXPECT_FALSE(r.YetkiSil);
    EXPECT_TRUE(r.YetkiSec);
    EXPECT_FALSE(r.YetkiCogalt);
    EXPECT_TRUE(r.YetkiYazdir);
    EXPECT_FALSE(r.YetkiListele);
    EXPECT_TRUE(r.YetkiDetay);
    EXPECT_EQ(r.menuItems, (QVector<bool>{true, false, false, false, false, false, false, false, true, true, true}))
        << "items past the ninth ask for code 9";
}

// With checking off, every command and menu item is allowed even at level 0.
TEST(FormRights, CheckingOffAllowsEverything)
{
    StdFormFixture f;
    loginState().UserLevel = 0;
    const FormRights r = Yetkilendirme("G", "Kasa", 2, false);
    EXPECT_TRUE(r.YetkiEkle && r.YetkiSil && r.YetkiDetay);
    EXPECT_EQ(r.menuItems, QVector<bool>(2, true));
}

struct EnablingCase {
    const char* name;
    ActionContext context;
    ActionEnabled expected;
};

// A context with a row being browsed on the given page and default rights; each case below changes
// one or two things from it.
ActionContext browsingRow(StdPage page = StdPage::List)
{
    ActionContext c;
    c.hasRow = c.browsing = true;
    c.page = page;
    return c;
}

// The cases cover no row, no allowed update kinds, editing on the record page, a shown record grid
// without add, delete and copy rights, batch locking, and the detail page.
std::vector<EnablingCase> enablingCases()
{
    std::vector<EnablingCase> cases;
    cases.push_back({"list_browsing_all_rights", browsingRow(), {true, true, true, true, true, false, true}});
    ActionContext empty;
    empty.browsing = true;
    cases.push_back({"empty_list", empty, {true, false, false, false, false, false, true}});
    ActionContext readOnly = browsingRow();
    readOnly.allowedUpdateKinds = 0;
    cases.push_back({"no_changes_allowed", readOnly, {false, false, false, true, false, false, true}});
    ActionContext editing = browsingRow(StdPage::Record);
    editing.browsing = false;
    editing.editing = true;
    cases.push_back({"record_page_editing", editing, {false, false, false, false, false, true, true}});
    ActionContext recordGrid = browsingRow(StdPage::Record);
    recordGrid.rights.YetkiEkle = recordGrid.rights.YetkiSil = recordGrid.rights.YetkiCogalt = false;
    recordGrid.recordGridShown = true;
    cases.push_back({"record_grid_without_rights", recordGrid, {true, true, true, true, true, false, true}});
    ActionContext batch = browsingRow(StdPage::Record);
    batch.batchLocking = true;
    cases.push_back({"batch_on_record_page", batch, {false, true, true, true, true, true, true}});
    cases.push_back({"detail_page", browsingRow(StdPage::Detail), {false, true, true, true, true, false, false}});
    return cases;
}

class Enabling : public ::testing::TestWithParam<EnablingCase> {};

// Each flag is compared by name, so a failure shows which command differs.
TEST_P(Enabling, Rule)
{
    const ActionEnabled e = enabledActions(GetParam().context);
    const ActionEnabled& x = GetParam().expected;
    EXPECT_EQ(e.AEkle, x.AEkle);
    EXPECT_EQ(e.AYenile, x.AYenile);
    EXPECT_EQ(e.ASil, x.ASil);
    EXPECT_EQ(e.ASec, x.ASec);
    EXPECT_EQ(e.ACogalt, x.ACogalt);
    EXPECT_EQ(e.AKaydet, x.AKaydet);
    EXPECT_EQ(e.ADetay, x.ADetay);
}

INSTANTIATE_TEST_SUITE_P(StdForm, Enabling, ::testing::ValuesIn(enablingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
