// The password change: checks, the row's own flag, the write and the monthly key.
#include "UsersFixture.h"

#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "session/PasswordEncoding.h"
#include "session/TFSDM.h"
#include "users/PasswordChange.h"

#include <gtest/gtest.h>

namespace {

// Tests ChangePassword on an embedded [USER] table where ALI starts with the plain password ESKI
// and the table has an SIFRESIFRELI column. change() queues one answer for the confirmation
// question and calls ChangePassword. It returns the first error text if the call aborts silently,
// and an empty string otherwise. The cases cover the encoded write with its flag, refusals that
// leave ESKI in place, a declined confirmation, and the monthly key written when the monthly rule
// is on.
struct ChangeFixture : UsersFixture {
    ChangeFixture()
    {
        run("ALTER TABLE [USER] ADD COLUMN SIFRESIFRELI BIT");
        addUser("ALI", "ESKI");
    }
    QString change(const PasswordChangeRequest& request, bool confirm = true)
    {
        s.dialogs.clear();
        // The queued answer goes to the confirmation question; a refusal raised before the
        // question leaves it unused.
        s.dialogs.answers.enqueue(confirm);
        try {
            ChangePassword(request);
        } catch (const SilentAbort&) {
            return s.dialogs.textsOf(MessageKind::Error).value(0);
        }
        return {};
    }
};

TEST(PasswordChange, PlainStoredPasswordCanBeChangedAndIsStoredEncoded)
{
    ChangeFixture f;
    EXPECT_EQ(f.change({"ALI", "ESKI", "YENI", "YENI"}), "");
    EXPECT_EQ(f.value("SELECT SIFRESI FROM [USER] WHERE KODU='ALI'").toString(), EncodePassword("YENI"));
    EXPECT_EQ(f.value("SELECT SIFRESIFRELI FROM [USER] WHERE KODU='ALI'").toInt(), 1);
    // After the first change the row is encoded and flagged, so the second change only passes if
    // the stored value is decoded before it is compared with YENI.
    EXPECT_EQ(f.change({"ALI", "YENI", "UCUNCU", "UCUNCU"}), "") << "the encoded one is compared decoded";
}

struct ErrorCase {
    const char* name;
    PasswordChangeRequest request;
    const char* error;
};
class ChangeErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ChangeErrors, NothingIsWritten)
{
    ChangeFixture f;
    EXPECT_EQ(f.change(GetParam().request), QString::fromUtf8(GetParam().error));
    // Every refusal must leave the plain ESKI in the row.
    EXPECT_EQ(f.value("SELECT SIFRESI FROM [USER] WHERE KODU='ALI'").toString(), "ESKI");
}

INSTANTIATE_TEST_SUITE_P(
    PasswordChange, ChangeErrors,
    ::testing::Values(ErrorCase{"RepeatDiffers",
                                {"ALI", "ESKI", "A", "B"},
                                "Girdiğiniz yeni şifre ile tekrar girilen yeni şifre uyuşmamaktadır! Lütfen düzeltiniz."},
                      ErrorCase{"UnknownUser", {"VELI", "ESKI", "A", "A"}, "Kullanıcı kodu geçersiz!"},
                      ErrorCase{"WrongOld", {"ALI", "YANLIS", "A", "A"}, "Eski şifreniz hatalı!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PasswordChange, NotConfirmedKeepsTheOldOne)
{
    ChangeFixture f;
    // A false answer to the confirmation ends without an error text and without writing anything.
    EXPECT_EQ(f.change({"ALI", "ESKI", "A", "A"}, false), "");
    EXPECT_EQ(f.value("SELECT SIFRESI FROM [USER] WHERE KODU='ALI'").toString(), "ESKI");
}

TEST(PasswordChange, MonthlyRuleWritesTheMonthKey)
{
    ChangeFixture f;
    // The monthly key is checked for the session user, so FSDM->User is set to the user being
    // changed.
    FSDM->User = "ALI";
    f.setConfig("Login", "Aylik Sifre Degistirmek Zorunlu", "1");
    EXPECT_EQ(f.change({"ALI", "ESKI", "A", "A"}), "");
    const QString key = monthlyChangeKey("ALI");
    // Only the suffix is checked, because the test does not fix the part of the key before it.
    EXPECT_TRUE(key.endsWith(". Ayda ALI Sifresi Degisti"));
    EXPECT_EQ(ConfigValue("Login", key, "0"), "1");
}

}  // namespace
