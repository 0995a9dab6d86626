// The table definitions and their DDL: golden SQL Server texts, and every module created for real
// on an SQLite file and read back through the catalogue.

#include "data/schema/SchemaDdl.h"
#include "data/schema/TableModules.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace schema;
using db::FieldKind;

namespace {

// Converts to std::string so that EXPECT_EQ compares and prints plain text; every SQL and name
// comparison below goes through it, and an empty result is written as "".
std::string str(const QString& text)
{
    return text.toStdString();
}

// ---------------------------------------------------------------------------------------------
// SQLite file with just enough of the C API for the checks

class SqliteFile {
public:
    // Builds the file path from m_dir, which is declared before m_db and so exists before this
    // body runs. If the open fails, it is recorded as a test failure and construction still
    // finishes.
    SqliteFile()
    {
        const QByteArray path = m_dir.filePath(QStringLiteral("schema.sqlite")).toUtf8();
        if (sqlite3_open(path.constData(), &m_db) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.constData();
        // Every file made by this class starts empty inside its own temporary directory, so each
        // test that builds one sees only the tables it creates.
        exec(QStringLiteral("PRAGMA synchronous=OFF"));  // a scratch file: durability only costs time
    }
    // sqlite3_close runs in the destructor body, before the m_dir member is destroyed, so the
    // connection closes before the temporary directory and its file are removed.
    ~SqliteFile() { sqlite3_close(m_db); }
    // Copies are refused because two copies would both close the same connection handle in their
    // destructors.
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Runs every statement of the text; the error message, empty on success.
    QString exec(const QString& sql)
    {
        char* error = nullptr;
        // sqlite3_exec runs the statements of the text in order and stops at the first error.
        // Callers compare the result with "" so that any message appears in the failure output.
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK)
            return {};
        // The message buffer belongs to SQLite, so it is copied into a QString before sqlite3_free
        // releases it.
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        return message;
    }

    // Only prepares the statement and never steps it, so a statement that names a missing table or
    // column reports its error while the database stays unchanged. Inserts checked this way add no
    // rows.
    QString compileError(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr);
        // On a failed prepare the statement handle is null, and sqlite3_finalize accepts null, so
        // finalizing on both paths needs no branch.
        sqlite3_finalize(stmt);
        return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db));
    }

    // Rows of a query, each value as text (NULL as a null QString).
    QVector<QStringList> rows(const QString& sql)
    {
        QVector<QStringList> result;
        sqlite3_stmt* stmt = nullptr;
        // A query that does not compile is recorded as a test failure, with the SQL attached, and
        // yields an empty result instead of aborting the caller.
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(m_db) << " in " << str(sql);
            return result;
        }
        // Stepping stops at the first result other than SQLITE_ROW, so a runtime error ends the
        // list quietly; only prepare errors are reported.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // sqlite3_column_text gives null for SQL NULL, which becomes a null QString. Tests
                // can therefore tell a missing value from an empty one, as the identity test does
                // with ids.contains(QString()).
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                row << (text ? QString::fromUtf8(text) : QString());
            }
            result << row;
        }
        sqlite3_finalize(stmt);
        return result;
    }

    QStringList column(const QString& sql)
    {
        QStringList values;
        // Keeps the first value of each row; row.value(0) gives an empty QString for a row with no
        // columns instead of reading past the end.
        for (const QStringList& row : rows(sql))
            values << row.value(0);
        return values;
    }

    // Collation name and autoincrement flag of one column, as the SQLite catalogue reports them,
    // used to check NOCASE and the key's AUTOINCREMENT.
    struct ColumnMeta {
        QString collation;
        bool autoIncrement = false;
    };
    ColumnMeta meta(const QString& table, const QString& column)
    {
        const char* collation = nullptr;
        int autoIncrement = 0;
        // The database name is passed as null, so SQLite searches every attached database for the
        // table. On failure the lookup is recorded with table.column, and the null collation reads
        // back as an empty string.
        const int rc = sqlite3_table_column_metadata(m_db, nullptr, table.toUtf8().constData(), column.toUtf8().constData(),
                                                     nullptr, &collation, nullptr, nullptr, &autoIncrement);
        EXPECT_EQ(rc, SQLITE_OK) << str(table) << "." << str(column);
        return {QString::fromUtf8(collation), autoIncrement != 0};
    }

private:
    QTemporaryDir m_dir;
    sqlite3* m_db = nullptr;
};

// The declared types the SQLite engine maps back to field kinds. Kept apart from the generator on
// purpose: the test reads the catalogue the way the engine does.
struct Declared {
    // Unknown means the declared word did not fit the pattern or is not in the table of names
    // below.
    FieldKind kind = FieldKind::Unknown;
    // Stays 0 for every kind that is not a text kind, so only lengths of text columns are
    // compared.
    int size = 0;
};

Declared fromDeclaredType(const QString& declared)
{
    // Only these words are recognised; INTEGER and INT both read as Integer, and any other word
    // reads as Unknown, which then differs from the expected kind.
    static const QHash<QString, FieldKind> kinds{
        {"BIT", FieldKind::Boolean},     {"NVARCHAR", FieldKind::WideString},   {"VARCHAR", FieldKind::String},
        {"INTEGER", FieldKind::Integer}, {"INT", FieldKind::Integer},           {"SMALLINT", FieldKind::SmallInt},
        {"BIGINT", FieldKind::LargeInt}, {"FLOAT", FieldKind::Float},           {"MONEY", FieldKind::Currency},
        {"DECIMAL", FieldKind::BCD},     {"DATETIME", FieldKind::DateTime},     {"DATE", FieldKind::Date},
        {"TIME", FieldKind::Time},       {"UNIQUEIDENTIFIER", FieldKind::Guid}, {"NTEXT", FieldKind::WideMemo},
        {"BLOB", FieldKind::Blob},
    };
    // The pattern is one word with an optional parenthesised part whose first number is captured.
    // "NVARCHAR(15)" gives NVARCHAR and 15, "DECIMAL(18,2)" gives DECIMAL and 18, and a two-word
    // type such as "DOUBLE PRECISION" does not match and reads as Unknown with size 0.
    static const QRegularExpression pattern(QStringLiteral("^(\\w+)\\s*(?:\\((\\d+)[^)]*\\))?$"));
    const QRegularExpressionMatch match = pattern.match(declared.trimmed().toUpper());
    if (!match.hasMatch())
        return {};
    const FieldKind kind = kinds.value(match.captured(1), FieldKind::Unknown);
    // The captured number counts only for text kinds. A text type written without a length has an
    // empty capture, and toInt turns that into 0.
    return {kind, db::isTextKind(kind) ? match.captured(2).toInt() : 0};
}

// What a definition's column reads back as on SQLite: kinds SQLite stores alike come back as one.
Declared expectedOnSqlite(const ColumnDef& column)
{
    // Folds kinds that the generator writes with a shared SQLite type into the kind that
    // fromDeclaredType reads back. Word and AutoInc both come back as Integer, Memo as WideMemo
    // and FMTBCD as BCD, each with size 0.
    switch (column.kind) {
    case FieldKind::Memo: return {FieldKind::WideMemo, 0};
    case FieldKind::Word: return {FieldKind::Integer, 0};
    case FieldKind::FMTBCD: return {FieldKind::BCD, 0};
    case FieldKind::AutoInc: return {FieldKind::Integer, 0};  // the key's identity shows as AUTOINCREMENT
    default: return {column.kind, db::isTextKind(column.kind) ? column.size : 0};
    }
}

bool isCollatedText(FieldKind kind)
{
    // These are the columns that must carry COLLATE NOCASE: text kinds and both memo kinds.
    return db::isTextKind(kind) || kind == FieldKind::Memo || kind == FieldKind::WideMemo;
}

// Compares the catalogue of a created table with its definition.
void expectCatalogueMatches(SqliteFile& file, const TableDef& table, const QString& catalogueName = {})
{
    // Each failure message carries the table name, and the column name below, so a failure inside
    // the loop names its column.
    SCOPED_TRACE(str(table.name));
    const QString name = catalogueName.isEmpty() ? table.name : catalogueName;
    const QVector<QStringList> info = file.rows(QStringLiteral("pragma table_info([%1])").arg(name));
    // A column count mismatch stops this helper before the loop indexes info by the definition's
    // size.
    ASSERT_EQ(info.size(), table.columns.size());
    for (int i = 0; i < info.size(); ++i) {
        const ColumnDef& column = table.columns[i];
        // Position 0 is taken as the key, so every definition checked here must list its key
        // first.
        const bool isKey = i == 0;
        SCOPED_TRACE(str(column.name));
        // pragma table_info: cid, name, type, notnull, dflt_value, pk
        EXPECT_EQ(str(info[i][1]), str(column.name));
        const Declared declared = fromDeclaredType(info[i][2]);
        const Declared expected = expectedOnSqlite(column);
        EXPECT_EQ(declared.kind, expected.kind) << "declared " << str(info[i][2]);
        EXPECT_EQ(declared.size, expected.size) << "declared " << str(info[i][2]);
        // The pk column reads "1" only for the key, so any other column that the catalogue marks
        // as key fails here.
        EXPECT_EQ(info[i][5] == QLatin1String("1"), isKey);
        const SqliteFile::ColumnMeta meta = file.meta(name, column.name);
        // Only an AutoInc key reports AUTOINCREMENT. An AutoInc column beside the key is a plain
        // INTEGER numbered by a trigger, as GarsonGolden shows, so its flag must be false.
        EXPECT_EQ(meta.autoIncrement, isKey && column.kind == FieldKind::AutoInc);
        // Collation is checked only for text and memo columns; other columns may report any
        // collation.
        if (isCollatedText(column.kind)) {
            EXPECT_EQ(str(meta.collation), "NOCASE");
        }
        // SQLite lets a primary key that is not an integer hold NULL unless NOT NULL is declared,
        // so every key except the AutoInc one must show notnull = 1.
        if (isKey && column.kind != FieldKind::AutoInc) {
            EXPECT_EQ(str(info[i][3]), "1") << "key must refuse NULL";
        }
    }
}

QVector<TableDef> allTables()
{
    QVector<TableDef> tables;
    // Tables are collected in module order without removing repeats, so a table shared by several
    // modules appears once for each of them.
    for (const TableModule* module : allTableModules())
        tables << module->tables;
    return tables;
}

QStringList tableNames(const TableModule& module)
{
    QStringList names;
    // Keeps definition order, so the Modules test pins both the names and their order.
    for (const TableDef& table : module.tables)
        names << table.name;
    return names;
}

// One column of every kind, the key first.
TableDef everyKindTable()
{
    // The AutoInc key comes first, as expectCatalogueMatches requires.
    TableDef table{QStringLiteral("EVERYKIND"), {{QStringLiteral("EVERYKINDID"), FieldKind::AutoInc}}};
    // Sizes are given only to the text kinds and Guid, matching the size rule that
    // EveryTableCanBeCreatedOnTheServer checks. C_IDENTITY is a second AutoInc beside the key,
    // which exercises the trigger path.
    const QVector<ColumnDef> columns{
        {"C_STRING", FieldKind::String, 20}, {"C_WIDESTRING", FieldKind::WideString, 40}, {"C_SMALLINT", FieldKind::SmallInt},
        {"C_WORD", FieldKind::Word},         {"C_INTEGER", FieldKind::Integer},           {"C_LARGEINT", FieldKind::LargeInt},
        {"C_FLOAT", FieldKind::Float},       {"C_CURRENCY", FieldKind::Currency},         {"C_BCD", FieldKind::BCD},
        {"C_FMTBCD", FieldKind::FMTBCD},     {"C_BOOLEAN", FieldKind::Boolean},           {"C_DATE", FieldKind::Date},
        {"C_TIME", FieldKind::Time},         {"C_DATETIME", FieldKind::DateTime},         {"C_GUID", FieldKind::Guid, 38},
        {"C_MEMO", FieldKind::Memo},         {"C_WIDEMEMO", FieldKind::WideMemo},         {"C_BLOB", FieldKind::Blob},
        {"C_IDENTITY", FieldKind::AutoInc},
    };
    table.columns << columns;
    return table;
}

}  // namespace

// Cases print as their names in failure messages.
template <typename Case>
requires requires(const Case& c)
{
    // The constraint admits only types whose name converts to std::string, so this PrintTo applies
    // to the case structs below and not to every type gtest prints.
    std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// ---------------------------------------------------------------------------------------------
// SQL Server: key column text of the table creation

struct KeyCase {
    const char* name;
    // Only the key column is passed to sqlServerKeyColumnText; the rest of a table plays no part
    // in this text.
    ColumnDef key;
    const char* expected;  // empty: the table is not created
};

class SqlServerKeyColumn : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SqlServerKeyColumn, GivesTheCreationTail)
{
    // The text is the end of a CREATE TABLE: the key column, the closing parenthesis and ON
    // [PRIMARY]. An empty text means no table is created.
    EXPECT_EQ(str(sqlServerKeyColumnText(GetParam().key)), GetParam().expected);
}

// The lambda names each test after its case, so case names must be valid test identifiers. String
// keys come out as NVARCHAR, Date as DATETIME, and a Guid key gets a newid() default; Boolean,
// Float, Time, LargeInt, WideMemo and Blob keys give no text.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SqlServerKeyColumn,
    ::testing::Values(
        KeyCase{"Guid", {"UUID", FieldKind::Guid, 38}, "UUID [uniqueidentifier] NOT NULL DEFAULT (newid())) ON [PRIMARY] "},
        KeyCase{"Integer", {"FISCOUNTER", FieldKind::Integer}, "FISCOUNTER INT NOT NULL ) ON [PRIMARY] "},
        KeyCase{"SmallInt", {"H", FieldKind::SmallInt}, "H SMALLINT NOT NULL ) ON [PRIMARY] "},
        KeyCase{"AutoInc", {"ID", FieldKind::AutoInc}, "ID INT IDENTITY(1,1) NOT NULL ) ON [PRIMARY] "},
        KeyCase{"DateTime", {"TARIH", FieldKind::DateTime}, "TARIH DATETIME NOT NULL ) ON [PRIMARY] "},
        KeyCase{"Date", {"GUN", FieldKind::Date}, "GUN DATETIME NOT NULL ) ON [PRIMARY] "},
        KeyCase{"WideString", {"TABLENAME", FieldKind::WideString, 50}, "TABLENAME NVARCHAR(50) NOT NULL ) ON [PRIMARY] "},
        KeyCase{"StringIsNationalOnTheServer", {"KODU", FieldKind::String, 15}, "KODU NVARCHAR(15) NOT NULL ) ON [PRIMARY] "},
        KeyCase{"BooleanCreatesNothing", {"AKTIF", FieldKind::Boolean}, ""},
        KeyCase{"FloatCreatesNothing", {"ORAN", FieldKind::Float}, ""},
        KeyCase{"TimeCreatesNothing", {"SAAT", FieldKind::Time}, ""},
        KeyCase{"LargeIntCreatesNothing", {"NO", FieldKind::LargeInt}, ""},
        KeyCase{"MemoCreatesNothing", {"NOT", FieldKind::WideMemo}, ""},
        KeyCase{"BlobCreatesNothing", {"DATA", FieldKind::Blob}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlServerCreate, TableWithUnsupportedKeyGetsNoStatements)
{
    // The first column, a Boolean, is the key, and a Boolean key creates nothing, so the other
    // column does not matter.
    const TableDef table{QStringLiteral("BAYRAK"), {{"AKTIF", FieldKind::Boolean}, {"ADI", FieldKind::WideString, 10}}};
    // Both the bare creation text and the whole script come back empty, so nothing at all is sent
    // for such a table.
    EXPECT_TRUE(sqlServerCreateTableText(table).isEmpty());
    EXPECT_TRUE(sqlServerCreateScript(table).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// SQL Server and desktop: column types of the column repair

struct AlterCase {
    const char* name;
    FieldKind kind;
    int size;
    const char* sqlServer;
    const char* desktop;
    // Expected value of the flag that alterTableColumnType writes; false means the kind has no
    // column text in either dialect.
    bool known;
};

class AlterTableType : public ::testing::TestWithParam<AlterCase> {};

TEST_P(AlterTableType, InBothDialects)
{
    const AlterCase& c = GetParam();
    // The flag is first set to the opposite of the expected value, so the test proves the function
    // writes it on each path instead of leaving it unchanged.
    bool known = !c.known;
    // The fourth argument selects the dialect: true gives the server texts and false the desktop
    // texts in the table of cases.
    EXPECT_EQ(str(alterTableColumnType(c.kind, c.size, true, known)), c.sqlServer);
    EXPECT_EQ(known, c.known);
    known = !c.known;
    EXPECT_EQ(str(alterTableColumnType(c.kind, c.size, false, known)), c.desktop);
    EXPECT_EQ(known, c.known);
}

// The AutoInc server text carries its own leading and trailing blanks and NOT NULL, while the
// desktop text uses COUNTER. Currency maps to FLOAT and both BCD kinds to DECIMAL(18,2), and
// LargeInt and Unknown give empty text with the flag false.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AlterTableType,
    ::testing::Values(AlterCase{"Guid", FieldKind::Guid, 38, "uniqueidentifier", "uniqueidentifier", true},
                      AlterCase{"String", FieldKind::String, 15, "NVarChar (15)", "Text (15)", true},
                      AlterCase{"WideString", FieldKind::WideString, 200, "NVarChar (200)", "Text (200)", true},
                      AlterCase{"Memo", FieldKind::Memo, 0, "NText", "Text", true},
                      AlterCase{"WideMemo", FieldKind::WideMemo, 0, "NText", "Text", true},
                      AlterCase{"Blob", FieldKind::Blob, 0, "IMAGE", "Text", true},
                      AlterCase{"AutoInc", FieldKind::AutoInc, 0, " INT IDENTITY(1,1) NOT NULL ", "COUNTER", true},
                      AlterCase{"Integer", FieldKind::Integer, 0, "INTEGER", "INTEGER", true},
                      AlterCase{"Word", FieldKind::Word, 0, "INTEGER", "INTEGER", true},
                      AlterCase{"SmallInt", FieldKind::SmallInt, 0, "SMALLINT", "SMALLINT", true},
                      AlterCase{"Float", FieldKind::Float, 0, "FLOAT", "FLOAT", true},
                      AlterCase{"Currency", FieldKind::Currency, 0, "FLOAT", "FLOAT", true},
                      AlterCase{"DateTime", FieldKind::DateTime, 0, "DATETIME", "DATETIME", true},
                      AlterCase{"Date", FieldKind::Date, 0, "DATETIME", "DATETIME", true},
                      AlterCase{"Time", FieldKind::Time, 0, "DATETIME", "DATETIME", true},
                      AlterCase{"Boolean", FieldKind::Boolean, 0, "BIT", "BIT", true},
                      AlterCase{"FMTBCD", FieldKind::FMTBCD, 0, "DECIMAL(18,2)", "DECIMAL(18,2)", true},
                      AlterCase{"BCD", FieldKind::BCD, 0, "DECIMAL(18,2)", "DECIMAL(18,2)", true},
                      AlterCase{"LargeIntIsNotHandled", FieldKind::LargeInt, 0, "", "", false},
                      AlterCase{"UnknownIsNotHandled", FieldKind::Unknown, 0, "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlServerAddColumn, KeepsTheTwoBlanksAndSkipsUnhandledKinds)
{
    // The statement has two blanks after ADD. The identity type text starts with its own blank, so
    // two blanks also follow [ID], while the NVarChar column below has only one.
    EXPECT_EQ(str(sqlServerAddColumnText("GARSON", {"ID", FieldKind::AutoInc})),
              "ALTER TABLE [GARSON] ADD  [ID]  INT IDENTITY(1,1) NOT NULL ");
    EXPECT_EQ(str(sqlServerAddColumnText("FSSTRARV", {"INDID", FieldKind::WideString, 200})),
              "ALTER TABLE [FSSTRARV] ADD  [INDID] NVarChar (200)");
    // An empty text tells the caller there is no statement to send for that column.
    EXPECT_TRUE(sqlServerAddColumnText("T", {"BUYUK", FieldKind::LargeInt}).isEmpty());
}

// Golden script of a table with a text key and an identity column that is not the key.
TEST(SqlServerCreate, GarsonScript)
{
    // The expected script is a guarded creation holding only the key, then a guarded statement
    // adding the primary key and the unique constraints, then one ALTER TABLE ADD for each other
    // column in definition order, including the identity column ID.
    const QStringList expected{
        "if not exists (select * from sysobjects where id = object_id(N'[dbo].[GARSON]') and OBJECTPROPERTY(id, "
        "N'IsUserTable') = 1) CREATE TABLE [dbo].[GARSON] ( GKODU NVARCHAR(15) NOT NULL ) ON [PRIMARY] ",
        "IF  NOT EXISTS (SELECT * FROM sys.indexes WHERE object_id = OBJECT_ID(N'GARSON') AND name = N'PK_GARSON')   "
        "ALTER TABLE [dbo].[GARSON] WITH NOCHECK ADD CONSTRAINT [PK_GARSON] PRIMARY KEY  CLUSTERED \t( [GKODU] )  ON "
        "[PRIMARY] ,\tCONSTRAINT [IX_GARSON] UNIQUE  NONCLUSTERED \t(\t\t[GKODU] \t)  ON [PRIMARY] ",
        "ALTER TABLE [GARSON] ADD  [GADI] NVarChar (25)",
        "ALTER TABLE [GARSON] ADD  [GSIFRE] NVarChar (50)",
        "ALTER TABLE [GARSON] ADD  [DEPKODU] NVarChar (200)",
        "ALTER TABLE [GARSON] ADD  [ID]  INT IDENTITY(1,1) NOT NULL ",
        "ALTER TABLE [GARSON] ADD  [GYETKI] NVarChar (50)",
        "ALTER TABLE [GARSON] ADD  [GGRUPID] INTEGER",
        "ALTER TABLE [GARSON] ADD  [ELPOS] BIT",
        "ALTER TABLE [GARSON] ADD  [POS] BIT",
        "ALTER TABLE [GARSON] ADD  [SIGNALID] NVarChar (50)",
    };
    const QStringList script = sqlServerCreateScript(*findTable("GARSON"));
    // The count is asserted first so that the loop can compare statement by statement and name the
    // index of the first difference.
    ASSERT_EQ(script.size(), expected.size());
    for (int i = 0; i < script.size(); ++i)
        EXPECT_EQ(str(script[i]), str(expected[i])) << "statement " << i;
}

// ---------------------------------------------------------------------------------------------
// Fixed texts the session issues

struct SessionCase {
    const char* name;
    // Holds a function rather than a value, so each SessionTable is built inside the test body
    // when it runs.
    SessionTable (*table)();
    const char* tableName;
    const char* key;
    const char* columnText;
};

class SessionTables : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionTables, KeepTheirColumnTexts)
{
    // Table name, key column and column text are compared byte for byte, including tabs, "\n\r"
    // pairs and runs of blanks.
    const SessionTable t = GetParam().table();
    EXPECT_EQ(str(t.table), GetParam().tableName);
    EXPECT_EQ(str(t.keyColumn), GetParam().key);
    EXPECT_EQ(str(t.columnText), GetParam().columnText);
}

// Whitespace inside these texts differs from case to case and is part of what is checked, so a
// change to the layout of any of them fails here.
INSTANTIATE_TEST_SUITE_P(
    Texts, SessionTables,
    ::testing::Values(
        SessionCase{"ERISIM", &erisimTable, "ERISIM", "ERISIMID",
                    " \t[ERISIMID] [int] IDENTITY (1, 1) NOT NULL ,  \t[USERID] [int] NULL ,  \t[SUBEID] [int] NULL ,  "
                    "\t[TARIH] [datetime] NULL ,  \t[SAAT] [datetime] NULL ,  \t[STATU] [nvarchar] (1) NULL   ) ON [PRIMARY] "},
        SessionCase{"OTEL", &otelTable, "OTEL", "OTEL",
                    "\t[OTEL] [nvarchar] (50) NOT NULL ,\n\r\t[ODASAYI] [int] NULL ,\n\r\t[KISISAYI] [int] NULL ,\n\r"
                    "\t[UNVAN] [nvarchar] (250) NULL ,\n\r\t[ADRES] [nvarchar] (250) NULL ,\n\r\t[VD] [nvarchar] (30) NULL ,\n\r"
                    "\t[VDNO] [nvarchar] (15) NULL ,\n\r\t[YETKILI] [nvarchar] (20) NULL ,\n\r\t[TEL] [nvarchar] (20) NULL ,\n\r"
                    "\t[FAX] [nvarchar] (50) NULL ,\n\r\t[CEP] [nvarchar] (20) NULL ,\n\r\t[OTELADI] [nvarchar] (50) NULL\n\r"
                    ") ON [PRIMARY] \n\r"},
        SessionCase{"TDMENU", &tdMenuTable, "TDMENU", "MENUID",
                    "[MENUID] [int] IDENTITY (1, 1) NOT NULL ,[FORMADI] [nvarchar] (50)  NULL ,      [CAPTION] [nvarchar] "
                    "(200)  NULL ,       [USTMENU]  [int] NULL ,       [TUR]  [nvarchar] (15)  NULL ,         [KOMUT]  "
                    "[nvarchar] (200)  NULL         ) ON [PRIMARY]"},
        SessionCase{"TDCONNSTR", &tdConnStrTable, "TDCONNSTR", "TDCONNSTRID",
                    "\t[TDCONNSTRID] [int] IDENTITY (1, 1) NOT NULL ,\t[DEFAULTSTR] [nvarchar] (250) NULL ,          "
                    "\t[CONNSTR] [nvarchar] (250) NULL ,             \t[ADI] [nvarchar] (50) NULL ,                  "
                    "\t[DBNAME] [nvarchar] (50) NULL                 ) ON [PRIMARY]"}),
    [](const auto& info) { return std::string(info.param.name); });

// ERISIM is both a session table and a module table: the two descriptions must name the same columns.
TEST(SessionTablesAgree, ErisimTextNamesTheDefinitionsColumns)
{
    // Matches a bracketed word followed by blanks and another opening bracket, which is a column
    // name before its bracketed type. "[USERID] [int]" yields USERID, while "[int] IDENTITY",
    // "[nvarchar] (1)" and "[PRIMARY]" do not match.
    static const QRegularExpression bracketedName(QStringLiteral("\\[(\\w+)\\]\\s+\\["));
    QStringList fromText;
    for (const QRegularExpressionMatch& m : bracketedName.globalMatch(erisimTable().columnText))
        fromText << m.captured(1);
    QStringList fromDefinition;
    for (const ColumnDef& column : findTable("ERISIM")->columns)
        fromDefinition << column.name;
    // The names must agree in order as well as in number, since both lists keep their order of
    // appearance.
    EXPECT_EQ(fromText, fromDefinition);
}

TEST(CounterProcedure, DeclaresItsParametersAndBalancesItsBlocks)
{
    const QString body = spreadId2ProcedureBody();
    EXPECT_TRUE(
        body.startsWith(QStringLiteral("@TNAME nvarchar(255),\r\n@FIELDNAME nvarchar(50) = '',\r\n@NEWID int OUTPUT\r\nAS")));
    // Word boundaries keep longer words that contain BEGIN or END out of the count. Equal counts
    // show the blocks balance in number but not that they nest correctly.
    static const QRegularExpression begin(QStringLiteral("\\bBEGIN\\b")), end(QStringLiteral("\\bEND\\b"));
    EXPECT_EQ(body.count(begin), body.count(end));
    // Non-breaking spaces would be rewritten by the procedure creator; the text must not rely on that.
    EXPECT_FALSE(body.contains(QChar(0x00A0)));
}

// ---------------------------------------------------------------------------------------------
// The definitions themselves

TEST(Modules, ListTheirTables)
{
    // Each list is compared whole and in order, so adding, removing or moving a table in a module
    // means updating it here.
    EXPECT_EQ(tableNames(TFDMSTDTABLO()),
              QString("SAYACLAR, CONFIG, SUBELER, USER, USERD, DOVIZ, DOVIZISL, DOVIZBOZISL, LOG, PTARIH, OTEL, SBIRIM, "
                      "TAKVIM, DEPO, FORMLAR, MESAJ, TBL_NOTLAR, REHBER, ERISIM, GENELBILGI, ISTAKIP, ISTAKIPDEPARTMAN, "
                      "RT_REPORTS, FORMDETAY, SUBEFIRMALAR")
                  .split(", "));
    // DEPO appears here and in the standard module, which is why the shared-table test and
    // fullSchema must handle the same table more than once.
    EXPECT_EQ(tableNames(TFDMPOSTABLO()),
              QString("FISARSIV, FSSTRARV, MASALAR, ADSIADE, GARSON, VORSA_CARI, CARIISL, ADSONODEME, POSDEPARTMANPUAN, "
                      "GARSONPRIM, KLAVUZ, POSPARAPUAN, SIPARAMALOG, SIPDAGITIM, GARSONGRUP, GARSONGRUPYETKI, OZELLIK, "
                      "DEPO, HHOUR, PLAN, KONTURTAKIP, UFIYAT, XRAP, ADSSATIR_BARKOD, INDTANIM, ADISYONODEME, "
                      "ADISYONODEMETURU, YEMEKSEPETI_Products, YEMEKSEPETI_Options, YEMEKSEPETI_Orders, "
                      "YEMEKSEPETI_OrderProducts, YEMEKSEPETI_OrderProductOptions, ADSODEME, MUSTERI, STOK, STOKGRUP, "
                      "DEVIVIZOZ_ASSETS, GARSONMSG")
                  .split(", "));
    // SAYACLAR and RT_REPORTS also appear in the standard module.
    EXPECT_EQ(tableNames(TFDMSETUPTABLO()),
              QString("SAYACLAR, OPTIONS, CITIES, EFATURA_FIRMA, LANGCODE, LANGDICT, LANGSENT, LANGSENTD, REPORTS, RT_REPORTS, "
                      "RT_USERRIGHTS, "
                      "SIRKETLER, SIRKETLER_YETKI, TRANSACTION_LOG, TRANSACTION_SQLS, KDVMUAFTANIM, FATURA_TEVORAN, "
                      "LOCATIONS, DESIGNES")
                  .split(", "));
}

TEST(Modules, TableShownInSeveralModulesIsDefinedAlike)
{
    QHash<QString, const TableDef*> seen;
    for (const TableModule* module : allTableModules()) {
        for (const TableDef& table : module->tables) {
            // Names are upper-cased, so spellings that differ only in case count as one table. The
            // first definition met becomes the reference for every later one.
            const TableDef* first = seen.value(table.name.toUpper());
            if (!first) {
                seen.insert(table.name.toUpper(), &table);
                continue;
            }
            SCOPED_TRACE(str(module->name + " " + table.name));
            // Later copies must match the first in column count and, column by column, in name,
            // kind and size.
            ASSERT_EQ(first->columns.size(), table.columns.size());
            for (int i = 0; i < table.columns.size(); ++i) {
                EXPECT_EQ(str(first->columns[i].name), str(table.columns[i].name));
                EXPECT_EQ(first->columns[i].kind, table.columns[i].kind);
                EXPECT_EQ(first->columns[i].size, table.columns[i].size);
            }
        }
    }
}

TEST(Modules, FindTableIgnoresCaseAndAnswersNullWhenAbsent)
{
    // Lookup ignores case, while the returned definition keeps its own spelling, as the next line
    // shows.
    ASSERT_NE(findTable("garsonmsg"), nullptr);
    EXPECT_EQ(str(findTable("garsonmsg")->name), "GARSONMSG");
    // findTable must return the same object that the module's own find returns, not an equal copy.
    EXPECT_EQ(findTable("RT_Reports"), TFDMSTDTABLO().find("RT_REPORTS"));
    EXPECT_EQ(findTable("LANGCODE"), TFDMSETUPTABLO().find("langcode"));
    EXPECT_EQ(findTable("NOSUCHTABLE"), nullptr);
    // TableDef::column also ignores case and gives null for an unknown column.
    EXPECT_EQ(str(findTable("STOK")->column("ek5")->name), "EK5");
    EXPECT_EQ(findTable("STOK")->column("NOSUCHCOLUMN"), nullptr);
}

// Faults a definition can carry that no generator would notice: such a table would silently not be
// created, a column silently not added, or the server would refuse the table.
TEST(Modules, EveryTableCanBeCreatedOnTheServer)
{
    // Every definition must provide a key, a key kind that creates a table, unique column names
    // ignoring case, and columns the repair path can add. Without these checks, a definition could
    // create no table or drop a column with no other error.
    for (const TableDef& table : allTables()) {
        SCOPED_TRACE(str(table.name));
        ASSERT_FALSE(table.columns.isEmpty());
        EXPECT_FALSE(sqlServerCreateTableText(table).isEmpty()) << "key kind creates no table";
        QSet<QString> names;
        int identities = 0;
        for (const ColumnDef& column : table.columns) {
            SCOPED_TRACE(str(column.name));
            EXPECT_FALSE(names.contains(column.name.toUpper())) << "duplicate column";
            names.insert(column.name.toUpper());
            // This catches kinds such as LargeInt, for which sqlServerAddColumnText returns empty
            // text, so the column would never reach an existing server table.
            EXPECT_FALSE(sqlServerAddColumnText(table.name, column).isEmpty()) << "column repair cannot add it";
            // Text kinds need a positive length and other kinds must leave size at 0; Guid is
            // exempt because its definitions carry a size.
            if (db::isTextKind(column.kind)) {
                EXPECT_GT(column.size, 0);
            } else if (column.kind != FieldKind::Guid) {
                EXPECT_EQ(column.size, 0);
            }
            // The bool converts to 0 or 1, so this counts the AutoInc columns of the table.
            identities += column.kind == FieldKind::AutoInc;
        }
        EXPECT_LE(identities, 1) << "a table has at most one identity column";
    }
}

// The ticket table is created on the server with its key alone; the point of sale owns the rest.
TEST(Fisarsiv, CreatedOnTheServerWithItsTicketCounterKeyOnly)
{
    const TableDef& fisarsiv = *findTable("FISARSIV");
    EXPECT_EQ(str(fisarsiv.key().name), "FISCOUNTER");
    // Only the creation text is compared here; the rest of the script is not checked for this
    // table.
    EXPECT_EQ(str(sqlServerCreateTableText(fisarsiv)),
              "if not exists (select * from sysobjects where id = object_id(N'[dbo].[FISARSIV]') and "
              "OBJECTPROPERTY(id, N'IsUserTable') = 1) CREATE TABLE [dbo].[FISARSIV] ( FISCOUNTER INT NOT NULL ) ON [PRIMARY] ");
}

// ---------------------------------------------------------------------------------------------
// SQLite: created for real

TEST(SqliteDdl, GarsonGolden)
{
    // A text key becomes NOT NULL PRIMARY KEY with NOCASE. The AutoInc ID beside the key is a
    // plain INTEGER, and a trigger copies the rowid into it when an insert leaves it NULL. Both
    // statements use IF NOT EXISTS, which is what makes creation repeatable.
    EXPECT_EQ(str(sqliteCreateTable(*findTable("GARSON"))),
              "CREATE TABLE IF NOT EXISTS [GARSON] ([GKODU] NVARCHAR(15) COLLATE NOCASE NOT NULL PRIMARY KEY, "
              "[GADI] NVARCHAR(25) COLLATE NOCASE, [GSIFRE] NVARCHAR(50) COLLATE NOCASE, "
              "[DEPKODU] NVARCHAR(200) COLLATE NOCASE, [ID] INTEGER, [GYETKI] NVARCHAR(50) COLLATE NOCASE, "
              "[GGRUPID] INTEGER, [ELPOS] BIT, [POS] BIT, [SIGNALID] NVARCHAR(50) COLLATE NOCASE);\n"
              "CREATE TRIGGER IF NOT EXISTS [GARSON_ID_IDENTITY] AFTER INSERT ON [GARSON] FOR EACH ROW "
              "WHEN NEW.[ID] IS NULL BEGIN UPDATE [GARSON] SET [ID] = NEW.rowid WHERE rowid = NEW.rowid; END");
}

// The parameter is a function returning the module, so each module is fetched when its test runs,
// not when the suite is registered.
class SqliteModule : public ::testing::TestWithParam<const TableModule* (*)()> {};

TEST_P(SqliteModule, EveryTableCreatesTwiceAndReadsBackItsDefinition)
{
    const TableModule& module = *GetParam()();
    // Each module gets its own fresh file, so tables of different modules never meet here;
    // fullSchema puts them all together instead.
    SqliteFile file;
    for (const TableDef& table : module.tables) {
        SCOPED_TRACE(str(table.name));
        ASSERT_EQ(str(file.exec(sqliteCreateTable(table))), "");
        // Running the same text again proves that the table and any identity trigger are created
        // only if absent.
        ASSERT_EQ(str(file.exec(sqliteCreateTable(table))), "") << "creation must be repeatable";
        expectCatalogueMatches(file, table);
    }
}

// The unary plus turns each captureless lambda into a plain function pointer, giving all values
// the suite's single parameter type. The name generator calls it to name the test after the
// module.
INSTANTIATE_TEST_SUITE_P(Modules, SqliteModule,
                         ::testing::Values(
                             +[] { return &TFDMSTDTABLO(); }, +[] { return &TFDMPOSTABLO(); }, +[] { return &TFDMSETUPTABLO(); }),
                         [](const auto& info) { return str(info.param()->name); });

TEST(SqliteDdl, EveryKindRoundTripsWhenCreatedAndWhenAdded)
{
    SqliteFile file;
    // The table is first created in one statement and read back through the catalogue.
    const TableDef table = everyKindTable();
    ASSERT_EQ(str(file.exec(sqliteCreateTable(table))), "");
    expectCatalogueMatches(file, table);

    // GROWN starts with the key alone, and each other column is added one by one with
    // sqliteAddColumn, so both routes must end with the same catalogue.
    TableDef grown{QStringLiteral("GROWN"), {table.key()}};
    ASSERT_EQ(str(file.exec(sqliteCreateTable(grown))), "");
    // The loop starts at 1 because column 0, the key, is already in GROWN.
    for (int i = 1; i < table.columns.size(); ++i) {
        ASSERT_EQ(str(file.exec(sqliteAddColumn(grown.name, table.columns[i]))), "") << str(table.columns[i].name);
        // The expected definition grows in step with the real table, keeping the positional
        // comparison aligned.
        grown.columns << table.columns[i];
    }
    expectCatalogueMatches(file, grown);
}

struct NoCaseCase {
    const char* name;
    const char* table;
    const char* insert;
    const char* query;  // must find the inserted row though written in another case
};

class SqliteNoCase : public ::testing::TestWithParam<NoCaseCase> {};

TEST_P(SqliteNoCase, TextComparesIgnoringCase)
{
    SqliteFile file;
    // The table is created from its definition alone, so the case-blind match can only come from
    // the collation the generator wrote.
    ASSERT_EQ(str(file.exec(sqliteCreateTable(*findTable(GetParam().table)))), "");
    ASSERT_EQ(str(file.exec(GetParam().insert)), "");
    // Exactly one row must match, although the query writes the text in a different case from the
    // insert.
    EXPECT_EQ(file.rows(GetParam().query).size(), 1);
}

// The cases cover national text, narrow text, a memo column, and LIKE over text beside an equality
// test.
INSTANTIATE_TEST_SUITE_P(
    Columns, SqliteNoCase,
    ::testing::Values(NoCaseCase{"NationalText", "CONFIG",
                                 "INSERT INTO CONFIG (SECTIONSTR,KEYNAME) VALUES ('Siparis','ROVU Aktif')",
                                 "SELECT * FROM CONFIG WHERE SECTIONSTR='SIPARIS' AND KEYNAME='rovu aktif'"},
                      NoCaseCase{"NarrowText", "USER", "INSERT INTO [USER] (KODU,ADI) VALUES ('admin','Yonetici')",
                                 "SELECT * FROM [USER] WHERE KODU='ADMIN'"},
                      NoCaseCase{"Memo", "LOG", "INSERT INTO LOG (ICERIK1) VALUES ('Kayit Silindi')",
                                 "SELECT * FROM LOG WHERE ICERIK1='KAYIT SILINDI'"},
                      NoCaseCase{"LikeToo", "STOK", "INSERT INTO STOK (STOKID,ADI,EK5) VALUES (1,'Ayran','lcd')",
                                 "SELECT * FROM STOK WHERE EK5='LCD' AND ADI LIKE 'AYR%'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteDdl, TextKeyIsUniqueIgnoringCase)
{
    SqliteFile file;
    ASSERT_EQ(str(file.exec(sqliteCreateTable(*findTable("SAYACLAR")))), "");
    ASSERT_EQ(str(file.exec("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('STOK',2)")), "");
    // 'stok' collides with 'STOK' because the text key compares with NOCASE. Any non-empty error
    // message passes.
    EXPECT_NE(str(file.exec("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('stok',5)")), "");
    // Leaving the key out inserts NULL, which the key's NOT NULL refuses.
    EXPECT_NE(str(file.exec("INSERT INTO SAYACLAR (SIRANO) VALUES (5)")), "") << "a NULL key is refused";
}

TEST(SqliteDdl, IdentityKeyHandsOutIdsAndNeverReusesThem)
{
    SqliteFile file;
    // ID is the AutoInc key here, declared with AUTOINCREMENT.
    ASSERT_EQ(str(file.exec(sqliteCreateTable(*findTable("GARSONMSG")))), "");
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(str(file.exec("INSERT INTO GARSONMSG (FISCOUNTER,MASANO,GARSONID,MESAJ,STATU) VALUES (7,'A1',0,'x',1)")), "");
    // Three inserts that leave ID out are numbered 1, 2 and 3.
    EXPECT_EQ(file.column("SELECT ID FROM GARSONMSG ORDER BY ID"), QStringList({"1", "2", "3"}));
    ASSERT_EQ(str(file.exec("DELETE FROM GARSONMSG WHERE ID=3")), "");
    ASSERT_EQ(str(file.exec("INSERT INTO GARSONMSG (FISCOUNTER) VALUES (8)")), "");
    // After ID 3 is deleted, the next row gets 4, not 3 again. AUTOINCREMENT keeps the highest id
    // ever used instead of taking one more than the current maximum.
    EXPECT_EQ(file.column("SELECT ID FROM GARSONMSG WHERE FISCOUNTER=8"), QStringList({"4"}));
}

TEST(SqliteDdl, IdentityBesideTheKeyIsNumberedToo)
{
    SqliteFile file;
    ASSERT_EQ(str(file.exec(sqliteCreateTable(*findTable("GARSON")))), "");
    ASSERT_EQ(str(file.exec("INSERT INTO GARSON (GKODU,GADI) VALUES ('G1','Ali')")), "");
    ASSERT_EQ(str(file.exec("INSERT INTO GARSON (GKODU,GADI) VALUES ('G2','Veli')")), "");
    // The trigger copies each row's rowid into ID, so G1 and G2, inserted in that order, read back
    // 1 and 2.
    EXPECT_EQ(file.column("SELECT ID FROM GARSON ORDER BY GKODU"), QStringList({"1", "2"}));

    // Added to a table that already holds rows, the identity numbers them and every later row.
    const TableDef& stok = *findTable("STOK");
    ASSERT_EQ(str(file.exec(sqliteCreateTable(stok))), "");
    ASSERT_EQ(str(file.exec("INSERT INTO STOK (STOKID,ADI) VALUES (10,'Cay')")), "");
    ASSERT_EQ(str(file.exec("INSERT INTO STOK (STOKID,ADI) VALUES (20,'Kahve')")), "");
    // The identity column is added while STOK already holds two rows, taking the add-column route
    // rather than creation.
    ASSERT_EQ(str(file.exec(sqliteAddColumn("STOK", {"OTOID", FieldKind::AutoInc}))), "");
    ASSERT_EQ(str(file.exec("INSERT INTO STOK (STOKID,ADI) VALUES (30,'Su')")), "");
    const QStringList ids = file.column("SELECT OTOID FROM STOK ORDER BY STOKID");
    ASSERT_EQ(ids.size(), 3);
    // Both the rows that existed before the add and the row inserted after it must carry a value.
    EXPECT_FALSE(ids.contains(QString())) << "no row is left without a number";
    // Duplicates would shrink the set below the three rows read back.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 3) << "numbers are distinct";
}

// Statements that other parts of the program issue against these tables (in their SQLite form):
// they compile only when the definitions carry the columns those parts rely on.
struct StatementCase {
    const char* name;
    const char* sql;
};

class SqliteStatements : public ::testing::TestWithParam<StatementCase> {};

// Every table of every module in one file (the shared tables are defined alike, so they coexist).
SqliteFile& fullSchema()
{
    // The static file and the lambda run once, on the first call, so every SqliteStatements case
    // and the view test share one database. A creation error is recorded on whichever test calls
    // this first.
    static SqliteFile file;
    static const bool created = [] {
        // allTables repeats shared tables, and IF NOT EXISTS turns each repeat into a no-op. That
        // is only sound because the shared definitions are checked to be alike.
        for (const TableDef& table : allTables())
            EXPECT_EQ(str(file.exec(sqliteCreateTable(table))), "") << str(table.name);
        return true;
    }();
    // The flag exists only to run the lambda once.
    Q_UNUSED(created);
    return file;
}

TEST_P(SqliteStatements, CompileAgainstTheDefinitions)
{
    // Only compiles the statement, so the shared schema gains no rows and each case is independent
    // of the others.
    EXPECT_EQ(str(fullSchema().compileError(GetParam().sql)), "");
}

// The view differs from the server text only by the table hint, which SQLite does not know.
TEST(SqliteStatementsView, LogListCreatesOverTheLogTable)
{
    // Only the literal "WITH(NOLOCK)" is removed; any other spelling of the hint would stay in the
    // text and fail to compile.
    const QString select = logListesiViewText().replace(QStringLiteral("WITH(NOLOCK)"), QString());
    ASSERT_EQ(str(fullSchema().exec(QStringLiteral("CREATE VIEW IF NOT EXISTS LOGLISTESI AS ") + select)), "");
    EXPECT_EQ(fullSchema().column(QStringLiteral("SELECT name FROM pragma_table_info('LOGLISTESI')")),
              QString("LOGID, TARIH, SAAT, KULLANICI, ISLEM, TABLOADI, ICERIK1, KAYITNO, DEGISIKLIK").split(", "));
}

// Each statement must compile against the full schema, so removing or renaming a column they name
// fails here. Names that are keywords, such as TABLE, USER and NOT, are bracketed as the SQLite
// form requires.
INSTANTIATE_TEST_SUITE_P(
    OtherParts, SqliteStatements,
    ::testing::Values(
        StatementCase{"BoardQuery",
                      "SELECT ADISYON.TARIH,ADSSATIR.COUNTER,ADISYON.FISNO,ADISYON.MASANO,ADSSATIR.GARSONKODU AS GKODU,"
                      "G.GADI,ADSSATIR.SAAT AS  ASAATI,STOK.ADI AS URUNADI,ADET,SIP,ADSSATIR.ACIKLAMA,ADSSATIR.GONDERILDI  "
                      "FROM FSSTRARV AS ADSSATIR  INNER JOIN FISARSIV AS ADISYON ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER  "
                      "LEFT JOIN GARSON AS G ON G.GKODU=ADSSATIR.GARSONKODU  INNER JOIN STOK ON STOK.STOKID=ADSSATIR.STOKID "
                      "WHERE IFNULL(ADSSATIR.GONDERILDI,0)=0 AND STOK.EK5='LCD' AND STOK.POSTURU='1' AND TARIH "
                      "IN(SELECT MIN(TARIH) FROM PTARIH) ORDER BY COUNTER "},
        StatementCase{"WaiterMessage",
                      "INSERT INTO GARSONMSG (FISCOUNTER,MASANO,GARSONID,MESAJ,STATU)  VALUES(12,'A1',05,'Hazir',1)"},
        StatementCase{"WaiterLookup", "SELECT ID, SIGNALID FROM GARSON WHERE GKODU='G1'"},
        StatementCase{"ShortLogEntry",
                      "INSERT INTO LOG (TARIH,SAAT,[TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK) VALUES  ('2026-12-14',"
                      "'10:00:00','PTARIH','ADM(K1)','SETPROGDATE','0','x')"},
        StatementCase{"DatasetLogEntry",
                      "INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1) VALUES ('2026-12-14',"
                      "'10:00','ADM','YENILE', 'STOK','1','BP : ','x')"},
        StatementCase{"ConfigRead", "SELECT VALUESTR FROM CONFIG WHERE PROGNAME='POS' AND SECTIONSTR='Siparis' AND KEYNAME='x'"},
        StatementCase{"Counter", "UPDATE SAYACLAR SET SIRANO = IFNULL(SIRANO,0) + 1 WHERE [TABLENAME] = 'STOK'"},
        StatementCase{"GroupUser",
                      "INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU,SUBEID,ONBURO,STOK,SANTRAL,POS,MUHASEBE,VORSA,PERSONEL,"
                      "RAPORLAR,SATINALMA,DUVRA,PELVAR) VALUES  ('GENEL','GENEL',7,1,1,1,1,1,1,1,1,1,1,1,1,1)"},
        StatementCase{"FormRights",
                      "SELECT LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY,GORUNTULE FROM USERD WHERE KODU = 'G' "
                      "AND  FORM  = 'F'"},
        StatementCase{"FormSettings",
                      "INSERT INTO FORMLAR (FORMADI, TASARIMAKTIF,CAPTION, WSTATE, MAXKAYIT, LBASLIK, KBASLIK, DBASLIK, "
                      "LGIRIS, DGIRIS, ETABLENAME, EFILTER, ECOLUMNS, EORDER,WIDTH,HEIGHT,TARIHALANI,TARIHARALIGI )VALUES "
                      "('FCONFIG',1,'C',0,1000,'C','C','C',1,0,'CONFIG','','','',800,600,'',03)"},
        StatementCase{"FormSettingsRead",
                      "SELECT KAYITSAYFASIAKTIF,DETAYTABLO,DETAYKEY,MASTERKEY,TASARIMAKTIF,WState,WIDTH,HEIGHT,LBASLIK,"
                      "KBASLIK,DBASLIK,MAXKAYIT,LGIRIS,DGIRIS,TARIHALANI,TARIHARALIGI,TABALAN,TABGENISLIK,TABSQL,TABS,"
                      "ZORUNLUALAN,ETIKETLER,CLASSNAME,FLEFT,FTOP FROM FORMLAR"},
        StatementCase{"Branch", "SELECT SUBEID,SUBEKODU,SUBEADI,HOTELCONNSTR,PERSONELCONNSTR,VORSACONNSTR FROM SUBELER"},
        StatementCase{"Messages", "SELECT * FROM MESAJ WHERE ALAN='X' AND OKUNDU = 0 AND GONDEREN='Y' AND TARIH IS NULL"},
        StatementCase{"Currency", "INSERT INTO DOVIZ (KODU,ADI) VALUES ('TL','TURK LIRASI')"},
        StatementCase{"Rate",
                      "SELECT KUR3, MBDOVSATIS, MBEFALIS, MBEFSATIS FROM DOVIZISL WHERE TARIH='2026-12-14' AND KODU='USD'"},
        StatementCase{"ProgramDate", "INSERT INTO PTARIH (TARIH) VALUES('2026-12-14')"},
        StatementCase{"Company",
                      "INSERT INTO SIRKETLER (SIRKETADI,SIRKETCS,VORSAVERSION,MODUL) VALUES ('A','Provider=SQLOLEDB',4,8)"},
        StatementCase{"Dictionary",
                      "SELECT TR, EN FROM LANGDICT WHERE (APPNAME = 'POS' OR APPNAME IS NULL) AND  TYPE = 0 AND "
                      "IFNULL(EN,'') <> '' ORDER BY TR"},
        StatementCase{"Languages", "INSERT INTO LANGCODE (LANGCODE,LANGNAME) VALUES ('TR','TURKCE')"},
        StatementCase{"ReportRights",
                      "SELECT R.TITLE, R.GUID, R.MASTERGUID, U.RIGHTS FROM RT_REPORTS R LEFT JOIN RT_USERRIGHTS U ON "
                      "U.REPORTID = R.REPORTID AND U.USERCODE = 'G'"},
        StatementCase{"Locations", "SELECT ID FROM LOCATIONS WHERE REFTYPE = 2 AND REFID = 1 ORDER BY NAME LIMIT 1"},
        StatementCase{"Constants", "SELECT * FROM OPTIONS WHERE SECTION = 'X' AND ACTIVE = 1 AND DELETED = 0"},
        StatementCase{"TransactionStatement", "INSERT INTO TRANSACTION_SQLS (UUID,SQL,SAAT) VALUES ('{0}','x','2026-12-14')"},
        StatementCase{"TransactionTrace",
                      "INSERT INTO TRANSACTION_LOG (UUID,PROGRAM,KULLANICI,BILGISAYAR,BASLANGIC,BITIS,SONUC,SONUC_LOG) "
                      "VALUES ('{0}','POS','A','K1',NULL,NULL,'OK','')"},
        StatementCase{"Presence", "INSERT INTO ERISIM (USERID,SUBEID,TARIH,SAAT,STATU) VALUES (1,1,'2026-12-14','10:00','P')"},
        StatementCase{"Contacts", "SELECT ADISOYADI, CEPTEL, EMAIL, [NOT], OzelKod1 FROM REHBER"}),
    [](const auto& info) { return std::string(info.param.name); });
