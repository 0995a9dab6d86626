// The point-of-sale simulator: its lines must be the ones the board shows for the chosen station,
// ticket keys must never repeat across runs and connections, and its options must refuse nonsense.

#include "data/TNovartaDB.h"
#include "order_board/OrderBoard.h"
#include "support/TestSupport.h"
#include "tools/pos/DemoSetup.h"
#include "tools/pos/PosSimulator.h"
#include "tools/pos/ToolDatabase.h"
#include "tools/pos/ToolProgram.h"
#include "order_board/StartUp.h"
#include "platform/ProgramIdentity.h"
#include "session/LocalParams.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class PosSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts on the demo database that prepareDemoFolder(false) set up, with db
        // connected through its settings.
        prepareDemoFolder(false);
        connect(db);
    }

    // It is static so that a second TNovartaDB can be connected the same way.
    static void connect(TNovartaDB& connection) { configureConnection(connection, QString()); }

    // Lines of the board's own statement for a station (0 food, 1 drinks, 2 all).
    int boardLines(const QString& condition)
    {
        QString sql = OrderBoard::statementTemplate(false);
        return int(db.query(sql.replace("[POSTURU]", condition)).rows.size());
    }

    int scalar(const QString& sql) { return db.query(sql).rows.value(0).value(0).toInt(); }

    // Rate is left at its default. The TicketCounters and SteadyRate tests rely on that default
    // giving no pauses.
    SimulatorOptions options(int lines, Station station = Station::All)
    {
        SimulatorOptions o;
        o.lines = lines;
        o.station = station;
        o.tables = defaultTables();
        return o;
    }

    TestEnvironment env;
    TNovartaDB db;
};

// The -1 in the All case is never compared, because the per-station checks are skipped for
// Station::All.
struct StationCase {
    const char* name;
    Station station;
    int food;    // lines expected on the food board
    int drinks;  // lines expected on the drinks board
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const StationCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimulatorStationTest : public PosSimulatorTest, public ::testing::WithParamInterface<StationCase> {};

TEST_P(SimulatorStationTest, WritesTheLinesTheBoardShowsForTheStation)
{
    const StationCase& c = GetParam();
    PosSimulator pos(db);
    // run returns the number of lines it wrote.
    EXPECT_EQ(pos.run(options(7, c.station)), 7);

    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FSSTRARV"), 7);
    EXPECT_EQ(boardLines("1=1"), 7);
    if (c.station != Station::All) {
        EXPECT_EQ(boardLines("POSTURU=1"), c.food);
        EXPECT_EQ(boardLines("POSTURU=2"), c.drinks);
    }
    // Every written line is unsent (GONDERILDI is NULL), has a SAAT and has an ADET of at least 1.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FSSTRARV WHERE GONDERILDI IS NOT NULL OR SAAT IS NULL OR ADET<1"), 0);
}

INSTANTIATE_TEST_SUITE_P(Stations, SimulatorStationTest,
                         ::testing::Values(StationCase{"Food", Station::Food, 7, 0}, StationCase{"Drinks", Station::Drinks, 0, 7},
                                           StationCase{"All", Station::All, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two simulators on separate connections write to the same database. Each run writes 6 lines, and
// the loop adds 3 tickets each: 6+6+3+3 = 18. Both FISCOUNTER and FISNO must be distinct across
// FISARSIV, and the LEFT JOIN finds no line without its ticket.
TEST_F(PosSimulatorTest, TicketCountersNeverRepeatAcrossRunsAndConnections)
{
    TNovartaDB other;
    connect(other);
    PosSimulator first(db), second(other);
    first.run(options(6));
    second.run(options(6));
    for (int i = 0; i < 3; ++i) {  // interleaved, as two processes would write
        // Each ticket holds one line, made from the first product of that simulator's station.
        first.placeTicket("1", "G1", {{first.products(Station::Food).first(), 1, {}}});
        second.placeTicket("2", "G2", {{second.products(Station::Drinks).first(), 1, {}}});
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FSSTRARV"), 18);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FISARSIV"), scalar("SELECT COUNT(DISTINCT FISCOUNTER) FROM FISARSIV"));
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT FISNO) FROM FISARSIV"), scalar("SELECT COUNT(*) FROM FISARSIV"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FSSTRARV L LEFT JOIN FISARSIV T ON T.FISCOUNTER=L.FISCOUNTER "
                     "WHERE T.FISCOUNTER IS NULL"),
              0);
}

TEST_F(PosSimulatorTest, SteadyRatePausesBetweenLinesOneLinePerTicket)
{
    PosSimulator pos(db);
    QVector<int> pauses;
    // Replacing wait records each pause instead of sleeping.
    pos.wait = [&](int ms) { pauses << ms; };
    SimulatorOptions o = options(4);
    o.rate = 30;
    pos.run(o);
    // A rate of 30 gives 2000 ms pauses, which is 60000/30. Four lines give three pauses, because
    // none follows the last line. The four tickets show one line per ticket.
    EXPECT_EQ(pauses, (QVector<int>{2000, 2000, 2000}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FISARSIV"), 4);

    pauses.clear();
    pos.run(options(5));  // rate 0: all at once
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(PosSimulatorTest, UsesTheGivenTablesAndWaiter)
{
    PosSimulator pos(db);
    SimulatorOptions o = options(9);
    o.tables = {"4", "B2"};
    o.waiter = "G9";
    pos.run(o);
    // Every ticket is on table 4 or B2 under waiter G9, and every line carries G9 as well.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FISARSIV WHERE MASANO NOT IN ('4','B2') OR GARSONKODU<>'G9'"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FSSTRARV WHERE GARSONKODU<>'G9'"), 0);
}

TEST_F(PosSimulatorTest, WithoutAWaiterTheWaitersTakeTurns)
{
    PosSimulator pos(db);
    SimulatorOptions o = options(4);
    // A rate of 1000 gives one line per ticket while the stubbed wait keeps the test fast. The
    // four tickets then split two and two between the demo's G1 and G2.
    o.rate = 1000;
    pos.wait = [](int) {};
    pos.run(o);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FISARSIV WHERE GARSONKODU='G1'"), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FISARSIV WHERE GARSONKODU='G2'"), 2);
}

TEST_F(PosSimulatorTest, RefusesToWriteWithoutBusinessDateOrProducts)
{
    PosSimulator pos(db);
    db.execute("DELETE FROM PTARIH");
    // First the PTARIH row is removed, then EK5 is nulled on every STOK row. Both runs must throw
    // ToolError before any ticket is written.
    EXPECT_THROW(pos.run(options(1)), ToolError);
    db.execute("UPDATE STOK SET EK5=NULL");
    EXPECT_THROW(pos.run(options(1)), ToolError);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FISARSIV"), 0);
}

TEST(PosSimulatorSettingsTest, FolderWithoutSettingsIsReportedAndLeftUntouched)
{
    TestEnvironment env;
    TNovartaDB db;
    // Without Database.Ini the connection refuses to configure and does not create the file.
    EXPECT_THROW(configureConnection(db, QString()), ToolError);
    EXPECT_FALSE(QFileInfo::exists(env.path("Database.Ini")));

    configureConnection(db, "Provider=SQLite;Data Source=" + env.path("none.sqlite"));
    // An explicit connection string to a missing file is refused by requireExistingDatabase, and
    // the file is not created.
    EXPECT_THROW(requireExistingDatabase(db), ToolError);
    EXPECT_FALSE(QFileInfo::exists(env.path("none.sqlite")));
}

// A station set up through "Database Operations" names its own database file in the board's section
// of Database.Ini; the simulator must write into that file, not into a default one of its own.
TEST(PosSimulatorSettingsTest, ReadsTheDatabaseTheBoardsSectionNames)
{
    TestEnvironment env;
    // The identity is set to the order board's so that ProgramIniSection names the board's
    // section. It is reset afterwards so the tool reads the folder under its own default identity.
    programIdentity() = ProgramIdentity{};
    setOrderBoardIdentity();
    WriteDatabaseIni("Database", "SQL Server 2000", "0");
    WriteDatabaseIni(programIdentity().ProgramIniSection, "Veri Tabanı Dosyası", "DB\\MUTFAK.sqlite");
    programIdentity() = ProgramIdentity{};

    installToolEnvironment(env.path(""));
    TNovartaDB db;
    configureConnection(db, QString());
    // The connection string is printed on failure to show which file was chosen instead.
    EXPECT_TRUE(db.connectionString().contains("MUTFAK.sqlite")) << db.connectionString().toStdString();
}

// The defaults match what the parser yields with no options: 5 lines, all stations, rate 0 and the
// default tables. Invalid cases only check that the options are refused.
struct OptionCase {
    const char* name;
    QStringList arguments;
    bool valid;
    int lines = 5;
    Station station = Station::All;
    double rate = 0;
    QStringList tables = defaultTables();
};

void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimulatorOptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(SimulatorOptionTest, ParsesOrRefuses)
{
    const OptionCase& c = GetParam();
    QCommandLineParser parser;
    addSimulatorOptions(parser);
    // Parsing succeeds even for refused values and for the stray positional "food". The refusal
    // must come from simulatorOptionsFrom.
    ASSERT_TRUE(parser.parse(QStringList{"novarta-pos-simulator"} + c.arguments));
    if (!c.valid) {
        EXPECT_THROW(simulatorOptionsFrom(parser), ToolError);
        return;
    }
    const SimulatorOptions o = simulatorOptionsFrom(parser);
    EXPECT_EQ(o.lines, c.lines);
    EXPECT_EQ(o.station, c.station);
    EXPECT_EQ(o.rate, c.rate);
    EXPECT_EQ(o.tables, c.tables);
}

// In tables, entries are comma-separated and spaces are trimmed. "7-9" expands to 7, 8 and 9,
// while "B-1" stays a name. "9-7", an over-long table number, only blanks, and an over-long waiter
// code are all refused.
INSTANTIATE_TEST_SUITE_P(
    Options, SimulatorOptionTest,
    ::testing::Values(
        OptionCase{"Defaults", {}, true},
        OptionCase{"FoodAtARate", {"--lines", "3", "--station", "food", "--rate", "12.5"}, true, 3, Station::Food, 12.5},
        OptionCase{"Drinks", {"--station", "drinks"}, true, 5, Station::Drinks},
        OptionCase{"TableRangeAndNames",
                   {"--tables", "2, 7-9,Bahçe,B-1"},
                   true,
                   5,
                   Station::All,
                   0,
                   {"2", "7", "8", "9", "Bahçe", "B-1"}},
        OptionCase{"UnknownStation", {"--station", "soup"}, false}, OptionCase{"ZeroLines", {"--lines", "0"}, false},
        OptionCase{"FractionalLines", {"--lines", "2.5"}, false}, OptionCase{"NegativeRate", {"--rate", "-1"}, false},
        OptionCase{"WordForRate", {"--rate", "fast"}, false}, OptionCase{"BackwardRange", {"--tables", "9-7"}, false},
        OptionCase{"TableNumberTooLong", {"--tables", "Terrace-Left"}, false}, OptionCase{"NoTable", {"--tables", " , "}, false},
        OptionCase{"WaiterCodeTooLong", {"--waiter", "GARSON1"}, false}, OptionCase{"StrayArgument", {"food"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
