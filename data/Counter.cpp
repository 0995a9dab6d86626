/*
 * Hands out the next number for a table's counter. When the dialect has stored routines, it runs a
 * SPREADID2 batch and reads the selected value. Otherwise it keeps one SAYACLAR row per table
 * name, seeded on first use from the largest value already in the field. That path runs in the
 * caller's open transaction, or in a transaction it opens and commits itself.
 */
#include "data/Counter.h"

#include "data/SqlLiterals.h"
#include "data/db/Connection.h"

QString counterProcedureCall(const QString& table, const QString& field)
{
    // The batch lines are separated by '\r', with the table and field quoted as SQL literals.
    return QStringLiteral("DECLARE @ID INT") + QLatin1Char('\r') + QStringLiteral("EXEC SPREADID2 ") + QuotedSQL(table)
        + QLatin1Char(',') + QuotedSQL(field) + QStringLiteral(", @ID OUTPUT") + QLatin1Char('\r') + QStringLiteral("SELECT @ID");
}

namespace {

// Returns 1 when the field is empty or the table does not exist. Otherwise it returns MAX+1: a
// maximum of 41 gives 42, and an empty table gives 1 through IFNULL.
int seedFromTable(db::Connection& connection, const QString& table, const QString& field)
{
    if (field.isEmpty() || !connection.dialect().hasTable(connection, table))
        return 1;
    const db::ResultSet r = connection.query(
        QStringLiteral("SELECT IFNULL(MAX(%1),0)+1 FROM %2").arg(BracketedName(field), BracketedName(table)));
    return r.rows.isEmpty() ? 1 : r.rows[0][0].toInt();
}

int drawInTransaction(db::Connection& connection, const QString& table, const QString& field)
{
    const db::Params key{{QStringLiteral("T"), table}};
    const db::ResultSet current = connection.query(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME=:T"), key);
    // When a non-null SIRANO exists, that value is returned and the stored value is bumped. For
    // example, a stored 7 is returned and becomes 8.
    if (!current.rows.isEmpty() && current.rows[0][0].isValid()) {
        connection.execute(QStringLiteral("UPDATE SAYACLAR SET SIRANO=SIRANO+1 WHERE TABLENAME=:T"), key);
        return current.rows[0][0].toInt();
    }
    const int id = seedFromTable(connection, table, field);
    // The delete removes any row whose SIRANO is null, so only one row stays per table. Storing
    // id+1 makes the next draw return id+1.
    connection.execute(QStringLiteral("DELETE FROM SAYACLAR WHERE TABLENAME=:T"), key);
    connection.execute(QStringLiteral("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES (:T,:N)"),
                       {{QStringLiteral("T"), table}, {QStringLiteral("N"), id + 1}});
    return id;
}

}  // namespace

int drawCounter(db::Connection& connection, const QString& table, const QString& field)
{
    if (connection.dialect().hasStoredRoutines()) {
        const db::ResultSet r = connection.query(counterProcedureCall(table, field));
        return r.rows.isEmpty() ? 0 : r.rows[0][0].toInt();
    }
    // Inside the caller's transaction, the read and update join it, and committing is left to the
    // caller.
    if (connection.inTransaction())
        return drawInTransaction(connection, table, field);
    connection.beginTrans();
    try {
        const int id = drawInTransaction(connection, table, field);
        connection.commitTrans();
        return id;
    } catch (...) {
        connection.rollbackTrans();
        throw;
    }
}
