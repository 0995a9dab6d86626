// The rules of the form-opening services as tables: form names, tab texts, the branch condition,
// filters, the right each way of opening asks and the result of a selection.
#include "forms/opening/FormOpeningRules.h"

#include <gtest/gtest.h>

namespace {

// One row of a text rule: the test's name, the input and the expected output.
struct TextCase {
    const char* name;
    QString input;
    QString expected;
};

class FormName : public ::testing::TestWithParam<TextCase> {};

// The first character is dropped and the rest is upper-cased, Turkish letters included. An input
// of one character or none gives an empty name.
TEST_P(FormName, IsTheClassNameUpperCasedWithoutItsFirstLetter)
{
    EXPECT_EQ(formNameOf(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, FormName,
                         ::testing::Values(TextCase{"Constants", "TFSabitler", "FSABITLER"},
                                           TextCase{"StandardForm", "TFStdDev", "FSTDDEV"},
                                           TextCase{"Login", "TFLogin", "FLOGIN"},
                                           TextCase{"TurkishLetters", "TFŞubeler", "FŞUBELER"},
                                           TextCase{"OneLetter", "T", ""}, TextCase{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class TabText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TabText, KeepsThePartBeforeTheFirstDashAndTwentyCharactersFromIt)
{
    EXPECT_EQ(formTabText(GetParam().input), GetParam().expected);
}

// The dash case in numbers: with the dash at index 1, 1 character before it and 20 from it give
// 21. With a leading dash, 0 plus 20 give 20. A text without a dash, or one shorter than the cut,
// is kept whole.
INSTANTIATE_TEST_SUITE_P(
    Rules, TabText,
    ::testing::Values(
        // 40 characters, the first "-" at position 5: 4 before it and 20 from it, 24 in all.
        TextCase{"FortyCharactersDashAtFive", "Stok-Kartları Listesi ve Hareketleri Ozt",
                 "Stok-Kartları Listesi ve"},
        TextCase{"NoDashIsWhole", "Sabitler ve Tanımlar Listesi Uzun Başlık", "Sabitler ve Tanımlar Listesi Uzun Başlık"},
        TextCase{"ShortTailKept", "Kasa - Giriş", "Kasa - Giriş"},
        TextCase{"OnlyTheFirstDashCounts", "A-B-CDEFGHIJKLMNOPQRSTUVWXYZ", "A-B-CDEFGHIJKLMNOPQRS"},
        TextCase{"DashFirst", "-Gizli Form Başlığı Çok Uzun Olan", "-Gizli Form Başlığı "}, TextCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rules, TheFortyCharacterCaptionGivesTwentyFourCharacters)
{
    const QString caption = "Stok-Kartları Listesi ve Hareketleri Ozt";
    ASSERT_EQ(caption.size(), 40);
    ASSERT_EQ(caption.indexOf('-'), 4);
    EXPECT_EQ(formTabText(caption).size(), 24);
}

// Without a branch the condition is always true. A branch number is padded to two digits, "3" to
// "03", and rows with a null or zero SUBEID pass as well.
TEST(Rules, BranchConditionWithAndWithoutABranch)
{
    EXPECT_EQ(branchFilterFor(""), " 1=1 ");
    EXPECT_EQ(branchFilterFor("3"), " (SUBEID=03 OR SUBEID IS NULL OR SUBEID=0) ");
}

// The two filters are joined with AND, and an empty own filter leaves the caller's filter alone.
TEST(Rules, TheCallersFilterJoinsTheListsOwn)
{
    EXPECT_EQ(joinedFilter("", "GRUP=1"), "GRUP=1");
    EXPECT_EQ(joinedFilter("AKTIF=1", "GRUP=1"), "AKTIF=1 AND GRUP=1");
}

// Only FLogin and FLogin2 count, in any letter case. A longer name that starts the same way does
// not.
TEST(Rules, LoginWindowsByName)
{
    for (const char* name : {"FLogin", "FLOGIN", "FLogin2", "FLOGIN2"})
        EXPECT_TRUE(isLoginFormName(name)) << name;
    for (const char* name : {"", "FLoginX", "FSABITLER"})
        EXPECT_FALSE(isLoginFormName(name)) << name;
}

// The right each of the three ways of opening asks for, given the form's kind, its mode or page,
// and whether it is a login form.
struct RightCase {
    const char* name;
    RightNeeded open;       // OpenForm
    RightNeeded showModal;  // ShowFormModal
    RightNeeded selection;  // OpenFormForSelection
    FormKind kind;
    int modeOrPage;
    bool login;
};

class Right : public ::testing::TestWithParam<RightCase> {};

TEST_P(Right, NeededByEachWayOfOpening)
{
    const RightCase& c = GetParam();
    EXPECT_EQ(openFormRight(c.kind, c.modeOrPage, c.login), c.open);
    EXPECT_EQ(showFormModalRight(c.kind, c.modeOrPage), c.showModal);
    EXPECT_EQ(selectionRight(c.kind), c.selection);
}

using R = RightNeeded;
// A list on mode 0 asks for List. Any other mode, 1, -1 or 2, asks for UpdateOrSelect to open and
// Update to show modally. Selecting from a list always asks for List. A login form asks for
// nothing to open, and a form outside the families asks for nothing to show modally.
INSTANTIATE_TEST_SUITE_P(
    Rules, Right,
    ::testing::Values(RightCase{"ListOnItsList", R::List, R::List, R::List, FormKind::StdList, 0, false},
                      RightCase{"ListOnOneRecord", R::UpdateOrSelect, R::Update, R::List, FormKind::StdList, 1, false},
                      RightCase{"ListNewRecord", R::UpdateOrSelect, R::Update, R::List, FormKind::StdList, -1, false},
                      RightCase{"ListOnPageTwo", R::UpdateOrSelect, R::Update, R::List, FormKind::StdList, 2, false},
                      RightCase{"SimpleDialog", R::Update, R::List, R::Update, FormKind::Simple, 0, false},
                      RightCase{"BaseForm", R::Update, R::Update, R::Update, FormKind::MultiLanguage, 1, false},
                      RightCase{"OutsideTheFamilies", R::Update, R::None, R::Update, FormKind::Other, 1, false},
                      RightCase{"Login", R::None, R::List, R::Update, FormKind::MultiLanguage, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A chosen selection always ends with 99, whatever the result was. Otherwise the given result
// passes through unchanged.
TEST(Rules, SelectionEndsWithNinetyNineOnlyWhenChosen)
{
    EXPECT_EQ(selectionResult(1, true), 99);
    EXPECT_EQ(selectionResult(0, true), 99);
    EXPECT_EQ(selectionResult(1, false), 1);
    EXPECT_EQ(selectionResult(0, false), 0);
}

TEST(Rules, TheNotFoundWarningNamesTheForm)
{
    // The form's caption goes in parentheses after the fixed warning.
    EXPECT_EQ(recordNotFoundText("Ürün Listesi"), "Aradığınız kayıt bulunmadı ! (Ürün Listesi)");
}

}  // namespace
