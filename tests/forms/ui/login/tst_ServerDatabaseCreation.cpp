// "Create" on the server page of "Database Operations": the server's list comes from a scripted
// server on loopback, everything the session then sends is recorded text.
#include "support/RecordingEngine.h"
#include "support/ScriptedSqlServer.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"

#include "data/TNovartaDB.h"
#include "forms/ui/login/TFDYSec.h"
#include "platform/IniFile.h"
#include "platform/SilentAbort.h"
#include "session/ConnectionParams.h"
#include "session/PasswordEncoding.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QTimer>
#include <QTabWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The only batch the scripted server answers. The test checks that it is the only one it receives,
// so every other statement goes to the recording engine.
const QString kListing = QStringLiteral("SELECT TOP 1000 name FROM sysdatabases WHERE dbid>4 ");

// A one-column nvarchar(128) result with the rows OTEL and ZUVAZUZADI, closed by a done token
// counting 2 rows.
QByteArray databaseList()
{
    return tds::describe({{"name", tds::nvarcharType(128), tds::Nullable}}) + tds::row({tds::nvarcharValue("OTEL")})
        + tds::row({tds::nvarcharValue("ZUVAZUZADI")}) + tds::done(tds::Count, tds::Select, 2);
}

struct CreationFixture {
    CreationFixture()
    {
        ensureWidgetApplication();
        SystemLanguageName() = [] { return QStringLiteral("English"); };
        clearLoginState();
        FSDM->User.clear();
        connectionParams().CompanyConnString.clear();
        // From here on, the session's DB statements are kept in log->statements and answered from
        // log->answers.
        log = RecordingEngine::install(*s.session->DB);
        // ADODB and DBSetup get DB's engineFactory, so connections they open are built the same
        // way as DB's.
        for (TNovartaDB* c : {s.session->ADODB, s.session->DBSetup})
            c->engineFactory = s.session->DB->engineFactory;
        // The setup tables exist once they were created: the server then finds LANGCODE.
        QObject::connect(s.session->DB, &db::Connection::willExecute, [this](const QString& sql) {
            // willExecute fires before the statement runs. Prepending puts the ID 7 row ahead of
            // any queued answers, so it is the answer to this existence check.
            if (sql.contains("object_id(N'ZUVAZUZADI.DBO.LANGCODE')"))
                log->answers.prepend({singleValue("ID", 7)});
        });
        form.show();
        form.Pages->setCurrentIndex(1);
        // The "host,port" form points the form at the scripted server on its loopback port.
        form.EServer->setText(QStringLiteral("127.0.0.1,%1").arg(server.port()));
        form.EUser->setText("sa");
        form.EPassword->setText("Gizli1");
    }
    ~CreationFixture()
    {
        connectionParams().CompanyConnString.clear();
        FSDM->User.clear();
        clearLoginState();
    }

    // Members are built in the order they are declared, so the session and the server exist before
    // the form. log is set in the constructor body.
    SessionFixture s;
    ScriptedSqlServer server{{{kListing, databaseList()}}};
    std::shared_ptr<RecordingEngine::Log> log;
    TFDYSec form{false};
};

TEST(ServerDatabaseCreation, CreatesTheDatabaseWithItsTablesAndNamesItInTheSettings)
{
    CreationFixture f;
    f.form.ENewDatabase->setText("YENI");
    f.form.BtnCreateClick();

    EXPECT_EQ(f.server.batches(), QStringList({kListing}));
    const QStringList& sent = f.log->statements;
    const QStringList inOrder = {
        "SELECT * FROM master.dbo.sysdatabases WHERE name='YENI'",
        "CREATE DATABASE [YENI] COLLATE Turkish_CI_AS ",
        "ALTER  DATABASE [YENI]  SET RECOVERY SIMPLE   ",
        "SELECT * FROM master.dbo.sysdatabases WHERE name='ZUVAZUZADI'",
        "CREATE DATABASE [ZUVAZUZADI] COLLATE Turkish_CI_AS",
        "IF (SELECT COUNT(*) FROM master.dbo.SYSDATABASES WHERE name='ZUVAZUZADI')=1 \r INSERT INTO ZUVAZUZADI.DBO.SIRKETLER "
        "(SIRKETADI,SIRKETCS,VORSAVERSION,MODUL) VALUES ('YENI','Provider=SQLOLEDB;User ID=sa;Persist Security Info=True;"
        "Initial Catalog=YENI;Data Source="
            + f.form.EServer->text() + "',NULL,8)",
    };
    // at is the index of the last match. A missing statement gives -1 and fails EXPECT_GT, and
    // std::max keeps at from going back: with at 3 and a miss, the next search still starts at 4.
    qsizetype at = -1;
    for (const QString& text : inOrder) {
        const qsizetype found = sent.indexOf(text, at + 1);
        EXPECT_GT(found, at) << "missing or out of order: " << text.toStdString();
        at = std::max(at, found);
    }
    for (const char* table : {"[dbo].[FSSTRARV]", "[dbo].[CONFIG]", "[dbo].[LANGCODE]", "[dbo].[SIRKETLER]"})
        EXPECT_FALSE(sent.filter(QStringLiteral("CREATE TABLE ") + table).isEmpty()) << table;
    // The SIRKETLER row carries only User ID=sa, and the password is kept in Database.Ini in
    // encoded form.
    EXPECT_TRUE(sent.filter("Gizli1").isEmpty()) << "the password reaches no statement";

    const IniFile ini(f.s.env.path("Database.Ini"));
    EXPECT_EQ(ini.value("Database", "SQL Server 2000", ""), "1");
    EXPECT_EQ(ini.value("SQL Server Params", "Database Name", ""), "YENI");
    EXPECT_EQ(ini.value("SQL Server Params", "Pswd Encrypted", ""), EncodePassword("Gizli1"));
    EXPECT_TRUE(connectionParams().DatabaseOverride.isEmpty());
    EXPECT_TRUE(FSDM->DatabaseGenelBakimYapilmali);
    EXPECT_TRUE(f.form.chosen());
    EXPECT_EQ(f.form.result(), QDialog::Accepted);
}

// Builds a one-row result: each pair adds a column with that name and appends its value to row 0,
// in the given order.
db::ResultSet rowOf(const QVector<QPair<QString, QVariant>>& values)
{
    db::ResultSet r;
    r.rows << QVector<QVariant>();
    for (const auto& [name, value] : values) {
        db::ColumnInfo c;
        c.name = name;
        r.columns << c;
        r.rows[0] << value;
    }
    return r;
}

// Made from the running program: the user logged in is checked again in the new database, and his
// group and level come from there.
TEST(ServerDatabaseCreation, TheUserLoggedInGoesOnWithTheGroupAndLevelOfTheNewDatabase)
{
    CreationFixture f;
    FSDM->User = "ADMIN";
    FSDM->UserSifre = "1";
    FSDM->UserG = "ADMIN";
    loginState().UserLevel = 7;
    const QString userCheck = "SELECT * FROM [USER] WHERE ((YGRUBU IS NULL) OR (YGRUBU=0)) AND KODU=N'ADMIN'";
    const QString groupRow = "SELECT * FROM [USER] WHERE KODU=N'MUTFAK'";
    // The user check returns ADMIN in group MUTFAK, and the group's row returns YETKISI 5. Each is
    // put at the front of the answers just before its statement runs.
    QObject::connect(f.s.session->DB, &db::Connection::willExecute, [&](const QString& sql) {
        if (sql == userCheck)
            f.log->answers.prepend({rowOf({{"KODU", "ADMIN"}, {"ADI", "Yönetici"}, {"SIFRESI", "1"}, {"GRUBU", "MUTFAK"}})});
        if (sql == groupRow)
            f.log->answers.prepend({rowOf({{"KODU", "MUTFAK"}, {"YETKISI", 5}, {"POS", 1}})});
    });
    bool loginShown = false;
    // If a modal window is open after two seconds, it is hidden and recorded. The test expects
    // none, so the user must be carried on without a new login.
    QTimer::singleShot(2000, [&loginShown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            loginShown = true;
            modal->hide();
        }
    });
    f.form.ENewDatabase->setText("YENI");
    f.form.BtnCreateClick();

    EXPECT_FALSE(loginShown);
    EXPECT_TRUE(f.log->statements.contains(userCheck));
    EXPECT_EQ(FSDM->User, "ADMIN");
    EXPECT_EQ(FSDM->UserG, "MUTFAK");
    EXPECT_EQ(FSDM->UserName, "Yönetici");
    // The level comes from the group row of the new database, not from the 7 set before.
    EXPECT_EQ(loginState().UserLevel, 5);
}

struct RefusedName {
    const char* name;
    const char* typed;
    const char* message;
    // Whether the name field is expected to be empty after the refusal.
    bool fieldCleared;
};

class RefusedNames : public ::testing::TestWithParam<RefusedName> {};

TEST_P(RefusedNames, NothingIsCreated)
{
    CreationFixture f;
    f.form.ENewDatabase->setText(GetParam().typed);
    // The refusal shows exactly one message, then ends the click by throwing SilentAbort before
    // any CREATE DATABASE.
    EXPECT_THROW(f.form.BtnCreateClick(), SilentAbort);
    EXPECT_EQ(f.s.dialogs.texts(), QStringList(GetParam().message));
    EXPECT_TRUE(f.log->statements.filter("CREATE DATABASE").isEmpty());
    EXPECT_EQ(f.form.ENewDatabase->text().isEmpty(), GetParam().fieldCleared);
    EXPECT_FALSE(f.form.chosen());
}

INSTANTIATE_TEST_SUITE_P(ServerDatabaseCreation, RefusedNames,
                         ::testing::Values(RefusedName{"empty", "", "Please Enter New Database Name", true},
                                           RefusedName{"listedInAnotherCase", "otel", "Please Enter A Different Database Name", true},
                                           RefusedName{"notLettersAndDigits", "Yeni_1", "Please Enter A Different Database Name", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
