// Reading connection strings and masking their passwords wherever the text goes (messages, logs,
// statements written to the activity log).

#include "data/db/ConnectionString.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace db;

// The whole value is masked as the parser reads it; a value standing in an SQL string literal ends
// where the literal does.
TEST(MaskPasswords, HidesTheWholeValueAsTheParserReadsIt)
{
    // Each case has a name for failure output, the input text and the expected masked text.
    struct Case {
        const char* name;
        QString text;
        QString masked;
    } cases[] = {
        {"apostrophe in a plain value", "Provider=SQLOLEDB;Password=eski'sifre;Persist Security Info=True",
         "Provider=SQLOLEDB;Password=***;Persist Security Info=True"},
        {"apostrophe in the last value", "UID=sa;Pwd=ab'cd12", "UID=sa;Pwd=***"},
        {"apostrophe earlier in the string", "User ID=o'brien;Password=eski'sifre;Data Source=S",
         "User ID=o'brien;Password=***;Data Source=S"},
        {"double-quoted", "Password=\"Gizli;1'2\";Data Source=S", "Password=***;Data Source=S"},
        {"braced", "PWD={p;a}}ss'};UID=sa", "PWD=***;UID=sa"},
        {"spaces and case", "pwd = gizli ; uid=sa", "pwd = ***; uid=sa"},
        {"empty", "Password=;Data Source=S", "Password=***;Data Source=S"},
        {"a message line", "Bağlantı koptu: Password=eski'sifre\nLogin failed for user 'sa'.",
         "Bağlantı koptu: Password=***\nLogin failed for user 'sa'."},
        {"in an SQL literal", "SELECT 'Provider=SQLOLEDB;Password=gizli' AS X", "SELECT 'Provider=SQLOLEDB;Password=***' AS X"},
        {"doubled apostrophe in an SQL literal", "UPDATE S SET CS='User ID=sa;Password=eski''sifre;Data Source=S'",
         "UPDATE S SET CS='User ID=sa;Password=***;Data Source=S'"},
        {"doubled apostrophe closing an SQL literal", "INSERT INTO S VALUES ('M','Pwd=ab''cd''')",
         "INSERT INTO S VALUES ('M','Pwd=***')"},
        {"two passwords", "Password=a'b;Initial Catalog=X;PWD={c;d}", "Password=***;Initial Catalog=X;PWD=***"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maskPasswords(c.text), c.masked) << c.name;
}

TEST(MaskPasswords, TheDisplayFormOfAParsedStringHidesEveryPassword)
{
    const ConnectionString parsed = ConnectionString::parse("Provider=SQLOLEDB;User ID=sa;Password=eski'sifre;PWD={a;b}");
    // Parsing keeps the raw value, apostrophe included; only the display form masks it.
    EXPECT_EQ(parsed.value("Password"), "eski'sifre");
    // Both password keys are masked, and the braces around the PWD value go with it.
    EXPECT_EQ(parsed.toDisplayString(), "Provider=SQLOLEDB;User ID=sa;Password=***;PWD=***");
}
