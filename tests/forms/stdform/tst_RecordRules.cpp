// Duplicate's key rule, the delete and post error rules on both engines' errors (and on a real
// SQLite database), the counter re-seed, the record-history filter and the state texts.

#include "StdFormFixture.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "data/db/DbTypes.h"
#include "forms/stdform/RecordRules.h"
#include "platform/SilentAbort.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using db::DbError;
using db::ErrorKind;

class Duplicate : public ::testing::Test {
protected:
    // The CARI row has key 7, OTOIDNO 70, DURUM 3 and KODU K1. The list is opened on that table
    // through its eTableName.
    Duplicate()
    {
        f.run(
            "CREATE TABLE CARI (CARIID INT PRIMARY KEY, ADI NVARCHAR(30), OTOIDNO INT, NOTU NVARCHAR(30), "
            "DURUM INT, KODU NVARCHAR(10))");
        f.run("INSERT INTO CARI VALUES (7, 'Ali', 70, NULL, 3, 'K1')");
        list.setConnection(&f.s.db());
        list.eTableName = "CARI";
        list.open();
    }
    StdFormFixture f;
    TDDSet list;
};

TEST_F(Duplicate, CopiesValuesButNotKeysCountersOrIgnoredNames)
{
    // KODU is passed as a name to leave out. Under ROVU the field DURUM is copied, unlike under
    // VORSA below.
    duplicateCurrentRow(list, {"KODU"}, "ROVU");
    EXPECT_EQ(list.state(), db::DataSetState::Insert);
    EXPECT_NE(list.fieldByName("CARIID")->asInteger(), 7) << "the insert drew a new key";
    EXPECT_EQ(list.fieldByName("ADI")->asString(), "Ali");
    // OTOIDNO is a counter and is not copied, although the source row holds 70.
    EXPECT_TRUE(list.fieldByName("OTOIDNO")->isNull());
    EXPECT_TRUE(list.fieldByName("KODU")->isNull());
    EXPECT_EQ(list.fieldByName("DURUM")->asInteger(), 3);
    // Posting writes the copy as a second row with the same name.
    list.post();
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM CARI WHERE ADI='Ali'").toInt(), 2);
}

TEST_F(Duplicate, VorsaKeepsItsOwnStateFieldsOut)
{
    // With VORSA and no names to leave out, DURUM is still kept out while KODU is copied.
    duplicateCurrentRow(list, {}, "VORSA");
    EXPECT_TRUE(list.fieldByName("DURUM")->isNull());
    EXPECT_EQ(list.fieldByName("KODU")->asString(), "K1");
    // Cancel leaves insert state so that the unsaved copy is not kept.
    list.cancel();
}

// One delete error case. Its name becomes the test name's suffix, and its error goes to
// classifyDeleteError and deleteErrorMessage. The referenced and table fields are the expected
// result.
struct DeleteCase {
    const char* name;
    DbError error;
    bool referenced;
    QString table;
};

std::vector<DeleteCase> deleteCases()
{
    // Server texts name the referring table either in single quotes or with a schema in double
    // quotes, "dbo.STOKHAR"; both must yield STOKHAR. Errors known only by kind, or by SQLite's
    // code or text, count as referenced but have no table. A busy error does not count.
    return {
        {"older_server_text",
         DbError(ErrorKind::Other,
                 "DELETE statement conflicted with COLUMN REFERENCE constraint 'FK_X'. The conflict "
                 "occurred in database 'OTEL', table 'STOKHAR', column 'STOKID'."),
         true, "STOKHAR"},
        {"server_code_547",
         DbError(ErrorKind::Other,
                 "[FreeTDS][SQL Server]The DELETE statement conflicted with the REFERENCE constraint "
                 "\"FK_STOKHAR_STOK\". The conflict occurred in database \"OTEL\", table "
                 "\"dbo.STOKHAR\", column 'STOKID'. (SQLSTATE 23000)",
                 {}, 547),
         true, "STOKHAR"},
        {"server_kind_only", DbError(ErrorKind::ForeignKey, "constraint"), true, ""},
        {"sqlite_code_787", DbError(ErrorKind::Other, "FOREIGN KEY constraint failed", {}, 787), true, ""},
        {"sqlite_text", DbError(ErrorKind::Other, "FOREIGN KEY constraint failed"), true, ""},
        {"other_error", DbError(ErrorKind::Busy, "database is locked", {}, 5), false, ""},
    };
}

class DeleteErrors : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteErrors, Classified)
{
    const DeleteFailure failure = classifyDeleteError(GetParam().error);
    EXPECT_EQ(failure.referenced, GetParam().referenced);
    EXPECT_EQ(failure.table, GetParam().table);
    const QString message = deleteErrorMessage(GetParam().error);
    // For a referenced row the message is the fixed text followed by the table, which stays empty
    // when no table was found. Any other error shows the engine's own message unchanged.
    if (GetParam().referenced)
        EXPECT_EQ(message,
                  "Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: " + GetParam().table);
    else
        EXPECT_EQ(message, GetParam().error.message());
}

INSTANTIATE_TEST_SUITE_P(StdForm, DeleteErrors, ::testing::ValuesIn(deleteCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeleteErrorsOnSqlite, ReferencedRowIsReportedAsReferenced)
{
    StdFormFixture f;
    f.run("PRAGMA foreign_keys=ON");
    f.run("CREATE TABLE ANA (ANAID INT PRIMARY KEY)");
    f.run("CREATE TABLE COCUK (COCUKID INT PRIMARY KEY, ANAID INT REFERENCES ANA(ANAID))");
    f.run("INSERT INTO ANA VALUES (1)");
    f.run("INSERT INTO COCUK VALUES (1, 1)");
    try {
        f.run("DELETE FROM ANA WHERE ANAID=1");
        // Reached only when the delete succeeds; the catch below is the expected path.
        FAIL() << "the engine let a referenced row go";
    } catch (const DbError& e) {
        EXPECT_EQ(e.engineCode(), 787) << "SQLite's foreign-key code travels with the error";
        EXPECT_TRUE(classifyDeleteError(e).referenced) << e.message().toStdString();
    }
}

struct PostCase {
    const char* name;
    DbError error;
    PostFailure expected;
};

class PostErrors : public ::testing::TestWithParam<PostCase> {};

TEST_P(PostErrors, Classified)
{
    EXPECT_EQ(classifyPostError(GetParam().error), GetParam().expected);
}

// Key clashes are known from the server's text or from codes 2627, 2601, 2067 and 1555. A missing
// value is known from codes 515 and 1299 or from the NotNull kind. The trigger case shows that
// such words alone, with no kind or code, are classed as Other.
INSTANTIATE_TEST_SUITE_P(
    StdForm, PostErrors,
    ::testing::Values(
        PostCase{"older_text", DbError(ErrorKind::Other, "Violation of PRIMARY KEY constraint 'PK_CARI'."),
                 PostFailure::KeyClash},
        PostCase{"server_2627", DbError(ErrorKind::Other, "Violation of constraint", {}, 2627), PostFailure::KeyClash},
        PostCase{"server_2601", DbError(ErrorKind::Other, "Cannot insert duplicate key row", {}, 2601), PostFailure::KeyClash},
        PostCase{"sqlite_unique", DbError(ErrorKind::Other, "UNIQUE constraint failed: CARI.CARIID", {}, 2067),
                 PostFailure::KeyClash},
        PostCase{"sqlite_pk", DbError(ErrorKind::Other, "UNIQUE constraint failed", {}, 1555), PostFailure::KeyClash},
        PostCase{"words_without_the_kind", DbError(ErrorKind::Other, "Trigger: ADI must have a value when KODU is set"),
                 PostFailure::Other},
        PostCase{"server_515", DbError(ErrorKind::Other, "Cannot insert the value NULL into column 'ADI'", {}, 515),
                 PostFailure::MissingValue},
        PostCase{"sqlite_1299", DbError(ErrorKind::Other, "NOT NULL constraint failed: CARI.ADI", {}, 1299),
                 PostFailure::MissingValue},
        PostCase{"not_null_kind", DbError(ErrorKind::NotNull, "NOT NULL constraint failed: CARI.ADI"), PostFailure::MissingValue},
        PostCase{"other", DbError(ErrorKind::Syntax, "near x: syntax error"), PostFailure::Other}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PostErrorRepair, KeyClashOffersTheCounterReseedAndDrawsAFreeKey)
{
    StdFormFixture f;
    f.run("CREATE TABLE CARI (CARIID INT PRIMARY KEY, ADI NVARCHAR(30))");
    // Keys 1 to 3 are taken while the CARI counter is set to 2, so the next drawn key clashes. The
    // delete before it makes this the only counter row for CARI.
    f.run("INSERT INTO CARI VALUES (1, 'A'), (2, 'B'), (3, 'C')");
    f.run("DELETE FROM SAYACLAR WHERE TABLENAME='CARI'");
    f.run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('CARI', 2)");
    TDDSet list;
    list.setConnection(&f.s.db());
    list.eTableName = "CARI";
    list.open();
    list.insert();
    list.fieldByName("ADI")->setValue("D");
    ASSERT_EQ(list.fieldByName("CARIID")->asInteger(), 2) << "the stale counter hands out a used key";
    // This is the answer to the re-seed question asked after the failed post.
    f.s.dialogs.answers << true;
    try {
        list.post();
        FAIL() << "the key clash was not raised";
    } catch (const std::exception& e) {
        // Answering yes re-seeds the counter, tells the user it was fixed and throws SilentAbort.
        // The record stays in insert with a fresh key past the used ones, 4, so the second post
        // below succeeds.
        EXPECT_THROW(handlePostError(list, e), SilentAbort);
    }
    EXPECT_EQ(f.s.dialogs.texts().value(0), "Sayaç Otomatik Düzeltilsin mi ?");
    EXPECT_TRUE(f.s.dialogs.texts().value(1).endsWith(" Hatası Düzeltildi"));
    EXPECT_EQ(list.fieldByName("CARIID")->asInteger(), 4);
    list.post();
    EXPECT_EQ(f.value("SELECT ADI FROM CARI WHERE CARIID=4").toString(), "D");
}

TEST(PostErrorRepair, MissingValueNamesTheColumn)
{
    StdFormFixture f;
    TDDSet list;
    // The list is never opened, because the column comes from the message alone. In SQLite's text
    // it is the part after "CARI."; in the other text it keeps its quotes as written.
    EXPECT_THROW(handlePostError(list, DbError(ErrorKind::NotNull, "NOT NULL constraint failed: CARI.ADI")), SilentAbort);
    EXPECT_THROW(handlePostError(list, DbError(ErrorKind::NotNull, "Field 'KODU' must have a value")), SilentAbort);
    EXPECT_EQ(f.s.dialogs.texts(),
              (QStringList{"ADI alanını doldurmak zorundasınız!", "'KODU' alanını doldurmak zorundasınız!"}));
}

TEST(SmallTexts, ReseedHistoryAndStates)
{
    EXPECT_EQ(counterReseedSql("CARI"), "DELETE FROM SAYACLAR WHERE [TABLENAME] = 'CARI'");
    // The single quote in the record number is doubled, O'1 becoming O''1, so the literal stays
    // closed.
    EXPECT_EQ(recordHistoryFilter("O'1", "CARI"), "KAYITNO='O''1' AND [TABLOADI]='CARI'");
    EXPECT_EQ(stateText(db::DataSetState::Inactive), "Aktif Değil");
    // Browse has no state text.
    EXPECT_EQ(stateText(db::DataSetState::Browse), "");
    EXPECT_EQ(stateText(db::DataSetState::Edit), "Düzelt");
    EXPECT_EQ(stateText(db::DataSetState::Insert), "Yeni Kayıt");
}

}  // namespace
