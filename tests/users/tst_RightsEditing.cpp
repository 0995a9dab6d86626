// The rights editors' bulk actions and the system and operation passwords.
#include "UsersFixture.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "platform/SilentAbort.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/PasswordGuards.h"
#include "users/Rights.h"
#include "users/RightsEditing.h"

#include <gtest/gtest.h>

namespace {

// Tests the bulk actions behind the rights editors, and the password guards. AddUsersToRights and
// AddGroupsToRights insert USERD rows for a caption and return how many they added.
// SetAllRightsOfRow sets every flag of the current row of a TDDSet over USERD and moves on.
// ConfirmUserDelete and the handlers from installUserTableHandlers remove a user's rights once the
// question is answered yes. AskSystemPassword and AskOperationPassword compare the typed answer
// with a setting. Dialog answers are queued on the fixture before each call that asks.
TEST(RightsEditing, AddingUsersTwiceAddsNothingAndTheRowsAreFound)
{
    UsersFixture f;
    f.addGroup("MUTFAK", 3);
    f.addUser("ALI", "1", "MUTFAK");
    f.addUser("VELİ", "1");
    EXPECT_EQ(AddUsersToRights(f.s.db(), "Şef'in Formu"), 4);
    // A second call with the same caption finds the rows already there and adds nothing, so the
    // table keeps the first call's 4 rows.
    EXPECT_EQ(AddUsersToRights(f.s.db(), "Şef'in Formu"), 0);
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM USERD").toInt(), 4);
    // Level 0 defaults grant nothing, so these true answers can only come from the inserted rows,
    // including the one for the caption with " MENU" appended.
    loginState().UserLevel = 0;
    EXPECT_TRUE(CanUpdate("ALI", "Şef'in Formu"));
    EXPECT_TRUE(HasRight("ALI", "Şef'in Formu MENU", "9"));
}

TEST(RightsEditing, GroupOfLevelThreeGetsEverythingButDelete)
{
    UsersFixture f;
    f.addGroup("MUTFAK", 3);
    f.addUser("ALI", "1", "MUTFAK");
    EXPECT_EQ(AddGroupsToRights(f.s.db(), "Kasa"), 2);
    const auto row = f.s.db().query(
        "SELECT LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR FROM USERD WHERE KODU='MUTFAK' AND FORM='Kasa'");
    ASSERT_EQ(row.rows.size(), 1);
    QString flags;
    for (const QVariant& v : row.rows[0])
        flags += QString::number(v.toInt());
    // The flags follow the SELECT order LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR, so
    // the single 0 falls on SIL.
    EXPECT_EQ(flags, "111011111");
}

TEST(RightsEditing, AllRightsOfARowWalkDownAndAnEmptyListIsAnError)
{
    UsersFixture f;
    TDDSet rights;
    rights.setConnection(&f.s.db());
    rights.eTableName = "USERD";
    rights.open();
    // On an empty set the call shows the error and aborts instead of changing anything.
    EXPECT_THROW(SetAllRightsOfRow(rights, true), SilentAbort);
    EXPECT_EQ(f.s.dialogs.textsOf(MessageKind::Error).value(0), "Önce Grup ve Kullanıcıları Ekleyiniz...");
    f.run("INSERT INTO USERD (KODU,FORM) VALUES ('A','Kasa')");
    f.run("INSERT INTO USERD (KODU,FORM) VALUES ('B','Kasa')");
    rights.reopen();
    SetAllRightsOfRow(rights, true);
    // After setting all nine flags on A the dataset has moved to B, so a repeated call walks down
    // the list row by row.
    EXPECT_EQ(rights.fieldByName("KODU")->value().toString(), "B");
    EXPECT_EQ(f.value("SELECT LISTE+EKLE+YENILE+SIL+SEC+COGALT+YAZDIR+DETAY+RAPOR FROM USERD WHERE KODU='A'").toInt(), 9);
}

TEST(RightsEditing, ReportIdComesFromTheFilter)
{
    EXPECT_EQ(reportIdFromFilter("REPORTID=12", 3), 12);
    // Without REPORTID in the filter, the second argument is returned.
    EXPECT_EQ(reportIdFromFilter("", 3), 3);
    // Only group rows (YGRUBU=1) that hold no right for report 5 yet are inserted, each with right
    // 1.
    EXPECT_EQ(addReportGroupsStatement(5),
              "INSERT INTO ZUVAZUZADI..RT_USERRIGHTS (USERCODE,RIGHTS,REPORTID) SELECT KODU,1,5 FROM [USER] WHERE "
              "ISNULL(YGRUBU,0)=1  AND "
              "KODU NOT IN(SELECT DISTINCT ISNULL(USERCODE,'') FROM ZUVAZUZADI..RT_USERRIGHTS WHERE REPORTID=5)");
}

TEST(RightsEditing, DeletingAUserTakesHisRightsOnlyWhenConfirmed)
{
    UsersFixture f;
    f.run("INSERT INTO USERD (KODU,FORM) VALUES ('ALI','Kasa')");
    // With no answer queued the call aborts and the USERD row stays; after a true answer it is
    // deleted.
    EXPECT_THROW(ConfirmUserDelete(f.s.db(), "ALI"), SilentAbort);
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM USERD").toInt(), 1);
    f.s.dialogs.answers.enqueue(true);
    ConfirmUserDelete(f.s.db(), "ALI");
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM USERD").toInt(), 0);
}

TEST(RightsEditing, SessionUserDatasetDeletesRightsAndStartsNewUsersAtSeven)
{
    UsersFixture f;
    // The handlers are installed on FSDM->tUser before use; they set YETKISI to 7 on append and
    // delete USERD rows along with the user.
    installUserTableHandlers(*FSDM);
    f.addUser("ALI", "1");
    f.run("INSERT INTO USERD (KODU,FORM) VALUES ('ALI','Kasa')");
    TDDSet& users = *FSDM->tUser;
    users.open();
    users.append();
    EXPECT_EQ(users.fieldByName("YETKISI")->value().toInt(), 7);
    users.cancel();
    ASSERT_TRUE(users.locate("KODU", {"ALI"}));
    f.s.dialogs.answers.enqueue(true);
    users.deleteRecord();
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM USERD").toInt(), 0);
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM [USER]").toInt(), 0);
    users.close();
}

struct GuardCase {
    const char* name;
    const char* configured;  // "Sistem Şifresi" / the operation key
    QVariant typed;          // invalid = cancelled
    bool passes;
};
class SystemPassword : public ::testing::TestWithParam<GuardCase> {};

TEST_P(SystemPassword, ComparesWithTheSetting)
{
    UsersFixture f;
    f.setConfig("Sistem", "Sistem Şifresi", GetParam().configured);
    // The queued value is what the user types; an invalid QVariant means the dialog was cancelled.
    f.s.dialogs.answers.enqueue(GetParam().typed);
    EXPECT_EQ(AskSystemPassword(), GetParam().passes);
    // The refusal message appears exactly when the guard fails, cancellation included.
    EXPECT_EQ(f.s.dialogs.texts().contains("Bu İşlemi Yapmak İçin Yetkiniz Yok !"), !GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Guards, SystemPassword,
                         ::testing::Values(GuardCase{"Right", "KEY", QString("KEY"), true},
                                           GuardCase{"Wrong", "KEY", QString("KEX"), false},
                                           GuardCase{"Cancelled", "KEY", QVariant(), false},
                                           GuardCase{"EmptyConfirmed", "", QString(""), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Guards, OperationPasswordIsNotAskedWhenEmpty)
{
    UsersFixture f;
    // With no setting for the operation, the guard passes without any dialog; once the setting is
    // 99, typing 98 fails.
    EXPECT_TRUE(AskOperationPassword("FR Rapor Tasarım"));
    EXPECT_TRUE(f.s.dialogs.transcript.isEmpty());
    f.setConfig("Sistem", "FR Rapor Tasarım", "99");
    f.s.dialogs.answers.enqueue(QString("98"));
    EXPECT_FALSE(AskOperationPassword("FR Rapor Tasarım"));
}

}  // namespace
