// Dates on the embedded file: whichever road writes a date (dataset post, bound parameter, literal,
// registered function), it is stored in one form, so that lookups by any other road find it and
// ranges hold; a file written with midnight date-times in the long form keeps working.

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db;

namespace {

// kMidnight and kEvening both fall on kDay, so every equality and range check below can be stated
// against that one day; kMidnight is the case where a date and a date-time are expected to end up
// as the same stored value.
const QDate kDay(2026, 12, 14);
const QDateTime kMidnight(kDay, QTime(0, 0));
const QDateTime kEvening(kDay, QTime(19, 30, 15));

// Each test gets a fresh database file from TestEnvironment, and no table exists until a test
// creates one, so the last test can build DOVIZISL itself with raw sqlite3 calls before the
// connection touches the file.
class StoredDates : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = env.path("company.sqlite");
        // Only the connection string is set here; the file is first used by whichever statement a
        // test runs first.
        connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(file));
    }

    void createRates()
    {
        // SQLite gives a column declared DATETIME numeric affinity, so text that does not look
        // like a number is kept as written; what is stored depends entirely on the text each
        // writing road supplies, which is why every road is checked.
        connection.execute("CREATE TABLE DOVIZISL (ID INTEGER PRIMARY KEY, TARIH DATETIME, KODU NVARCHAR(10), KUR3 FLOAT)");
    }

    // The road every dataset post takes: a field value written back by the dataset.
    void postThroughDataSet(const QVariant& date)
    {
        // The WHERE 1=0 open brings the table's columns but no rows, so the dataset starts empty
        // and the single append and post add exactly one row.
        DataSet rates;
        rates.setConnection(&connection);
        rates.setCommandText("SELECT * FROM DOVIZISL WHERE 1=0");
        rates.open();
        rates.append();
        rates.fieldByName("TARIH")->setValue(date);
        rates.fieldByName("KODU")->setValue("USD");
        rates.fieldByName("KUR3")->setValue(34.5);
        rates.post();
    }

    // Dispatches on the road name. A name matching no branch writes nothing, so such a case fails
    // later on storedText instead of here.
    void write(const QString& road, const QVariant& date)
    {
        if (road == "dataset") {
            postThroughDataSet(date);
        } else if (road == "parameter") {
            connection.execute("INSERT INTO DOVIZISL (TARIH, KODU, KUR3) VALUES (:D, 'USD', 34.5)", {{"D", date}});
        } else if (road == "date literal") {
            // The date literal road takes date.toDate(), which drops any time part; the cases only
            // send kDay through it.
            connection.execute("INSERT INTO DOVIZISL (TARIH, KODU, KUR3) VALUES (" + SQLDate(date.toDate(), false)
                               + ", 'USD', 34.5)");
        } else if (road == "date-time literal") {
            connection.execute("INSERT INTO DOVIZISL (TARIH, KODU, KUR3) VALUES (" + SQLDateTime(date.toDateTime(), false)
                               + ", 'USD', 34.5)");
        } else if (road == "GETDATE") {
            // The GETDATE road ignores the date argument; the value comes from the connection's
            // clock, which the second test expects to equal kEvening.
            connection.execute("INSERT INTO DOVIZISL (TARIH, KODU, KUR3) VALUES (GETDATE(), 'USD', 34.5)");
        }
    }

    QString storedText()
    {
        // The CAST shows the raw stored text rather than a converted value; value(0).value(0)
        // gives an empty string when the table is empty instead of failing.
        return connection.query("SELECT CAST(TARIH AS TEXT) FROM DOVIZISL").rows.value(0).value(0).toString();
    }

    // The rate lookup of the session: the date as a literal of the embedded dialect.
    int ratesOn(const QDate& day)
    {
        // An equality rather than a range: a row holding a time of day does not match (second
        // test), while the last test expects a long midnight still to match.
        return connection
            .query("SELECT KUR3 AS SONUC FROM DOVIZISL WHERE TARIH=" + SQLDate(day, false) + " AND KODU=" + QuotedSQL("USD"))
            .rows.size();
    }

    // The WHERE text is concatenated and params are bound separately; an empty result reads as 0.
    int count(const QString& where, const Params& params = {})
    {
        return connection.query("SELECT COUNT(*) FROM DOVIZISL WHERE " + where, params).rows.value(0).value(0).toInt();
    }

    // env is declared before connection, so it is constructed first and destroyed after the
    // connection that uses its file.
    TestEnvironment env;
    QString file;
    TNovartaDB connection;
};

}  // namespace

// Six road and value-type pairs, each starting from an emptied table, must leave the date-only
// text, and the row must then be found by every lookup road: bound date-time at midnight, bound
// date, date-time literal, and the half-open range of the day.
TEST_F(StoredDates, ADateIsStoredInOneFormWhicheverRoadWritesIt)
{
    const struct {
        const char* road;
        QVariant value;
    } cases[] = {
        {"dataset", kMidnight}, {"dataset", kDay},      {"parameter", kMidnight},
        {"parameter", kDay},    {"date literal", kDay}, {"date-time literal", kMidnight},
    };
    createRates();
    for (const auto& c : cases) {
        // The value's type name tells the two cases of the same road apart in failure output.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.road, c.value.typeName()).toStdString());
        connection.execute("DELETE FROM DOVIZISL");
        write(c.road, c.value);
        EXPECT_EQ(storedText(), "2026-12-14");
        EXPECT_EQ(ratesOn(kDay), 1) << "the rate lookup finds it";
        EXPECT_EQ(count("TARIH=:D", {{"D", kMidnight}}), 1);
        EXPECT_EQ(count("TARIH=:D", {{"D", kDay}}), 1);
        EXPECT_EQ(count("TARIH=" + SQLDateTime(kMidnight, false)), 1);
        // Nothing may sort before the day itself, so the stored form must not compare below the
        // date-only literal.
        EXPECT_EQ(count("TARIH<" + SQLDate(kDay, false)), 0);
        EXPECT_EQ(count("TARIH>=" + SQLDate(kDay, false) + " AND TARIH<" + SQLDate(kDay.addDays(1), false)), 1);
        EXPECT_EQ(count("TARIH<" + SQLDateTime(kEvening, false)), 1) << "midnight sorts before the evening";
    }
}

// Every road that writes kEvening must keep the time to the second; the day's range holds the row
// while the date-only equality lookup does not.
TEST_F(StoredDates, ADateTimeIsStoredInOneFormAndFallsInsideItsDay)
{
    const char* roads[] = {"dataset", "parameter", "date-time literal", "GETDATE"};
    createRates();
    for (const char* road : roads) {
        SCOPED_TRACE(road);
        connection.execute("DELETE FROM DOVIZISL");
        write(road, kEvening);  // the test clock's now as well
        EXPECT_EQ(storedText(), "2026-12-14 19:30:15");
        EXPECT_EQ(count("TARIH=:D", {{"D", kEvening}}), 1);
        EXPECT_EQ(count("TARIH=" + SQLDateTime(kEvening, false)), 1);
        // BETWEEN includes both ends, from kDay to the next day, so any time on kDay lies inside.
        EXPECT_EQ(count("TARIH BETWEEN " + SQLDate(kDay, false) + " AND " + SQLDate(kDay.addDays(1), false)), 1);
        EXPECT_EQ(ratesOn(kDay), 0) << "a time of the day is not the day itself";
    }
}

// Two rows posted through the dataset are read back in ID order: the date-only stored form must
// come back as a QDateTime at midnight, equal to kMidnight, and the evening keeps its time.
TEST_F(StoredDates, ADatasetReadsBackWhatItWrote)
{
    createRates();
    postThroughDataSet(kMidnight);
    postThroughDataSet(kEvening);
    DataSet rates;
    rates.setConnection(&connection);
    rates.setCommandText("SELECT TARIH FROM DOVIZISL ORDER BY ID");
    rates.open();
    EXPECT_EQ(rates.fieldByName("TARIH")->asDateTime(), kMidnight);
    rates.next();
    EXPECT_EQ(rates.fieldByName("TARIH")->asDateTime(), kEvening);
}

TEST_F(StoredDates, AFileWrittenWithLongMidnightsKeepsWorking)
{
    // Written before: midnights with their time, as dataset posts stored them.
    sqlite3* old = nullptr;
    // The raw sqlite3 handle writes the file before the connection has opened it, so these rows
    // bypass every writing road under test; the PTARIH row also carries milliseconds.
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &old), SQLITE_OK);
    sqlite3_exec(old,
                 "CREATE TABLE DOVIZISL (ID INTEGER PRIMARY KEY, TARIH DATETIME, KODU NVARCHAR(10), KUR3 FLOAT);"
                 "CREATE TABLE PTARIH (TARIH DATETIME);"
                 "INSERT INTO DOVIZISL (TARIH, KODU, KUR3) VALUES ('2026-12-14 00:00:00', 'USD', 34.5),"
                 " ('2026-12-14 19:30:15', 'USD', 35);"
                 "INSERT INTO PTARIH VALUES ('2026-12-14 00:00:00.000')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(old);

    // The long midnight row must still answer the date-literal equality lookup, which a row with a
    // real time of day does not.
    EXPECT_EQ(ratesOn(kDay), 1);
    // The expected text is QVariant's ISO form with milliseconds for a QDateTime, so the
    // connection returns the PTARIH value as a date-time at midnight rather than as its raw text.
    EXPECT_EQ(connection.query("SELECT TARIH FROM PTARIH").rows.value(0).value(0).toString(), "2026-12-14T00:00:00.000");
    EXPECT_EQ(count("TARIH=" + SQLDateTime(kEvening, false)), 1) << "other times stay as they were";

    // A long midnight that arrives later (an older program on the same file) still reads as the day.
    connection.execute("INSERT INTO PTARIH VALUES ('2026-12-15 00:00:00')");
    DataSet dates;
    dates.setConnection(&connection);
    dates.setCommandText("SELECT TARIH FROM PTARIH ORDER BY TARIH");
    dates.open();
    // ORDER BY TARIH puts the later day last, and last() moves to it.
    dates.last();
    EXPECT_EQ(dates.fieldByName("TARIH")->asDateTime(), QDateTime(kDay.addDays(1), QTime(0, 0)));
}
