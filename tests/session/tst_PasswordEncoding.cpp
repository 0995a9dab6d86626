// Tests of the suite's password encoding: texts the other programs produce and read, round trips,
// and the characters and texts that do not fit the three-digit form.

#include "session/PasswordEncoding.h"

#include <gtest/gtest.h>

namespace {

// A clear text and the encoding the other programs store for it; the name becomes the instance's
// test name.
struct Encoded {
    const char* name;
    QString clear;
    QString encoded;
};

class KnownEncoding : public ::testing::TestWithParam<Encoded> {};

TEST_P(KnownEncoding, MatchesTheSharedFiles)
{
    // Both directions are checked against the shared text, so the encoder and the decoder must
    // each match it independently.
    EXPECT_EQ(EncodePassword(GetParam().clear), GetParam().encoded);
    EXPECT_EQ(DecodePassword(GetParam().encoded), GetParam().clear);
}

// Worked by hand with the offset 7: 'a' 97-7=90, 'b' 91, 'c' 92; 'A' 65-7=58, 'ş' U+015F 351-7=344,
// '1' 49-7=42, ';' 59-7=52; groups in reverse character order.
INSTANTIATE_TEST_SUITE_P(ByHand, KnownEncoding,
                         ::testing::Values(Encoded{"Empty", "", ""}, Encoded{"Ascii", "abc", "092091090"},
                                           Encoded{"TurkishLetter", "Aş1", "042344058"}, Encoded{"Semicolon", ";", "052"},
                                           Encoded{"CodeBelowTenGetsTwoZeros", QString(QChar(7 + 5)), "005"}),
                         [](const auto& info) { return std::string(info.param.name); });

class RoundTrip : public ::testing::TestWithParam<QString> {};

TEST_P(RoundTrip, DecodeRestoresTheText)
{
    const QString encoded = EncodePassword(GetParam());
    // Every character of these texts has a code between 7 and 1006, so each gives exactly one
    // three-digit group.
    EXPECT_EQ(encoded.size(), 3 * GetParam().size());
    EXPECT_EQ(DecodePassword(encoded), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Passwords, RoundTrip,
                         ::testing::Values(QString(), QStringLiteral("sa"), QStringLiteral("Gizli.2026!"),
                                           QStringLiteral("ığüşöçİĞÜŞÖÇ"), QStringLiteral("pa;ss=wd"),
                                           QStringLiteral("  iki boşluk  "), QStringLiteral("~{}\\\"'")));

// A character fits when its UTF-16 code minus 7 lies in 0..999. Ж is 1046 and gives 1039, the
// emoji's two surrogate halves are both far beyond, QChar(1) gives -6, and 1006 gives exactly 999.
TEST(PasswordEncoding, CharactersBeyondThreeDigitsAreLeftOut)
{
    const struct {
        const char* name;
        QString clear;
        QString fitting;
    } cases[] = {
        {"Cyrillic", QStringLiteral("aЖb"), "ab"},
        {"Emoji", QStringLiteral("a\U0001F600b"), "ab"},
        {"BelowTheOffset", QString("a") + QChar(1) + "b", "ab"},
        {"LastThatFits", QString(QChar(999 + 7)), QString(QChar(999 + 7))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Matching the fitting text's encoding shows that a dropped character leaves no group and
        // does not disturb its neighbours.
        EXPECT_EQ(EncodePassword(c.clear), EncodePassword(c.fitting));
        EXPECT_EQ(DecodePassword(EncodePassword(c.clear)), c.fitting);
    }
}

TEST(PasswordEncoding, DecodeDropsWhatIsNoThreeDigitGroup)
{
    // Groups of three are read from the front. 09209109 gives 092 and 091, which decode to c and b
    // and reverse to bc, and the short tail 09 is dropped. 09x is no number, so only 091 remains.
    const struct {
        const char* name;
        QString encoded;
        QString clear;
    } cases[] = {
        {"ShortTail", "09209109", "bc"},
        {"TailOfOneDigit", "0920", "c"},
        {"GroupWithLetter", "09x091", "b"},
        {"NotEncodedAtAll", "sa", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodePassword(c.encoded), c.clear);
    }
}

}  // namespace
