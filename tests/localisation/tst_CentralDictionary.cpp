// The central dictionary on the session's connection to the central server: its settings, a real
// embedded central database, the SQL Server texts, and a server that is not there.
#include "data/TNovartaDB.h"
#include "data/db/Connection.h"
#include "data/db/ConnectionString.h"
#include "localisation/CentralDictionary.h"
#include "platform/AppError.h"
#include "session/ConfigStore.h"
#include "session/ConnectionParams.h"
#include "session/PasswordEncoding.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "session/TFSDM.h"
#include "support/RecordingEngine.h"
#include "support/ScriptedSqlServer.h"
#include "support/SessionFixture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Each fixture installs a null central dictionary first, so that reachableCentralDictionary has to
// work from the settings each test writes.
struct CentralFixture {
    CentralFixture() { installCentralDictionary(nullptr); }

    // A central database file with a dictionary that has no German column.
    QString makeCentralFile()
    {
        // The central file has TR, EN and FR columns but no DE, and holds only KAYDET.
        const QString file = s.env.path("merkez.sqlite");
        db::Connection central;
        central.setConnectionString("Provider=SQLite;Data Source=" + file);
        central.execute("CREATE TABLE LANGDICT (ID INTEGER PRIMARY KEY AUTOINCREMENT, APPNAME NVARCHAR(50), TYPE INT, "
                        "TR NVARCHAR(500), EN NVARCHAR(500), FR NVARCHAR(500))");
        central.execute("INSERT INTO LANGDICT (TYPE,TR,EN,FR) VALUES (0,'KAYDET','Save','')");
        return file;
    }

    // The value is read back through the session's dbNOVARTA connection, the same connection the
    // central dictionary writes on.
    QVariant central(const QString& sql) { return s.session->dbNOVARTA->query(sql).rows.value(0).value(0); }

    SessionFixture s;
};

// Returns the AppError's message, or an empty string when nothing is thrown; any other exception
// passes through.
QString appErrorOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const AppError& e) {
        return e.message();
    }
    return QString();
}

TEST(CentralDictionary, TheSettingsAreReadFromTheConfigurationWithTheirPasswordEncoded)
{
    SessionFixture s;
    WriteConfig("Merkez Sunucu", "Sunucu Adı", "merkez.example,1433");
    WriteConfig("Merkez Sunucu", "Veritabanı Adı", "SOZLUK");
    WriteConfig("Merkez Sunucu", "Kullanıcı Adı", "sozluk");
    // The semicolon in the password checks that it is quoted in the connection string rather than
    // splitting a key.
    WriteConfig("Merkez Sunucu", "Şifre", "Gizli;1");  // typed in clear by the administrator
    // DataModuleCreate reads the settings and moves the clear password into the encoded key.
    s.session->DataModuleCreate();
    EXPECT_EQ(ConfigValue("Merkez Sunucu", "Şifre", "?"), "") << "the clear key is emptied";
    EXPECT_EQ(ConfigValue("Merkez Sunucu", "Şifre (Kodlu)", ""), EncodePassword("Gizli;1"));
    EXPECT_EQ(ConfigValue("Merkez Sunucu", "SQL Server", ""), "1") << "the key shows in the table";
    EXPECT_EQ(sessionSettings().CentralServerName, "merkez.example,1433");
    EXPECT_FALSE(sessionSettings().CentralPasswordCode.contains("Gizli"));
    const db::ConnectionString text = db::ConnectionString::parse(CentralServerConnString());
    EXPECT_EQ(text.value("Password"), "Gizli;1") << "quoted in the text, whole again when read";
    EXPECT_EQ(text.value("Initial Catalog"), "SOZLUK");
    EXPECT_EQ(text.value("Data Source"), "merkez.example,1433");
    EXPECT_FALSE(db::maskPasswords(CentralServerConnString()).contains("Gizli"));
}

TEST(CentralDictionary, AnEmbeddedCentralDatabaseGivesAndTakesTranslations)
{
    CentralFixture f;
    // With CentralSqlServer off, CentralDatabase is a SQLite file path rather than a catalog name.
    sessionSettings().CentralSqlServer = false;
    sessionSettings().CentralDatabase = f.makeCentralFile();
    CentralDictionary& central = reachableCentralDictionary();

    // find gives every language column except TR, empty ones included, and nullopt for a key that
    // is absent.
    EXPECT_EQ(central.find("KAYDET"), (Translations{{"EN", "Save"}, {"FR", ""}}));
    EXPECT_EQ(central.find("SIL"), std::nullopt);

    // A new key gets a new row. DE is dropped because the table has no such column.
    central.store("SIL", {{"EN", "Delete"}, {"DE", "Löschen"}});
    EXPECT_EQ(central.find("SIL"), (Translations{{"EN", "Delete"}, {"FR", ""}})) << "a column it lacks is left out";
    // Storing on an existing key updates only the given column, so EN keeps Save and the row count
    // stays at 2.
    central.store("KAYDET", {{"FR", "Enregistrer"}});
    EXPECT_EQ(f.central("SELECT EN || '/' || FR FROM LANGDICT WHERE TR='KAYDET'").toString(), "Save/Enregistrer");
    EXPECT_EQ(f.central("SELECT COUNT(*) FROM LANGDICT").toInt(), 2);
}

TEST(CentralDictionary, SqlServerTextsAreParameterised)
{
    CentralFixture f;
    sessionSettings().CentralServerName = "merkez";
    sessionSettings().CentralDatabase = "SOZLUK";
    sessionSettings().CentralLogin = "sozluk";
    // The recording engine logs each statement with its bound values and answers with the queued
    // results: the find gets the KAYDET row, then store's lookup gets none.
    auto log = RecordingEngine::install(*f.s.session->dbNOVARTA);
    db::ResultSet found = singleValue("TR", "KAYDET");
    db::ColumnInfo en;
    en.name = "EN";
    found.columns << en;
    found.rows[0] << QVariant("Save");
    // none keeps the TR and EN columns but has no rows, so store inserts and then updates only EN.
    // FR is left out because the result has no FR column.
    db::ResultSet none = found;
    none.rows.clear();
    log->answers = {{found}, {none}};

    CentralDictionary& central = reachableCentralDictionary();
    EXPECT_EQ(central.find("KAYDET"), (Translations{{"EN", "Save"}}));
    central.store("O'NUN", {{"EN", "His"}, {"FR", "Son"}});
    EXPECT_EQ(log->statements, QStringList({"SELECT * FROM LANGDICT WHERE TR=:TR {TR=KAYDET}",
                                            "SELECT * FROM LANGDICT WHERE TR=:TR {TR=O'NUN}",
                                            "INSERT INTO LANGDICT (TR) VALUES (:TR) {TR=O'NUN}",
                                            "UPDATE LANGDICT SET EN=:EN WHERE TR=:TR {TR=O'NUN} {EN=His}"}));
}

struct Unreachable {
    const char* name;
    std::function<void(CentralFixture&)> configure;
    const char* told;
};

class CentralUnreachable : public ::testing::TestWithParam<Unreachable> {};

TEST_P(CentralUnreachable, TheUserIsToldAndNothingIsCreated)
{
    CentralFixture f;
    GetParam().configure(f);
    // The call is expected to throw an AppError, whose message is collected here.
    const QString message = appErrorOf([] { reachableCentralDictionary(); });
    EXPECT_TRUE(message.startsWith("Merkez sözlüğe bağlanılamadı; hiçbir kelime değiştirilmedi.")) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().told))) << message.toStdString();
    EXPECT_FALSE(message.contains("Gizli")) << message.toStdString();
    // A missing central file must not be created by the failed attempt.
    EXPECT_FALSE(QFileInfo::exists(f.s.env.path("yok.sqlite")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CentralUnreachable,
    ::testing::Values(Unreachable{"noSettings", [](CentralFixture&) {}, "Merkez sunucu ayarları boş"},
                      Unreachable{"noLogin",
                                  [](CentralFixture&) {
                                      sessionSettings().CentralServerName = "merkez";
                                      sessionSettings().CentralDatabase = "SOZLUK";
                                  },
                                  "\"Kullanıcı Adı\""},
                      Unreachable{"missingFile",
                                  [](CentralFixture& f) {
                                      sessionSettings().CentralSqlServer = false;
                                      sessionSettings().CentralDatabase = f.s.env.path("yok.sqlite");
                                  },
                                  "Merkez sunucu veritabanı dosyası yok"},
                      Unreachable{"closedPort",
                                  [](CentralFixture&) {
                                      // Closing the listener leaves a port that nothing listens
                                      // on, so the connection is refused.
                                      LoopbackListener closed;
                                      closed.close();
                                      sessionSettings().CentralServerName = QString("127.0.0.1,%1").arg(closed.port());
                                      sessionSettings().CentralDatabase = "SOZLUK";
                                      sessionSettings().CentralLogin = "sa";
                                      // The password is encoded the same way as in the settings,
                                      // and the message must not reveal it.
                                      sessionSettings().CentralPasswordCode = EncodePassword("Gizli");
                                  },
                                  "127.0.0.1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
