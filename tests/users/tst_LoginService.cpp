// The login's checks and the session values it sets, on a real embedded database.
#include "UsersFixture.h"

#include "data/TNovartaDB.h"
#include "platform/SilentAbort.h"
#include "session/PasswordEncoding.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "users/LoginService.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"
#include "users/UserTable.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Drives LoginService::login against an embedded database filled through UsersFixture, then checks
// either the error text shown or the values loginState(), sessionSettings() and FSDM hold
// afterwards. LoginFixture replaces the password-change hook with a counter before prepare() runs.
// attempt() turns a SilentAbort into the last error dialog text, so a refusal reads as a string
// and a success as an empty one. Parameterised suites cover refusals and language normalisation.
// The other tests cover group and level lookup, module columns, branch cleanup, temporary
// passwords, the first-run bootstrap and the language-name check.
struct LoginFixture : UsersFixture {
    LoginService service{*FSDM};
    int passwordDialogs = 0;

    LoginFixture()
    {
        // The hook is set before prepare(), so the tests can count how often the login asks for a
        // new password without opening a dialog.
        service.changePassword = [this] { ++passwordDialogs; };
        service.prepare();
    }
    // The error text of a refused attempt; empty when it logged in.
    QString attempt(const QString& code, const QString& password, const QString& language = {})
    {
        // Clearing first means errors.last() can only come from this attempt, not from an earlier
        // attempt in the same test.
        s.dialogs.clear();
        try {
            // The last field is false here; OkInTheCodeFieldOnlyMovesOn passes true to reach the
            // code-field path.
            service.login({code, password, language, false});
        } catch (const SilentAbort&) {
            const QStringList errors = s.dialogs.textsOf(MessageKind::Error);
            // A SilentAbort without any error dialog is reported as "(silent)", so it can never be
            // mistaken for the empty result that means success.
            return errors.isEmpty() ? QStringLiteral("(silent)") : errors.last();
        }
        return {};
    }
};

struct RefusalCase {
    const char* name;
    // The text is split on ';' with empty parts skipped, so "" runs nothing and a single statement
    // needs no trailing separator.
    const char* setup;  // statements, ";"-separated
    const char* code;
    const char* password;
    const char* error;
    // When true, the module restriction setting is switched on before the attempt;
    // ModuleClosedForGroup and ModuleNotEnforced differ only in this flag.
    bool enforceModules = false;
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, AttemptEndsWithItsMessage)
{
    LoginFixture f;
    f.addGroup("MUTFAK", 3);
    f.addUser("ALI", "1234", "MUTFAK");
    // PASIF and SIFRESIFRELI are added for every case so the setup statements can set them; a case
    // with an empty setup leaves both unset.
    f.run("ALTER TABLE [USER] ADD COLUMN PASIF BIT");
    f.run("ALTER TABLE [USER] ADD COLUMN SIFRESIFRELI BIT");
    for (const QString& sql : QString::fromUtf8(GetParam().setup).split(';', Qt::SkipEmptyParts))
        f.run(sql);
    if (GetParam().enforceModules)
        f.setConfig("Yetkilendirme", "Modul Bazinda Giris Sinirlamasi Devrede", "1");
    EXPECT_EQ(f.attempt(GetParam().code, GetParam().password), QString::fromUtf8(GetParam().error));
    // An empty expected error means the case must log in, so refused is taken from the first
    // character of the text rather than from a separate flag.
    const bool refused = *GetParam().error != 0;
    EXPECT_EQ(loginState().LoginDone, !refused);
    if (refused) {
        // A refused attempt must leave the level at 0 as well as LoginDone false.
        EXPECT_EQ(loginState().UserLevel, 0);
    }
}

// GroupCodeTyped shows that the group's own [USER] row is not accepted as a login code.
// EncodedTextItself shows that typing the stored text of a row flagged as encoded is refused.
// NullPasswordTakesOnlyEmpty shows that a NULL password refuses "X".
INSTANTIATE_TEST_SUITE_P(
    Login, Refusals,
    ::testing::Values(RefusalCase{"EmptyCode", "", "", "1234", "Kullanıcı Kodunu Giriniz"},
                      RefusalCase{"WrongCode", "", "VELI", "1234", "Kullanıcı Kodu Hatalı !"},
                      RefusalCase{"GroupCodeTyped", "", "MUTFAK", "", "Kullanıcı Kodu Hatalı !"},
                      RefusalCase{"Closed", "UPDATE [USER] SET PASIF=1 WHERE KODU='ALI'", "ALI", "1234",
                                  "Kullanıcının Sisteme Girişi Kapatılmış"},
                      RefusalCase{"WrongPassword", "", "ALI", "1235", "Kullanıcı Şifresi Hatalı !"},
                      RefusalCase{"EncodedTextItself", "UPDATE [USER] SET SIFRESIFRELI=1,SIFRESI='042043044045' WHERE KODU='ALI'",
                                  "ALI", "042043044045", "Kullanıcı Şifresi Hatalı !"},
                      RefusalCase{"NullPasswordTakesOnlyEmpty", "UPDATE [USER] SET SIFRESI=NULL WHERE KODU='ALI'", "ALI", "X",
                                  "Kullanıcı Şifresi Hatalı !"},
                      RefusalCase{"ModuleClosedForGroup", "UPDATE [USER] SET POS=0 WHERE KODU='MUTFAK'", "ALI", "1234",
                                  "Bu Programa Giriş İzniniz Yok!.", true},
                      RefusalCase{"ModuleNotEnforced", "UPDATE [USER] SET POS=0 WHERE KODU='MUTFAK'", "ALI", "1234", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Login, SuccessFillsTheSessionFromUserAndGroupRows)
{
    LoginFixture f;
    f.addGroup("MUTFAK", 3);
    f.addUser("ALI", "1234", "MUTFAK");
    f.run("UPDATE [USER] SET GOREVI='Aşçı',SKODU='1,2',SUBEID=1 WHERE KODU='ALI'");
    // SUBEID=1 on the user row is expected to resolve to this SUBELER row, whose code MRK becomes
    // SessionSubeKodu.
    f.run("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('MRK','Merkez')");
    EXPECT_EQ(f.attempt("ALI", "1234"), "");
    EXPECT_TRUE(loginState().LoginDone);
    EXPECT_EQ(FSDM->User, "ALI");
    EXPECT_EQ(FSDM->UserG, "MUTFAK");
    EXPECT_EQ(FSDM->UserName, "ALI Adı");
    EXPECT_EQ(loginState().UserLevel, 3);
    EXPECT_EQ(loginState().UserJobTitle, "Aşçı");
    EXPECT_EQ(loginState().UserSubeCodes, "1,2");
    EXPECT_EQ(loginState().SessionSubeKodu, "MRK");
    EXPECT_EQ(FSDM->DB->eSUBEID, loginState().SessionSubeID);
    EXPECT_EQ(loginState().SubeFilterSQL, "1=1");
    EXPECT_GT(loginState().UserIDNo, 0) << "USERID is numbered by the embedded table";
    EXPECT_EQ(FSDM->DB->eUserID, loginState().UserIDNo);
    EXPECT_TRUE(FSDM->DB->eUserCode.startsWith("ALI ("));
    EXPECT_EQ(loginState().LastLoginUser, "ALI");
    // A successful login is expected to leave the user folder and the RPR environment path
    // existing on disk.
    EXPECT_TRUE(QDir(sessionSettings().UserFolder).exists());
    EXPECT_TRUE(QDir(f.s.env.path("RPR")).exists());
}

TEST(Login, EncodedPasswordLogsInDecoded)
{
    LoginFixture f;
    // The stored value is the encoded form of GIZLI. SIFRESIFRELI=1 marks it as encoded, so the
    // login compares it decoded and the plain text logs in.
    f.addUser("ALI", EncodePassword("GIZLI"));
    f.run("ALTER TABLE [USER] ADD COLUMN SIFRESIFRELI BIT");
    f.run("UPDATE [USER] SET SIFRESIFRELI=1");
    EXPECT_EQ(f.attempt("ALI", "GIZLI"), "");
}

TEST(Login, UserWithoutGroupTakesLevelFromOwnRow)
{
    LoginFixture f;
    // With an empty group and level 2, UserG becomes the user's own code and the level is read
    // from the user's own row.
    f.addUser("ALI", "1", QString(), 2);
    EXPECT_EQ(f.attempt("ALI", "1"), "");
    EXPECT_EQ(FSDM->UserG, "ALI");
    EXPECT_EQ(loginState().UserLevel, 2);
}

TEST(Login, ModulePreparationOpensAColumnNobodyHoldsOnce)
{
    LoginFixture f;
    f.addGroup("MUTFAK", 3, 0);
    f.addUser("ALI", "1", "MUTFAK");
    f.run("UPDATE [USER] SET POS=0");
    f.setConfig("Yetkilendirme", "Modul Bazinda Giris Sinirlamasi Devrede", "1");
    // POS is 0 on every row here, and the message says the login then opened it for everybody. The
    // next UPDATE closes it for MUTFAK only, and it is not reopened, so ALI, a member of MUTFAK,
    // is refused.
    EXPECT_EQ(f.attempt("ALI", "1"), "") << "nobody held POS, so everybody got it";
    f.run("UPDATE [USER] SET POS=0 WHERE KODU='MUTFAK'");
    EXPECT_EQ(f.attempt("ALI", "1"), "Bu Programa Giriş İzniniz Yok!.");
}

TEST(Login, ModuleRightsLevelComesFromTheModuleColumnWhenOn)
{
    LoginFixture f;
    f.addUser("ALI", "1", QString(), 5);
    // With module levels on, the first login copies YETKISI (5) into the module column. Later
    // logins read that column, so setting YETKISIPOS to 2 lowers the level to 2.
    f.setConfig("Yetkilendirme", "Modul Bazinda Yetki Seviyeleri Devrede", "1");
    EXPECT_EQ(f.attempt("ALI", "1"), "");
    EXPECT_EQ(loginState().UserLevel, 5) << "copied from YETKISI once";
    f.run("UPDATE [USER] SET YETKISIPOS=2");
    EXPECT_EQ(f.attempt("ALI", "1"), "");
    EXPECT_EQ(loginState().UserLevel, 2);
}

TEST(Login, BranchThatNoLongerExistsIsClearedInTheRow)
{
    LoginFixture f;
    f.addUser("ALI", "1");
    // No SUBELER row has SUBEID 77, so the login empties SessionSubeID and sets the column to
    // NULL, which the invalid QVariant confirms.
    f.run("UPDATE [USER] SET SUBEID=77");
    EXPECT_EQ(f.attempt("ALI", "1"), "");
    EXPECT_TRUE(loginState().SessionSubeID.isEmpty());
    EXPECT_FALSE(f.value("SELECT SUBEID FROM [USER] WHERE KODU='ALI'").isValid());
}

struct LanguageCase {
    const char* list;
    const char* programDefault;
    const char* lang;
    bool foreign;
};
class Languages : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(Languages, ListValueIsNormalised)
{
    applyLoginLanguage(GetParam().list, GetParam().programDefault);
    EXPECT_EQ(sessionSettings().CurrentLang, GetParam().lang);
    EXPECT_EQ(sessionSettings().LangForeign, GetParam().foreign);
    // Resetting after each case keeps the language chosen here out of the next case.
    resetSessionState();
}

// Each case pairs a list value and a program default with the expected language and foreign flag.
// For example, "deu" becomes "de" and foreign, while "tr" under the default EN ends as "EN" and is
// still foreign.
INSTANTIATE_TEST_SUITE_P(Login, Languages,
                         ::testing::Values(LanguageCase{"", "TR", "tr", false}, LanguageCase{"TURKISH", "TR", "tr", false},
                                           LanguageCase{"TR", "TR", "tr", false}, LanguageCase{"en", "TR", "en", true},
                                           LanguageCase{"deu", "TR", "de", true}, LanguageCase{"tr", "EN", "EN", true}));

TEST(Login, TemporaryPasswordForcesTheChangeAfterLogin)
{
    LoginFixture f;
    // The configured temporary password equals the user's own, so the login flags it. finish()
    // then runs the change hook once and shows the notice.
    f.setConfig("Login", "Gecici Sifre", "482");
    f.addUser("ALI", "482");
    EXPECT_EQ(f.attempt("ALI", "482"), "");
    EXPECT_TRUE(f.service.usedTemporaryPassword());
    f.service.finish();
    EXPECT_EQ(f.passwordDialogs, 1);
    EXPECT_TRUE(f.s.dialogs.texts().contains("Geçiçi olarak verilmiş şifreyi değiştirmek zorundasınız."));
}

TEST(Login, OkInTheCodeFieldOnlyMovesOn)
{
    LoginFixture f;
    f.addUser("ALI", "1");
    // OK in the code field returns MoveToPassword without looking at the empty password, and
    // leaves the session logged out.
    EXPECT_EQ(f.service.login({"ALI", "", "", true}), LoginService::Outcome::MoveToPassword);
    EXPECT_FALSE(loginState().LoginDone);
}

TEST(Login, FirstRunCreatesGroupAndUserOnceAndDemandsAPassword)
{
    LoginFixture f;
    // On an empty table, code S makes the login create two rows: the S user at level 7 with
    // language TR and a USERID, and its group. It announces them and calls the password hook. It
    // still refuses, because the counting hook sets no password.
    EXPECT_EQ(f.attempt("S", ""), "Devam etmek için bir şifre belirlemelisiniz.");
    EXPECT_TRUE(f.s.dialogs.texts().contains("İlk Kullanıcı Kodu S Olarak Eklenmiştir !"));
    EXPECT_EQ(f.passwordDialogs, 1);
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM [USER]").toInt(), 2);
    EXPECT_EQ(f.value("SELECT YETKISI FROM [USER] WHERE KODU='S'").toInt(), 7);
    EXPECT_EQ(f.value("SELECT DIL FROM [USER] WHERE KODU='S'").toString(), "TR");
    EXPECT_TRUE(f.value("SELECT USERID FROM [USER] WHERE KODU='S'").isValid());
    EXPECT_FALSE(loginState().LoginDone);

    // The second try: the password dialog saves one, and the login goes on.
    f.service.changePassword = [&f] { f.run("UPDATE [USER] SET SIFRESI='YENI' WHERE KODU='S'"); };
    EXPECT_EQ(f.attempt("S", ""), "");
    EXPECT_TRUE(loginState().LoginDone);
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM [USER]").toInt(), 2);
}

TEST(Login, SecondBootstrapOnAFilledTableInsertsNothing)
{
    LoginFixture f;
    f.addUser("ALI", "1");
    // bootstrapFirstUser returns false and inserts nothing once [USER] already has a row.
    EXPECT_FALSE(bootstrapFirstUser(f.s.db(), "TR"));
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM [USER]").toInt(), 1);
}

TEST(Login, SystemLanguageWordsAreCaseExact)
{
    EXPECT_TRUE(isTurkishLanguageName("Turkish (Turkey)"));
    EXPECT_TRUE(isTurkishLanguageName("Türkçe"));
    // Only the exact spellings match: "Turkish (Turkey)" passes while the lower-case "turkish"
    // fails.
    EXPECT_FALSE(isTurkishLanguageName("turkish"));
    EXPECT_FALSE(isTurkishLanguageName("English"));
}

}  // namespace
