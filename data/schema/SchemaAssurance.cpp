/*
 * Adds tables, columns, indexes, views and stored routines to an existing database on either SQL
 * Server or the embedded engine, and hands out counter numbers from SAYACLAR. Most operations are
 * guarded by a marker in the session settings: the new-fields section holds column and index keys,
 * and the update section holds "name version Olusturuldu" keys. A call whose marker reads as done
 * returns at once, and the marker is written after the attempt. Datasets built from TableDef lists
 * drive table creation through CreateTableFromDataset, which chooses the SQL Server or SQLite DDL
 * by the connection's dialect.
 */
#include "data/schema/SchemaAssurance.h"

#include "data/Counter.h"
#include "data/SqlHelpers.h"
#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/schema/DesktopDatabase.h"
#include "data/schema/SchemaDdl.h"
#include "data/schema/TableModules.h"
#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "data/DataConfig.h"
#include "data/SessionLink.h"

#include <QDir>
#include <QFileInfo>

using db::Connection;

namespace {

constexpr DataSetting kNewFieldsSection = DataSetting::NewFieldsMarker;
constexpr DataSetting kUpdateSection = DataSetting::UpdateMarker;

// A null connection selects the session's company database, so the same helpers serve a caller's
// own connection and the default one.
Connection* orSession(Connection* connection)
{
    return connection ? connection : requireSession().companyDatabase();
}

bool warnTechnicalErrors()
{
    // Only the exact stored value "1" turns on reporting; a missing or other value keeps schema
    // statements quiet.
    return requireSession().readSetting(settingEntry(DataSetting::WarnTechnicalErrors), QString()) == QLatin1String("1");
}

// A schema statement: reported when the workstation asks for technical messages, else quiet.
void runSchemaStatement(const QString& sql, Connection* connection, bool report)
{
    if (report)
        RunSQL(sql, connection);
    else
        RunSQLQuiet(sql, connection);
}

bool markerDone(DataSetting marker, const QString& key)
{
    // Any stored value other than "0" counts as done, so only a marker that reads "0" lets the
    // guarded step run.
    return requireSession().readSetting(settingEntry(marker), key) != QLatin1String("0");
}

void setMarker(DataSetting marker, const QString& key)
{
    requireSession().writeSetting(settingEntry(marker), QStringLiteral("1"), key);
}

// A column type written for SQL Server, as SQLite can add it to an existing table: text compares
// without case, and a default that is not a constant (GETDATE()) cannot be added there.
QString sqliteTypeText(const QString& typeText)
{
    // Example: "DATETIME DEFAULT GETDATE()" loses its default and becomes "DATETIME".
    // "NVARCHAR(50) DEFAULT ''" keeps its constant default and gains " COLLATE NOCASE", because it
    // contains CHAR.
    QString type = typeText.trimmed();
    const int defaultAt = type.indexOf(QLatin1String("DEFAULT"), 0, Qt::CaseInsensitive);
    if (defaultAt >= 0 && type.mid(defaultAt).contains(QLatin1String("GETDATE"), Qt::CaseInsensitive))
        type = type.left(defaultAt).trimmed();
    if (type.contains(QLatin1String("CHAR"), Qt::CaseInsensitive) || type.contains(QLatin1String("TEXT"), Qt::CaseInsensitive))
        type += QStringLiteral(" COLLATE NOCASE");
    return type;
}

QString versionComment(const QString& version)
{
    // The appended comment carries the version, the user code (empty without a session) and the
    // current time in the environment's short date and time formats, so the stored text shows
    // which version created it.
    return QStringLiteral("\r\n\r\n") + QStringLiteral("/* Ver No:") + version + QStringLiteral("  Created by ")
        + (SessionLink::current() ? SessionLink::current()->userCode() : QString()) + QStringLiteral(" at ")
        + Environment::current().now().toString(Environment::current().shortDateFormat + QLatin1Char(' ')
                                                + Environment::current().timeFormat)
        + QStringLiteral(" */");
}

QString createdKey(const QString& name, const QString& version)
{
    // For name "ADSX" and version "3" the key is "ADSX 3 Olusturuldu". A new version number gives
    // a new key, so the object is recreated.
    return name + QLatin1Char(' ') + version + QStringLiteral(" Olusturuldu");
}

}  // namespace

bool TableExists(const QString& table)
{
    Connection* c = orSession(nullptr);
    return c->dialect().hasTable(*c, table);
}

void CreateTableIfMissing(const QString& table, const QString& keyColumn, const QString& columnText, Connection* connection)
{
    Connection* c = orSession(connection);
    // On the embedded engine keyColumn and columnText are unused: the DDL comes from the
    // registered definition, and a name without one creates nothing.
    if (!c->dialect().isSqlServer()) {
        // The embedded database takes the table from its definition; a table without one is
        // server-only.
        if (const schema::TableDef* def = schema::findTable(table))
            RunSQLQuiet(schema::sqliteCreateTable(*def), c);
        return;
    }
    // Two quiet steps on SQL Server: the table if it is missing, then its primary key on
    // keyColumn.
    RunSQLQuiet(schema::sqlServerCreateIfMissingText(table, columnText), c);
    RunSQLQuiet(schema::sqlServerPrimaryKeyText(table, keyColumn), c);
}

void AddColumnIfMissing(const QString& table, const QString& column, const QString& typeText)
{
    // The marker key combines table and column, e.g. "FISARSIV NOTE Eklendi", so each column is
    // tried once per settings store.
    const QString marker = table + QLatin1Char(' ') + column + QStringLiteral(" Eklendi");
    if (markerDone(kNewFieldsSection, marker))
        return;
    Connection* c = orSession(nullptr);
    if (c->dialect().isSqlServer()) {
        const QString sql = QStringLiteral(
                                "IF NOT EXISTS (SELECT * FROM syscolumns INNER JOIN sysobjects ON sysobjects.id = "
                                "SYSCOLUMNS.id  WHERE SYSCOLUMNS.NAME = ")
            + QuotedSQL(column) + QStringLiteral(" AND sysobjects.name = ") + QuotedSQL(table) + QStringLiteral(") ")
            + QStringLiteral(" ALTER TABLE [") + table + QStringLiteral("] ADD [") + column + QStringLiteral("] ") + typeText;
        runSchemaStatement(sql, c, warnTechnicalErrors());
    } else if (c->dialect().hasTable(*c, table) && !c->dialect().hasColumn(*c, table, column)) {
        runSchemaStatement(QStringLiteral("ALTER TABLE ") + BracketedName(table) + QStringLiteral(" ADD COLUMN ")
                               + BracketedName(column) + QLatin1Char(' ') + sqliteTypeText(typeText),
                           c, warnTechnicalErrors());
    }
    setMarker(kNewFieldsSection, marker);
}

namespace {

QString serverIndexStatement(const QString& name, const QString& tableAndColumns)
{
    return QStringLiteral("IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name=") + QuotedSQL(name)
        + QStringLiteral(") CREATE INDEX ") + name + QStringLiteral(" ON ") + tableAndColumns;
}

}  // namespace

void AddIndexIfMissing(const QString& name, const QString& tableAndColumns)
{
    const QString marker = name + QStringLiteral(" Eklendi");
    if (markerDone(kNewFieldsSection, marker))
        return;
    Connection* c = orSession(nullptr);
    // Both forms test for the index by name only: an index of that name on other columns leaves
    // this one uncreated.
    const QString sql = c->dialect().isSqlServer()
        ? serverIndexStatement(name, tableAndColumns)
        : QStringLiteral("CREATE INDEX IF NOT EXISTS ") + name + QStringLiteral(" ON ") + tableAndColumns;
    runSchemaStatement(sql, c, warnTechnicalErrors());
    setMarker(kNewFieldsSection, marker);
}

void CreateViewVersioned(const QString& version, const QString& name, const QString& text, Connection* connection,
                         bool reportErrors)
{
    const QString key = createdKey(name, version);
    if (markerDone(kUpdateSection, key))
        return;
    Connection* c = orSession(connection);
    const QString body = text + versionComment(version);
    ShowPleaseWait(name + QStringLiteral(" is being created..."));
    // Dropped first so the CREATE never meets an older definition. The drop is quiet, since the
    // view may not exist yet.
    RunSQLQuiet(c->dialect().dropViewIfExists(name), c);
    runSchemaStatement(QStringLiteral(" CREATE VIEW ") + name + QStringLiteral(" AS ") + QStringLiteral("\r\n") + body, c,
                       reportErrors);
    setMarker(kUpdateSection, key);
}

namespace {

// The connection a stored routine of that version is to be created on, with the wait shown; null
// when the engine keeps no routines or this version is there already.
Connection* routineToCreate(const QString& version, const QString& name, Connection* connection)
{
    // Engines without stored routines, such as the embedded one, get nothing and no marker, so
    // creation is tried again on each call.
    Connection* c = orSession(connection);
    if (!c->dialect().hasStoredRoutines() || markerDone(kUpdateSection, createdKey(name, version)))
        return nullptr;
    ShowPleaseWait(name + QStringLiteral(" is being created..."));
    return c;
}

}  // namespace

void CreateFunctionVersioned(const QString& version, const QString& name, const QString& text, Connection* connection,
                             bool reportErrors, bool quiet)
{
    Connection* c = routineToCreate(version, name, connection);
    if (!c)
        return;
    // The function is dropped only when SYSOBJECTS holds exactly one object of that name.
    RunSQLQuiet(QStringLiteral(" IF (SELECT COUNT(*) FROM SYSOBJECTS WHERE name=") + QuotedSQL(name) + QStringLiteral(")=1 \r")
                    + QStringLiteral(" DROP FUNCTION ") + name,
                c);
    runSchemaStatement(QStringLiteral(" CREATE FUNCTION ") + name + QStringLiteral("  ") + QStringLiteral("\r\n") + text
                           + versionComment(version),
                       c, reportErrors || (!quiet && warnTechnicalErrors()));
    setMarker(kUpdateSection, createdKey(name, version));
    DialogService::current().hidePleaseWait();
}

void CreateProcedureVersioned(const QString& version, const QString& name, const QString& body, Connection* connection,
                              bool dropFirst, bool quiet)
{
    Connection* c = routineToCreate(version, name, connection);
    if (!c)
        return;
    if (dropFirst)
        RunSQLQuiet(QStringLiteral(" DROP PROCEDURE [dbo].[") + name + QLatin1Char(']'), c);
    QString text = body + versionComment(version);
    // Non-breaking spaces (U+00A0) in the body are turned into plain spaces, so only ordinary
    // whitespace reaches the server.
    text.replace(QChar(0xA0), QLatin1Char(' '));
    runSchemaStatement(
        QStringLiteral(" CREATE  PROCEDURE [dbo].[") + name + QStringLiteral("]  ") + QStringLiteral("\r\n") + text, c,
        !quiet && warnTechnicalErrors());
    setMarker(kUpdateSection, createdKey(name, version));
}

TDDSet* datasetForTable(const schema::TableDef& table, Connection* connection, QObject* owner)
{
    // The dataset is created with the given owner as its constructor argument. Callers in this
    // code pass a local QObject whose scope bounds all the datasets they build.
    auto* dataSet = new TDDSet(owner);
    dataSet->setObjectName(QLatin1Char('t') + table.name);
    dataSet->setConnection(orSession(connection));
    dataSet->eTableName = table.name;
    for (const schema::ColumnDef& column : table.columns)
        dataSet->addField({.name = column.name, .kind = column.kind, .size = column.size});
    return dataSet;
}

namespace {

schema::TableDef definitionOf(TDDSet& dataSet, const QString& table)
{
    schema::TableDef def{table, {}};
    // Only data fields are carried over, in field order, so calculated or lookup fields never
    // become columns.
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        if (dataSet.field(i)->isDataField())
            def.columns.append({dataSet.field(i)->name(), dataSet.field(i)->kind(), dataSet.field(i)->size()});
    return def;
}

void createServerTable(TDDSet& dataSet, const schema::TableDef& def, Connection* c)
{
    const QString keyText = schema::sqlServerKeyColumnText(def.key());
    // An empty key text means this key's kind has no SQL Server column form; the embedded branch
    // of CreateTableFromDataset skips on the same test.
    if (keyText.isEmpty())
        return;  // a key of this kind makes no table
    CreateTableIfMissing(def.name, def.key().name, keyText, c);
    // A table with an integer key loses its SAYACLAR row. serverNextCounter then finds no row and
    // starts that table's numbering again at 1.
    if (def.key().kind == db::FieldKind::Integer)
        RunSQLQuiet(QStringLiteral("DELETE FROM SAYACLAR WHERE [TABLENAME]=") + QuotedSQL(def.name), c);
    // The dataset is opened with a filter that matches no rows and then closed at once, so no data
    // is read.
    dataSet.eFilter = QStringLiteral("1=0");
    dataSet.OpenFix();
    dataSet.close();
}

}  // namespace

void CreateTableFromDataset(TDDSet& dataSet)
{
    // Closing and clearing the command text come before the table name is looked up.
    dataSet.close();
    dataSet.setCommandText(QString());
    const QString table = dataSet.TableNameFind();
    if (!dataSet.hasPersistentFields() || table.isEmpty())
        return;
    ShowPleaseWait(table + QStringLiteral(" is checked now..."));
    Connection* c = dataSet.connection() ? dataSet.connection() : orSession(nullptr);
    const schema::TableDef def = definitionOf(dataSet, table);
    try {
        if (c->dialect().isSqlServer()) {
            createServerTable(dataSet, def, c);
        } else if (!schema::sqlServerKeyColumnText(def.key()).isEmpty()) {
            c->runBatch(schema::sqliteCreateTable(def));
        }
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception& e) {
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        const QString message = dbError ? dbError->message() : QString::fromUtf8(e.what());
        if (!message.contains(QLatin1String("expecting:")))
            ShowMsg(message);
    }
}

void CreateTablesFromModule(const schema::TableModule& module, Connection* connection)
{
    QObject owner;
    for (const schema::TableDef& table : module.tables) {
        TDDSet* dataSet = datasetForTable(table, connection, &owner);
        CreateTableFromDataset(*dataSet);
        // Creating SAYACLAR also creates the counter procedure. Its version starts with "2 " and
        // adds the connection's object name, so each named connection gets its own marker key.
        if (table.name.compare(QLatin1String("SAYACLAR"), Qt::CaseInsensitive) == 0)
            CreateProcedureVersioned(QStringLiteral("2 ") + dataSet->connection()->objectName(),
                                     QString::fromLatin1(schema::kSpreadId2Name), schema::spreadId2ProcedureBody(),
                                     dataSet->connection());
    }
    HidePleaseWait();
}

namespace {

// Limits the update-and-check loop in serverNextCounter to 1000 rounds.
constexpr int kCounterAttempts = 1000;

QString counterFailure(const QString& message)
{
    return QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(") + message + QLatin1Char(')');
}

int serverNextCounter(const QString& table, Connection* c)
{
    // Both the read and the update use this WHERE clause, so they always address the one row for
    // the table.
    const QString where = QStringLiteral(" WHERE [TABLENAME] = ") + QuotedSQL(table);
    TDDSet* q = nullptr;
    std::unique_ptr<TDDSet> owned;
    const QString read = QStringLiteral("SELECT SIRANO FROM SAYACLAR (NOLOCK)") + where;
    OpenSQLInto(q, read, c);
    owned.reset(q);
    // A read that failed (reported already, or quietly when messages are off) is no empty counter:
    // re-seeding here would hand out numbers that are in use.
    if (!q->isActive())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("SAYACLAR okunamadı"), read);
    // A missing row or a NULL SIRANO reseeds the table: the row is rewritten with 2 and 1 is
    // returned, so the next call hands out 2.
    if (q->isEmpty() || q->field(0)->isNull()) {
        c->execute(QStringLiteral("DELETE FROM SAYACLAR WHERE [TABLENAME]=") + QuotedSQL(table));
        c->execute(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES(") + QuotedSQL(table)
                   + QStringLiteral(",2)"));
        return 1;
    }
    // Example: SIRANO reads 7. The update sets it to 8, the requery sees 8 > 7, and 7 is returned.
    // If the row never rises above 7, the loop ends with an error after 1000 rounds.
    const int result = q->field(0)->asInteger();
    // Another workstation moving the same row only ends the loop sooner; a row that never moves
    // (the update keeps failing) must not hold the program for ever.
    for (int attempt = 0; attempt < kCounterAttempts; ++attempt) {
        c->execute(QStringLiteral("UPDATE SAYACLAR SET SIRANO = ISNULL(SIRANO,0) + 1 FROM SAYACLAR (NOLOCK)") + where);
        q->requery();
        if (!q->isEmpty() && q->field(0)->asInteger() > result)
            return result;
    }
    throw db::DbError(db::ErrorKind::Other, QStringLiteral("SAYACLAR satırı artırılamadı"));
}

}  // namespace

int NextCounter(const QString& table, Connection* connection)
{
    Connection* c = orSession(connection);
    try {
        // The embedded engine draws the number and moves the row in one write transaction.
        return c->dialect().hasStoredRoutines() ? serverNextCounter(table, c) : drawCounter(*c, table, QString());
    } catch (const SilentAbort&) {
        throw;
    } catch (const db::DbError& e) {
        ReportError(counterFailure(e.message()));
    }
    // No number at all rather than an invented one: a guessed key collides with real ones. The
    // failure is logged (and shown when messages are on), so the action ends here.
    abortSilently();
}

namespace {

// The board's statement reads one business date's tickets and their lines: indexes on both, each
// statement guarded by an existence test and the whole set tried once per database.
void ensureServerBoardIndexes(Connection* c)
{
    // A single update-section key covers both indexes, so the pair is tried once per database, and
    // a failed statement is not retried.
    const QString key = createdKey(QStringLiteral("Siparis Indeksleri"), QStringLiteral("1"));
    if (markerDone(kUpdateSection, key))
        return;
    const QVector<QPair<QString, QString>> indexes = {
        {QStringLiteral("IX_FISARSIV_TARIH"), QStringLiteral("FISARSIV (TARIH)")},
        {QStringLiteral("IX_FSSTRARV_FISCOUNTER"), QStringLiteral("FSSTRARV (FISCOUNTER)")},
    };
    for (const auto& index : indexes)
        runSchemaStatement(serverIndexStatement(index.first, index.second), c, warnTechnicalErrors());
    setMarker(kUpdateSection, key);
}

}  // namespace

void EnsureBoardView()
{
    Connection* c = orSession(nullptr);
    // On the embedded engine the view and the indexes are made through DesktopDatabase's helpers,
    // which test for each object themselves and need no marker.
    if (!c->dialect().isSqlServer()) {
        ensureBoardView(*c);
        ensureBoardIndexes(*c);
        return;
    }
    // CREATE VIEW runs inside EXEC because T-SQL needs it to start its own batch and will not take
    // it after an IF in the same batch.
    RunSQLQuiet(QStringLiteral("IF NOT EXISTS (SELECT * FROM sysobjects WHERE name='ADSSATIR') "
                               "EXEC('CREATE VIEW ADSSATIR AS SELECT * FROM FSSTRARV')"),
                c);
    ensureServerBoardIndexes(c);
}
