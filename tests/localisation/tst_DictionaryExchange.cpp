// The rules of the exchange with the central dictionary: which translations travel, and which
// answers pass the upload's security code.

#include "localisation/CentralDictionary.h"
#include "localisation/DictionarySecurityCode.h"

#include <gtest/gtest.h>

namespace {

TEST(DictionaryExchange, OnlyFilledTranslationsTravelAndOnlyToEmptyPlaces)
{
    const Translations source{{"EN", "Save"}, {"FR", "Enregistrer"}, {"DE", " "}, {"NL", "Opslaan"}, {"RU", "x"}};
    const Translations target{{"EN", ""}, {"FR", "Sauver"}, {"DE", ""}};
    // NL is not exchanged; RU is missing in the target altogether.
    EXPECT_EQ(missingIn(source, target), (Translations{{"EN", "Save"}, {"RU", "x"}}));
    EXPECT_TRUE(missingIn({}, target).isEmpty());
}

struct AnswerCase {
    int shown;
    const char* answer;
    const char* code;
    bool passes;
};

class SecurityAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SecurityAnswer, PassesOnlyWhenAnswerPlusNumberIsTheCode)
{
    const AnswerCase& c = GetParam();
    EXPECT_EQ(securityAnswerPasses(c.shown, c.answer, c.code), c.passes) << c.answer;
}

INSTANTIATE_TEST_SUITE_P(Cases, SecurityAnswer,
                         ::testing::Values(AnswerCase{1234, "72285", "73519", true}, AnswerCase{1234, " 72285 ", "73519", true},
                                           AnswerCase{1234, "72286", "73519", false}, AnswerCase{0, "73519", "73519", true},
                                           AnswerCase{99998, "-26479", "73519", true}, AnswerCase{1234, "", "73519", false},
                                           AnswerCase{1234, "72285a", "73519", false},
                                           AnswerCase{1234, "72285", "", false}));

}  // namespace
