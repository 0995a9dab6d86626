// The work of "Database Operations": files, names, the settings written and the user checked again.
#include "UsersFixture.h"

#include "data/TNovartaDB.h"
#include "platform/IniFile.h"
#include "session/ConnectionParams.h"
#include "session/PasswordEncoding.h"
#include "session/TFSDM.h"
#include "users/DatabaseChoice.h"
#include "users/LoginState.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(DatabaseChoice, ListsCompanyFilesButNotTheSetupFile)
{
    TestEnvironment env;
    QDir().mkpath(env.path("DB"));
    for (const char* name : {"DB/MUTFAK.sqlite", "DB/BAR.sqlite", "DB/ZUVAZUZADI.sqlite", "DB/notes.txt"}) {
        QFile file(env.path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(desktopDatabaseFiles(), QStringList({"BAR.sqlite", "MUTFAK.sqlite"}));
}

TEST(DatabaseChoice, NewNamesTakeOnlyAsciiLettersAndDigits)
{
    EXPECT_TRUE(isValidNewDatabaseName("Mutfak2"));
    // The rejected names include an empty one, a space, a non-ASCII letter, a semicolon, a path
    // with dots and a slash, and a hyphen.
    for (const char* name : {"", "Mutfak 2", "Şube", "a;DROP", "../x", "a-b"})
        EXPECT_FALSE(isValidNewDatabaseName(QString::fromUtf8(name))) << name;
}

// The embedded choice sets SQL Server 2000 to 0 and stores DB\BAR.sqlite under POS. Both the
// DatabaseOverride and the CompanyConnString are emptied.
TEST(DatabaseChoice, DesktopChoiceWritesTheFileAndForgetsOverrides)
{
    UsersFixture f;
    connectionParams().DatabaseOverride = "OTHER";
    writeDesktopChoice("BAR.sqlite");
    const IniFile ini(f.s.env.path("Database.Ini"));
    EXPECT_EQ(ini.value("Database", "SQL Server 2000", ""), "0");
    EXPECT_EQ(ini.value("POS", "Veri Tabanı Dosyası", ""), "DB\\BAR.sqlite");
    EXPECT_TRUE(connectionParams().DatabaseOverride.isEmpty());
    EXPECT_TRUE(connectionParams().CompanyConnString.isEmpty());
}

// The password is stored only in its encoded form. The Actions/Sistem.Act log names the user S and
// the database OTEL but never the plain password.
TEST(DatabaseChoice, ServerChoiceKeepsThePasswordEncodedAndLogsTheChange)
{
    UsersFixture f;
    FSDM->User = "S";
    writeServerChoice({"SRV\\INST", "sa", "Gizli;1"}, "OTEL");
    const IniFile ini(f.s.env.path("Database.Ini"));
    EXPECT_EQ(ini.value("SQL Server Params", "Server Name", ""), "SRV\\INST");
    EXPECT_EQ(ini.value("SQL Server Params", "Pswd Encrypted", ""), EncodePassword("Gizli;1"));
    EXPECT_EQ(ini.value("SQL Server Params", "Login Name", ""), "sa");
    QFile actions(f.s.env.path("Actions/Sistem.Act"));
    ASSERT_TRUE(actions.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(actions.readAll());
    EXPECT_TRUE(text.contains("S Db:OTEL Degistirdi.")) << text.toStdString();
    EXPECT_FALSE(text.contains("Gizli"));
}

TEST(DatabaseChoice, ListingConnectionQuotesAPasswordWithSemicolon)
{
    // A bare "a;b" followed by ';' would split the password into a new key. The listing connects
    // to master, and Data Source comes last.
    const QString text = serverListConnectionString({"SRV", "sa", "a;b"});
    EXPECT_TRUE(text.startsWith("Provider=SQLOLEDB;User ID=sa;Password="));
    EXPECT_TRUE(text.contains("Initial Catalog=master"));
    EXPECT_TRUE(text.endsWith("Data Source=SRV"));
    EXPECT_FALSE(text.contains("Password=a;b;"));
}

struct RecheckCase {
    const char* name;
    const char* change;  // applied to the new database before the check
    bool valid;
};
class Recheck : public ::testing::TestWithParam<RecheckCase> {};

// ALI is given no level of his own (default 7), yet 3 is expected, so a successful recheck takes
// the level from the MUTFAK group. PASIF is added for the Closed case.
TEST_P(Recheck, UserMustPassTheLoginChecksInTheNewDatabase)
{
    UsersFixture f;
    f.addGroup("MUTFAK", 3);
    f.addUser("ALI", "1234", "MUTFAK");
    f.run("ALTER TABLE [USER] ADD COLUMN PASIF BIT");
    FSDM->User = "ALI";
    FSDM->UserSifre = "1234";
    // An empty change text leaves the new database as it is.
    if (*GetParam().change)
        f.run(GetParam().change);
    EXPECT_EQ(currentUserStillValid(), GetParam().valid);
    if (GetParam().valid) {
        EXPECT_EQ(FSDM->UserG, "MUTFAK");
        EXPECT_EQ(loginState().UserLevel, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(DatabaseChoice, Recheck,
                         ::testing::Values(RecheckCase{"SameUser", "", true},
                                           RecheckCase{"NoPasswordThere", "UPDATE [USER] SET SIFRESI=NULL WHERE KODU='ALI'",
                                                       false},
                                           RecheckCase{"OtherPassword", "UPDATE [USER] SET SIFRESI='9' WHERE KODU='ALI'", false},
                                           RecheckCase{"Closed", "UPDATE [USER] SET PASIF=1 WHERE KODU='ALI'", false},
                                           RecheckCase{"IsAGroupThere", "UPDATE [USER] SET YGRUBU=1 WHERE KODU='ALI'", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// "srv" in the string matches ServerName "SRV", so the local password is used and no dialog
// appears. The other server takes one queued answer, and the second call reuses it, which leaves
// the queue empty.
TEST(DatabaseChoice, CompanyOnTheSameServerTakesTheLocalPasswordOthersAreAskedOnce)
{
    UsersFixture f;
    connectionParams().ServerName = "SRV";
    connectionParams().SQLPassword = "yerel";
    const QString same = companyConnectionString("Provider=SQLOLEDB;User ID=sa;Initial Catalog=B;Data Source=srv");
    EXPECT_TRUE(same.contains("Password=yerel"));
    EXPECT_TRUE(f.s.dialogs.transcript.isEmpty());

    f.s.dialogs.answers.enqueue(QString("uzak"));
    const QString other = "Provider=SQLOLEDB;User ID=sa;Initial Catalog=C;Data Source=FAR";
    EXPECT_TRUE(companyConnectionString(other).contains("Password=uzak"));
    EXPECT_TRUE(companyConnectionString(other).contains("Password=uzak")) << "asked once";
    EXPECT_TRUE(f.s.dialogs.answers.isEmpty());
    // These values are reset so that they do not carry into later tests.
    connectionParams().ServerName.clear();
    connectionParams().SQLPassword.clear();
}

}  // namespace
