// Cuts that land between characters, never inside one.

#include "platform/TextCut.h"

#include <gtest/gtest.h>

namespace {

struct CutCase {
    const char* name;
    QString text;
    qsizetype limit;
    QString expected;
};

class TextCut : public ::testing::TestWithParam<CutCase> {};

// Limits count UTF-16 units. "ab😀" is four units, so a limit of 3 would split the surrogate pair,
// and the pair is dropped whole. A combining dot stays with its "i", so a limit of 2 keeps only
// "a". Two regional indicators make one flag, so a limit of 3 keeps only "x".
TEST_P(TextCut, LandsOnACharacterBoundary)
{
    EXPECT_EQ(cutAtWholeCharacter(GetParam().text, GetParam().limit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextCut,
    ::testing::Values(CutCase{"short_text_unchanged", "Çay", 5, "Çay"}, CutCase{"plain_cut", "Kahve", 3, "Kah"},
                      CutCase{"surrogate_pair_dropped_whole", "ab\U0001F600", 3, "ab"},
                      CutCase{"surrogate_pair_kept_whole", "ab\U0001F600c", 4, "ab\U0001F600"},
                      CutCase{"combining_accent_with_its_letter", "ai\u0307", 2, "a"},
                      CutCase{"flag_is_one_character", "x\U0001F1F9\U0001F1F7", 3, "x"},
                      CutCase{"zero_limit", "abc", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
