/*
 * Turns table definitions into DDL text for two engines and supplies the fixed server-object and
 * session-table texts; nothing here touches a database, every function only returns text. The
 * SQLite path builds one CREATE TABLE IF NOT EXISTS holding every column and appends a numbering
 * trigger for each identity column that is not the key. The SQL Server path builds a script: a
 * CREATE guarded by a sysobjects lookup that holds only the key column, a guarded primary-key
 * statement, then one ALTER TABLE ADD per further column. The head from sqlServerCreateHead leaves
 * the column list open, and each key or session column text must close it.
 */
#include "data/schema/SchemaDdl.h"

#include "data/schema/TableModules.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace schema {

using db::FieldKind;

namespace {

// SQLite accepts square-bracket quoting as SQL Server does, so keyword names such as USER or TABLE
// work as table and column names in both dialects.
QString bracketed(const QString& name)
{
    return u'[' + name + u']';
}

// SQLite numbers only its key with AUTOINCREMENT; any other identity column takes the row id of the
// new row, which is unique in the table.
QString sqliteIdentityTrigger(const QString& table, const QString& column)
{
    // Table USER and column USERID give the trigger [USER_USERID_IDENTITY], one per identity
    // column, and IF NOT EXISTS lets the text run again. It fires only when the insert left the
    // column NULL: a row inserted with rowid 7 then reads 7 there, while an explicit value is
    // kept.
    return u"CREATE TRIGGER IF NOT EXISTS "_s + bracketed(table + u'_' + column + u"_IDENTITY"_s) + u" AFTER INSERT ON "_s
        + bracketed(table) + u" FOR EACH ROW WHEN NEW."_s + bracketed(column) + u" IS NULL BEGIN UPDATE "_s + bracketed(table)
        + u" SET "_s + bracketed(column) + u" = NEW.rowid WHERE rowid = NEW.rowid; END"_s;
}

QString sqliteColumnDefinition(const ColumnDef& column, bool isKey)
{
    // INTEGER PRIMARY KEY makes the key the row id itself, so this text replaces the whole
    // definition and no type from sqliteColumnType is added.
    if (isKey && column.kind == FieldKind::AutoInc)
        return bracketed(column.name) + u" INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    QString text = bracketed(column.name);
    // An Unknown kind gives no type, leaving the column without a declared type. A WideString key
    // KODU of size 10 becomes "[KODU] NVARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY".
    if (const QString type = sqliteColumnType(column); !type.isEmpty())
        text += u' ' + type;
    // SQLite lets NULL into a key that is not the row id; the server does not.
    if (isKey)
        text += u" NOT NULL PRIMARY KEY"_s;
    return text;
}

QString sqlServerCreateHead(const QString& table)
{
    // The sysobjects check makes the CREATE do nothing when a user table of that name exists; the
    // text ends on the open parenthesis.
    return u"if not exists (select * from sysobjects where id = object_id(N'[dbo].["_s + table + u"]') "_s
        + u"and OBJECTPROPERTY(id, N'IsUserTable') = 1)"_s + u" CREATE TABLE [dbo].["_s + table + u"] ( "_s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// SQLite

QString sqliteColumnType(const ColumnDef& column)
{
    // Only the text kinds read the size: String of size 50 gives "VARCHAR(50) COLLATE NOCASE",
    // memo kinds ignore it, and Unknown falls out of the switch to an empty string.
    const QString size = QString::number(column.size);
    switch (column.kind) {
    case FieldKind::String: return u"VARCHAR("_s + size + u") COLLATE NOCASE"_s;
    case FieldKind::WideString: return u"NVARCHAR("_s + size + u") COLLATE NOCASE"_s;
    case FieldKind::Memo:
    case FieldKind::WideMemo: return u"NTEXT COLLATE NOCASE"_s;
    case FieldKind::SmallInt: return u"SMALLINT"_s;
    case FieldKind::Word:
    case FieldKind::Integer:
    case FieldKind::AutoInc: return u"INTEGER"_s;
    case FieldKind::LargeInt: return u"BIGINT"_s;
    case FieldKind::Float: return u"FLOAT"_s;
    case FieldKind::Currency: return u"MONEY"_s;
    case FieldKind::BCD:
    case FieldKind::FMTBCD: return u"DECIMAL(18,2)"_s;
    case FieldKind::Boolean: return u"BIT"_s;
    case FieldKind::DateTime: return u"DATETIME"_s;
    case FieldKind::Date: return u"DATE"_s;
    case FieldKind::Time: return u"TIME"_s;
    case FieldKind::Guid: return u"UNIQUEIDENTIFIER"_s;
    case FieldKind::Blob: return u"BLOB"_s;
    case FieldKind::Unknown: break;
    }
    return {};
}

QString sqliteCreateTable(const TableDef& table)
{
    QStringList definitions;
    QStringList triggers;
    for (int i = 0; i < table.columns.size(); ++i) {
        const ColumnDef& column = table.columns[i];
        // Index 0 is the key, so only it gets PRIMARY KEY; an identity column elsewhere is
        // collected for a trigger instead. RT_REPORTS, led by its GUID key, gets one trigger, for
        // REPORTID.
        definitions << sqliteColumnDefinition(column, i == 0);
        if (i > 0 && column.kind == FieldKind::AutoInc)
            triggers << sqliteIdentityTrigger(table.name, column.name);
    }
    QString text = u"CREATE TABLE IF NOT EXISTS "_s + bracketed(table.name) + u" ("_s + definitions.join(u", "_s) + u')';
    for (const QString& trigger : std::as_const(triggers))
        text += u";\n"_s + trigger;
    return text;
}

QString sqliteAddColumn(const QString& table, const ColumnDef& column)
{
    // The column is added as a non-key. For an identity column the UPDATE first copies each
    // existing row's rowid into it, because the trigger fires only on later inserts and rows
    // already present would stay NULL.
    QString text = u"ALTER TABLE "_s + bracketed(table) + u" ADD COLUMN "_s + sqliteColumnDefinition(column, false);
    if (column.kind == FieldKind::AutoInc)
        text += u";\nUPDATE "_s + bracketed(table) + u" SET "_s + bracketed(column.name) + u" = rowid;\n"_s
            + sqliteIdentityTrigger(table, column.name);
    return text;
}

// ---------------------------------------------------------------------------------------------
// SQL Server

QString sqlServerKeyColumnText(const ColumnDef& key)
{
    // The tail closes the list opened by sqlServerCreateHead: FISCOUNTER of kind Integer gives
    // "FISCOUNTER INT NOT NULL ) ON [PRIMARY] ". A Guid key writes its own tail to add the newid()
    // default.
    const QString tail = u" NOT NULL ) ON [PRIMARY] "_s;
    switch (key.kind) {
    case FieldKind::Guid: return key.name + u" [uniqueidentifier] NOT NULL DEFAULT (newid())) ON [PRIMARY] "_s;
    case FieldKind::Integer: return key.name + u" INT"_s + tail;
    case FieldKind::SmallInt: return key.name + u" SMALLINT"_s + tail;
    case FieldKind::AutoInc: return key.name + u" INT IDENTITY(1,1)"_s + tail;
    // Date and DateTime both become DATETIME; String and WideString both become NVARCHAR of the
    // column's size.
    case FieldKind::DateTime:
    case FieldKind::Date: return key.name + u" DATETIME"_s + tail;
    case FieldKind::String:
    case FieldKind::WideString: return key.name + u" NVARCHAR("_s + QString::number(key.size) + u')' + tail;
    default: return {};
    }
}

QString sqlServerCreateIfMissingText(const QString& table, const QString& columnText)
{
    return sqlServerCreateHead(table) + columnText;
}

QString sqlServerPrimaryKeyText(const QString& table, const QString& keyColumn)
{
    // The lookup of PK_<table> in sys.indexes makes the statement repeatable; one ALTER adds the
    // clustered key PK_<table> and a unique nonclustered IX_<table> on the same column, e.g.
    // PK_DEPO and IX_DEPO for key DEPOID.
    return u"IF  NOT EXISTS (SELECT * FROM sys.indexes WHERE object_id = OBJECT_ID(N'"_s + table + u"') AND name = N'PK_"_s
        + table + u"')  "_s + u" ALTER TABLE [dbo].["_s + table + u"] WITH NOCHECK ADD CONSTRAINT [PK_"_s + table
        + u"] PRIMARY KEY  CLUSTERED "_s + u"\t( ["_s + keyColumn + u"] )  ON [PRIMARY] ,\tCONSTRAINT [IX_"_s + table
        + u"] UNIQUE  NONCLUSTERED \t(\t\t["_s + keyColumn + u"] \t)  ON [PRIMARY] "_s;
}

QString sqlServerCreateTableText(const TableDef& table)
{
    // Only the key enters the CREATE: DEPO gives "... CREATE TABLE [dbo].[DEPO] ( DEPOID INT
    // IDENTITY(1,1) NOT NULL ) ON [PRIMARY] ".
    const QString keyText = sqlServerKeyColumnText(table.key());
    return keyText.isEmpty() ? QString() : sqlServerCreateIfMissingText(table.name, keyText);
}

// The first matching kind wins, in the order the column repair tests them.
QString alterTableColumnType(FieldKind kind, int size, bool sqlServer, bool& known)
{
    // known is cleared only when the switch falls through, which happens for LargeInt and Unknown.
    known = true;
    const auto pick = [sqlServer](const QString& server, const QString& desktop) { return sqlServer ? server : desktop; };
    switch (kind) {
    case FieldKind::Guid: return u"uniqueidentifier"_s;
    case FieldKind::String:
    // Size 50 gives "NVarChar (50)" on the server and "Text (50)" in the desktop dialect.
    case FieldKind::WideString: return pick(u"NVarChar ("_s, u"Text ("_s) + QString::number(size) + u')';
    case FieldKind::Memo:
    case FieldKind::WideMemo: return pick(u"NText"_s, u"Text"_s);
    case FieldKind::Blob: return pick(u"IMAGE"_s, u"Text"_s);
    case FieldKind::AutoInc: return pick(u" INT IDENTITY(1,1) NOT NULL "_s, u"COUNTER"_s);
    case FieldKind::Integer:
    case FieldKind::Word: return u"INTEGER"_s;
    case FieldKind::SmallInt: return u"SMALLINT"_s;
    case FieldKind::Float:
    case FieldKind::Currency: return u"FLOAT"_s;
    case FieldKind::DateTime:
    case FieldKind::Date:
    case FieldKind::Time: return u"DATETIME"_s;
    case FieldKind::Boolean: return u"BIT"_s;
    case FieldKind::FMTBCD:
    case FieldKind::BCD: return u"DECIMAL(18,2)"_s;
    case FieldKind::LargeInt:
    case FieldKind::Unknown: break;
    }
    known = false;
    return {};
}

QString sqlServerAddColumnText(const QString& table, const ColumnDef& column)
{
    bool known = false;
    const QString type = alterTableColumnType(column.kind, column.size, true, known);
    if (!known)
        return {};
    // Table DEPO and WideString column ADI of size 50 give "ALTER TABLE [DEPO] ADD  [ADI] NVarChar
    // (50)".
    return u"ALTER TABLE ["_s + table + u"] ADD  ["_s + column.name + u"] "_s + type;
}

QStringList sqlServerCreateScript(const TableDef& table)
{
    const QString create = sqlServerCreateTableText(table);
    if (create.isEmpty())
        return {};
    QStringList script{create, sqlServerPrimaryKeyText(table.name, table.key().name)};
    // Starting at 1 skips the key, which the CREATE already holds; a kind the repair does not
    // handle gets no statement. DEPO yields four statements: CREATE, primary key, KODU, ADI.
    for (int i = 1; i < table.columns.size(); ++i)
        if (const QString add = sqlServerAddColumnText(table.name, table.columns[i]); !add.isEmpty())
            script << add;
    return script;
}

// ---------------------------------------------------------------------------------------------
// Server objects

// The UPDATE reads the number and moves the counter on in one statement, so two stations never
// receive the same number. A missing row (or a NULL counter) is re-seeded: from the table's highest
// key when a key field is named and the table exists, otherwise from 1.
QString spreadId2ProcedureBody()
{
    // With no SAYACLAR row, key field FISCOUNTER and highest key 41, the call returns 42 and
    // stores 43, so the next UPDATE returns 43; with no key field it returns 1 and stores 2.
    // QUOTENAME brackets both names in the dynamic SQL, and the DELETE clears a row whose SIRANO
    // was NULL.
    return u"@TNAME nvarchar(255),\r\n"
           "@FIELDNAME nvarchar(50) = '',\r\n"
           "@NEWID int OUTPUT\r\n"
           "AS\r\n"
           "BEGIN\r\n"
           "  SET NOCOUNT ON\r\n"
           "  SET @NEWID = NULL\r\n"
           "  UPDATE SAYACLAR SET @NEWID = SIRANO, SIRANO = SIRANO + 1 WHERE TABLENAME = @TNAME\r\n"
           "  IF @NEWID IS NULL\r\n"
           "  BEGIN\r\n"
           "    IF ISNULL(@FIELDNAME, '') = '' OR OBJECT_ID(@TNAME, 'U') IS NULL\r\n"
           "      SET @NEWID = 1\r\n"
           "    ELSE\r\n"
           "    BEGIN\r\n"
           "      DECLARE @SQL nvarchar(4000)\r\n"
           "      SET @SQL = N'SELECT @MAXID = ISNULL(MAX(' + QUOTENAME(@FIELDNAME) + N'), 0) FROM ' + QUOTENAME(@TNAME)\r\n"
           "      EXEC sp_executesql @SQL, N'@MAXID int OUTPUT', @MAXID = @NEWID OUTPUT\r\n"
           "      SET @NEWID = ISNULL(@NEWID, 0) + 1\r\n"
           "    END\r\n"
           "    DELETE FROM SAYACLAR WHERE TABLENAME = @TNAME\r\n"
           "    INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES (@TNAME, @NEWID + 1)\r\n"
           "  END\r\n"
           "END\r\n"_s;
}

QString logListesiViewText()
{
    // USER and TABLE are bracketed as keywords and renamed KULLANICI and TABLOADI; WITH(NOLOCK)
    // reads LOG without waiting on writers' locks.
    return u" SELECT LOGID,TARIH,SAAT,[USER] AS KULLANICI,ISLEM,[TABLE] AS TABLOADI,ICERIK1,KAYITNO,DEGISIKLIK FROM [LOG] WITH(NOLOCK) "_s;
}

// ---------------------------------------------------------------------------------------------
// Session tables. ERISIM, TDMENU and TDCONNSTR keep their historic spacing exactly; OTEL's text is
// written from its definition, one line per column.

SessionTable erisimTable()
{
    // The text starts inside the list opened by sqlServerCreateHead and has the same columns as
    // the ERISIM definition of the standard module.
    return {u"ERISIM"_s, u"ERISIMID"_s,
            u" \t[ERISIMID] [int] IDENTITY (1, 1) NOT NULL ,  \t[USERID] [int] NULL ,  \t[SUBEID] [int] NULL ,  "
            "\t[TARIH] [datetime] NULL ,  \t[SAAT] [datetime] NULL ,  \t[STATU] [nvarchar] (1) NULL   ) ON [PRIMARY] "_s};
}

namespace {
QString sessionColumnType(const ColumnDef& column)
{
    // Only Integer and WideString are handled because every OTEL column is one of these, and
    // otelTable is this function's only caller.
    switch (column.kind) {
    case FieldKind::Integer: return u"[int]"_s;
    case FieldKind::WideString: return u"[nvarchar] ("_s + QString::number(column.size) + u')';
    default: Q_UNREACHABLE();
    }
    return {};
}
}  // namespace

SessionTable otelTable()
{
    // The line ends are a line feed followed by a carriage return, as the suite has always written them.
    const QString lineEnd = u"\n\r"_s;
    const TableDef& otel = *findTable(u"OTEL"_s);
    QString text;
    for (int i = 0; i < otel.columns.size(); ++i) {
        const ColumnDef& column = otel.columns[i];
        // The first column, the key, is NOT NULL and the rest allow NULL; a comma follows every
        // column but the last. The first line is "\t[OTEL] [nvarchar] (50) NOT NULL ,\n\r".
        text += u'\t' + bracketed(column.name) + u' ' + sessionColumnType(column) + (i == 0 ? u" NOT NULL"_s : u" NULL"_s)
            + (i + 1 < otel.columns.size() ? u" ,"_s : u""_s) + lineEnd;
    }
    return {otel.name, otel.key().name, text + u") ON [PRIMARY] "_s + lineEnd};
}

SessionTable tdMenuTable()
{
    return {u"TDMENU"_s, u"MENUID"_s,
            u"[MENUID] [int] IDENTITY (1, 1) NOT NULL ,[FORMADI] [nvarchar] (50)  NULL ,      [CAPTION] [nvarchar] (200)  "
            "NULL ,       [USTMENU]  [int] NULL ,       [TUR]  [nvarchar] (15)  NULL ,         [KOMUT]  [nvarchar] (200)  "
            "NULL         ) ON [PRIMARY]"_s};
}

SessionTable tdConnStrTable()
{
    return {u"TDCONNSTR"_s, u"TDCONNSTRID"_s,
            u"\t[TDCONNSTRID] [int] IDENTITY (1, 1) NOT NULL ,\t[DEFAULTSTR] [nvarchar] (250) NULL ,          \t[CONNSTR] "
            "[nvarchar] (250) NULL ,             \t[ADI] [nvarchar] (50) NULL ,                  \t[DBNAME] [nvarchar] (50) "
            "NULL                 ) ON [PRIMARY]"_s};
}

}  // namespace schema
