// Reopening a standard list on SQLite: the table repair, offered to the user for a missing column only,
// with the dataset's own column types and bracketed names, an error of the second opening, a lost
// connection, and a row that is not dropped unasked.
#include "forms/opening/ListReopen.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/db/SqliteEngine.h"
#include "platform/AppError.h"
#include "platform/DialogService.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A session whose URUNLER table holds two rows (KOD 1 and 2), read by a list dataset named tDBG.
// The repair question ends with that name.
struct ListFixture {
    SessionFixture s{{"CREATE TABLE URUNLER (KOD INTEGER PRIMARY KEY, ADI NVARCHAR(40) COLLATE NOCASE)",
                      "INSERT INTO URUNLER VALUES (1,'Çay'),(2,'Kahve')"}};
    TDDSet list;
    ListFixture()
    {
        list.setObjectName("tDBG");
        list.eTableName = "URUNLER";
    }
    // Adds a field definition to the dataset. A field whose column URUNLER lacks is what the
    // repair has to add.
    void field(const QString& name, db::FieldKind kind, int size = 0) { list.addField({.name = name, .kind = kind, .size = size}); }
    QString declaredType(const QString& column) const
    {
        const auto rows = s.db().query("SELECT type FROM pragma_table_info('URUNLER') WHERE name='" + column + "'");
        return rows.rows.isEmpty() ? QString() : rows.rows.first().value(0).toString();
    }
};

// The dataset declares five columns URUNLER lacks, and one Yes answers the single repair question.
// The second opening, with filter KOD=2, then finds one row. Each kind gets its own declared type:
// a String of size 30 becomes "Text (30)", BCD becomes DECIMAL(18,2), Boolean becomes BIT.
TEST(ListReopen, RepairAddsTheMissingColumnsWithTheDatasetsTypesAndOpensAgain)
{
    ListFixture f;
    f.field("KOD", db::FieldKind::Integer);
    f.field("ADI", db::FieldKind::String, 40);
    f.field("ORDER", db::FieldKind::String, 30);  // a reserved word: only a bracketed name is accepted
    f.field("SIRA", db::FieldKind::SmallInt);
    f.field("TUTAR", db::FieldKind::BCD);
    f.field("TARIH", db::FieldKind::DateTime);
    f.field("AKTIF", db::FieldKind::Boolean);
    f.list.eFilter = "KOD=2";
    // The dialog service takes its answers from this queue in order, so Yes accepts the one
    // question asked.
    f.s.dialogs.answers << int(YesNoCancel::Yes);
    reopenList(f.list);
    ASSERT_TRUE(f.list.isActive());
    EXPECT_EQ(f.list.recordCount(), 1);
    EXPECT_EQ(f.declaredType("ORDER"), "Text (30)");
    EXPECT_EQ(f.declaredType("SIRA"), "SMALLINT");  // the dataset's type, one map for both repairs
    EXPECT_EQ(f.declaredType("TUTAR"), "DECIMAL(18,2)");
    EXPECT_EQ(f.declaredType("TARIH"), "DATETIME");
    EXPECT_EQ(f.declaredType("AKTIF"), "BIT");
    // Exactly one dialog is shown. It starts with the fixed prompt and "Hata Mesajı : " and ends
    // with the dataset's object name.
    ASSERT_EQ(f.s.dialogs.texts().size(), 1);
    EXPECT_TRUE(f.s.dialogs.texts().first().startsWith(
        "Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi?\nHata Mesajı : "));
    EXPECT_TRUE(f.s.dialogs.texts().first().endsWith(" tDBG"));
}

// Answering No leaves the list closed and the table without SIRA, so declaredType finds nothing.
TEST(ListReopen, DecliningTheRepairLeavesTheTableAsItIs)
{
    ListFixture f;
    f.field("KOD", db::FieldKind::Integer);
    f.field("SIRA", db::FieldKind::SmallInt);
    f.s.dialogs.answers << int(YesNoCancel::No);
    reopenList(f.list);
    EXPECT_FALSE(f.list.isActive());
    EXPECT_EQ(f.declaredType("SIRA"), QString());
}

// LargeInt has no column type in the repair, so a second dialog names the field BUYUK. The opening
// after it still fails, and that AppError leaves reopenList.
TEST(ListReopen, AKindWithoutAColumnTypeIsNamedAndTheSecondFailureReachesTheCaller)
{
    ListFixture f;
    f.field("KOD", db::FieldKind::Integer);
    f.field("BUYUK", db::FieldKind::LargeInt);
    f.s.dialogs.answers << int(YesNoCancel::Yes);
    EXPECT_THROW(reopenList(f.list), AppError);
    // value(1) is the second dialog text; it is empty if fewer were shown.
    EXPECT_EQ(f.s.dialogs.texts().value(1), "Bu Alan Tipi Bulunamadı; Field Name :BUYUK");
    EXPECT_FALSE(f.list.isActive());
}

// Each call reads eFilter anew: KOD=1 gives one row, then KOD>0 gives both, and the command text
// carries the new condition.
TEST(ListReopen, ReopeningTakesTheNewConditionAndANewCommand)
{
    ListFixture f;
    f.list.eFilter = "KOD=1";
    reopenList(f.list);
    EXPECT_EQ(f.list.recordCount(), 1);
    f.list.eFilter = "KOD>0";
    reopenList(f.list);
    EXPECT_EQ(f.list.recordCount(), 2);
    EXPECT_TRUE(f.list.commandText().contains("KOD>0"));
}

// Editing needs an open list and a current row, and the list's allowed update kinds must include
// an update. With only insert and delete left it is refused; KOD=9 matches no row.
TEST(ListReopen, MayEditOnlyARowTheListAllowsToEdit)
{
    ListFixture f;
    EXPECT_FALSE(listMayEdit(f.list));  // closed
    f.list.eFilter = "KOD=9";
    reopenList(f.list);
    EXPECT_FALSE(listMayEdit(f.list));  // empty
    f.list.eFilter = "KOD=1";
    reopenList(f.list);
    EXPECT_TRUE(listMayEdit(f.list));
    f.list.eAllowedUpdateKinds = ukInsert | ukDelete;
    EXPECT_FALSE(listMayEdit(f.list));
}

// edit() without changing a field leaves no unsaved row, so settling succeeds without any dialog.
TEST(ListReopen, AnUnchangedRowNeedsNoQuestion)
{
    ListFixture f;
    reopenList(f.list);
    f.list.edit();
    EXPECT_FALSE(hasUnsavedRow(f.list));
    EXPECT_TRUE(settleUnsavedRow(f.list));
    EXPECT_TRUE(f.s.dialogs.texts().isEmpty());
}

// Dropping the table after ADI is changed makes the save fail. The enqueued true answers the first
// dialog, the second reports "Kayıt yapılamadı : ", settling returns false, and the dataset stays
// in Edit with the change kept.
TEST(ListReopen, AFailedSaveIsShownAndTheRowStays)
{
    ListFixture f;
    reopenList(f.list);
    f.list.edit();
    f.list.fieldByName("ADI")->setValue("Demli Çay");
    f.s.db().execute("DROP TABLE URUNLER");
    f.s.dialogs.answers.enqueue(true);
    EXPECT_FALSE(settleUnsavedRow(f.list));
    ASSERT_EQ(f.s.dialogs.texts().size(), 2);
    EXPECT_TRUE(f.s.dialogs.texts().at(1).startsWith("Kayıt yapılamadı : "));
    EXPECT_EQ(f.list.state(), db::DataSetState::Edit);
}

}  // namespace

// Only a missing column offers the table repair: a connection that is lost is made anew once, and
// one still away, like a statement the engine refuses, is shown without altering the table.
TEST(ListReopen, OnlyAMissingColumnOffersTheRepair)
{
    // Each case sets the filter the list opens with and how many calls of LOST fail before it
    // answers.
    struct Case {
        const char* name;
        const char* filter;
        int lostOpenings;  // openings whose statement finds the file's input failing
        bool opens;
    } cases[] = {
        {"lostThenBack", "LOST()=0", 1, true},
        {"stillLost", "LOST()=0", 1000, false},
        {"refusedStatement", "NOSUCH()=0", 0, false},
    };
    for (const Case& c : cases) {
        ListFixture f;
        // The SQL function reaches this counter through its user-data pointer. Each failing call
        // takes one off, so it is shared across every reconnection in this iteration.
        int lost = c.lostOpenings;
        // Connected to afterConnect, so each new connection, including the one made after a loss,
        // gets LOST registered on its engine handle.
        const auto registerLost = [&lost](db::Connection* connection) {
            auto* engine = static_cast<db::SqliteEngine*>(connection->engine());
            sqlite3_create_function(
                engine->handle(), "LOST", 0, SQLITE_UTF8, &lost,
                [](sqlite3_context* context, int, sqlite3_value**) {
                    // While the count is above zero a call fails with SQLITE_IOERR; after that it
                    // returns 0, so LOST()=0 holds for both rows. With a count of 1, the first
                    // opening fails, the connection is made anew and the second opening succeeds.
                    int& left = *static_cast<int*>(sqlite3_user_data(context));
                    if (left <= 0) {
                        sqlite3_result_int(context, 0);
                        return;
                    }
                    --left;
                    sqlite3_result_error(context, "disk I/O error", -1);
                    sqlite3_result_error_code(context, SQLITE_IOERR);
                },
                nullptr, nullptr);
        };
        QObject::connect(&f.s.db(), &db::Connection::afterConnect, registerLost);
        // Closing first means the opening must connect, which fires afterConnect and registers
        // LOST. NOSUCH is never registered, so the engine refuses that statement.
        f.s.db().close();
        f.list.eFilter = c.filter;
        reopenList(f.list);
        EXPECT_EQ(f.list.isActive(), c.opens) << c.name;
        // A list that opens shows no dialog; one that fails shows exactly one, and the loop checks
        // it is never the repair question.
        EXPECT_EQ(f.s.dialogs.texts().size(), c.opens ? 0 : 1) << c.name;
        for (const QString& text : f.s.dialogs.texts())
            EXPECT_FALSE(text.startsWith("Table Açılamadı")) << c.name << ": " << text.toStdString();
    }
}
