// Amounts in Turkish words as bills print them.

#include "support/QtPrinters.h"
#include "text_printing/NumberWords.h"

#include <gtest/gtest.h>

namespace {

struct WordsCase {
    double value;
    const char* numberWords;
    const char* amountWords;
};

class Words : public ::testing::TestWithParam<WordsCase> {};

}  // namespace

TEST_P(Words, ReadAsTheBillsPrintThem)
{
    EXPECT_EQ(NumberToWords(GetParam().value), QString::fromUtf8(GetParam().numberWords));
    EXPECT_EQ(AmountInWords(GetParam().value), QString::fromUtf8(GetParam().amountWords));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, Words,
    ::testing::Values(WordsCase{1250.5, "Bin ikiyüz elli", "Bin ikiyüz elli TL- elli KR"},  // whole numbers round half to even
                      WordsCase{0.5, "", "TL- elli KR"}, WordsCase{100, "yüz", "Yüz TL"}, WordsCase{-5, "", "TL"},
                      WordsCase{2000, " iki bin", "İki bin TL"},  // Turkish upper case of i is İ
                      WordsCase{1001000, " bir milyonBin", "Bir milyonBin TL"},
                      WordsCase{3000000000000.25, " üç trilyon", "Üç trilyon TL- yirmi beş KR"},
                      WordsCase{0.999, " bir", "Bir TL"},       // 99.9 hundredths round to 100: one more lira
                      WordsCase{0.125, "", "TL- on iki KR"}));  // 12.5 hundredths: half to even
