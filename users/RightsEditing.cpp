/*
 * Builds and runs the SQL behind the rights editors' buttons. Bulk inserts copy USER rows into
 * USERD for a caption and its " Menu" caption in one transaction, and each skips codes that
 * already have a row, so pressing a button twice adds nothing. The file also sets all rights of
 * the current row, inserts report group rows, reads a report id from a filter, and hooks deletion
 * and new-record handling onto the session's user dataset.
 */
#include "users/RightsEditing.h"

#include "data/SqlLiterals.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "data/db/Connection.h"
#include "data/db/SqlDialect.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"

namespace {

const QString kInsertHead = QStringLiteral(
    "INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR)  SELECT KODU,");
// These are the nine columns that both the inserts and SetAllRightsOfRow write; GORUNTULE, code
// 10, is left out.
const char* const kNineRights[] = {"LISTE", "EKLE", "YENILE", "SIL", "SEC", "COGALT", "YAZDIR", "DETAY", "RAPOR"};

// Existence is tested with the very value that is inserted, without case, so a second click adds
// nothing and the rights test (which ignores case too) finds the row.
QString withoutRowFor(const QString& formValue)
{
    return QStringLiteral(" KODU NOT IN (SELECT KODU FROM USERD WHERE UPPER(") + loginState().RightsFormColumn.trimmed()
        + QStringLiteral(")=UPPER(") + QuotedSQL(formValue) + QStringLiteral(") AND KODU IS NOT NULL)");
}

qint64 runForFormAndMenu(db::Connection& connection, const QString& caption, QString (*statement)(const QString&))
{
    qint64 added = 0;
    connection.beginTrans();
    try {
        for (const QString& value : {caption, caption + QStringLiteral(" Menu")})
            added += std::max<qint64>(0, connection.execute(statement(value)));
        connection.commitTrans();
    } catch (...) {
        // If either statement fails, both captions are undone and the error goes on to the caller.
        connection.rollbackTrans();
        throw;
    }
    return added;
}

}  // namespace

QString addUsersStatement(const QString& formValue)
{
    // Users are rows whose YGRUBU is 0 or NULL, and each gets all nine rights.
    return kInsertHead + QuotedSQL(formValue)
        + QStringLiteral(",1,1,1,1,1,1,1,1,1 FROM [USER] WHERE (YGRUBU=0 OR YGRUBU IS NULL ) AND ") + withoutRowFor(formValue);
}

QString addGroupsStatement(const QString& formValue)
{
    // Group values follow YETKISI: LISTE from level 1, EKLE from 2, YENILE and COGALT from 3, SIL
    // from 4, and SEC, YAZDIR, DETAY and RAPOR always. A level 2 group gets LISTE, EKLE, SEC,
    // YAZDIR, DETAY and RAPOR.
    return kInsertHead + QuotedSQL(formValue) + QStringLiteral(",CASE WHEN YETKISI>=1 THEN 1 ELSE 0 END,")
        + QStringLiteral(" CASE WHEN YETKISI>=2 THEN 1 ELSE 0 END,") + QStringLiteral(" CASE WHEN YETKISI>=3 THEN 1 ELSE 0 END,")
        + QStringLiteral(" CASE WHEN YETKISI>=4 THEN 1 ELSE 0 END,1,")
        + QStringLiteral("CASE WHEN YETKISI>=3 THEN 1 ELSE 0 END,1,1,1 FROM [USER] WHERE ISNULL(YGRUBU,0)<>0 AND ")
        + withoutRowFor(formValue);
}

qint64 AddUsersToRights(db::Connection& connection, const QString& caption)
{
    return runForFormAndMenu(connection, caption, &addUsersStatement);
}

qint64 AddGroupsToRights(db::Connection& connection, const QString& caption)
{
    return runForFormAndMenu(connection, caption, &addGroupsStatement);
}

void SetAllRightsOfRow(db::DataSet& rights, bool granted)
{
    if (rights.isEmpty())
        ShowError(Translate(granted ? QStringLiteral("Önce Grup ve Kullanıcıları Ekleyiniz...")
                                    : QStringLiteral("Önce Grup ve Kullaıcıları Ekleyiniz...")));
    rights.edit();
    for (const char* column : kNineRights)
        rights.fieldByName(QLatin1String(column))->setValue(granted);
    rights.post();
    rights.next();
}

void RefuseWithoutForm()
{
    ShowError(Translate(QStringLiteral("Önce bir form seçiniz.")));
}

QString addReportGroupsStatement(int reportId, const QString& rightsTable)
{
    const QString id = QString::number(reportId);
    // Only rows with YGRUBU exactly 1 are taken. ISNULL inside NOT IN keeps a NULL USERCODE from
    // making the NOT IN test match no row at all.
    return QStringLiteral("INSERT INTO ") + rightsTable + QStringLiteral(" (USERCODE,RIGHTS,REPORTID) SELECT KODU,1,") + id
        + QStringLiteral(" FROM [USER] WHERE ISNULL(YGRUBU,0)=1 ")
        + QStringLiteral(" AND KODU NOT IN(SELECT DISTINCT ISNULL(USERCODE,'') FROM ") + rightsTable
        + QStringLiteral(" WHERE REPORTID=") + id + QStringLiteral(")");
}

qint64 AddReportGroups(db::Connection& connection, int reportId)
{
    return connection.execute(addReportGroupsStatement(reportId, connection.dialect().setupTable(QStringLiteral("RT_USERRIGHTS"))));
}

int reportIdFromFilter(const QString& filter, int previous)
{
    static const QString kKey = QStringLiteral("REPORTID=");
    if (!filter.contains(kKey))
        return previous;
    bool ok = false;
    // remove drops every "REPORTID=" and the rest must be one number. "REPORTID=12" gives 12,
    // while "REPORTID=12 AND X=1" or a bare "REPORTID=" gives 0, not the previous id.
    const int id = QString(filter).remove(kKey).trimmed().toInt(&ok);
    return ok ? id : 0;
}

void ConfirmUserDelete(db::Connection& connection, const QString& userCode)
{
    if (!ConfirmMsg(Translate(QStringLiteral("Kullanıcı Yetkileriyle Birlikte Silinecektir; Emin misiniz ?"))))
        ShowError(Translate(QStringLiteral("İşlem iptal Edildi")));
    connection.execute(QStringLiteral("DELETE FROM USERD WHERE KODU=") + QuotedSQL(userCode));
}

void installUserTableHandlers(TFSDM& session)
{
    TDDSet* users = session.tUser;
    TNovartaDB* db = session.DB;
    // The session's connection is captured when the handlers are installed.
    users->beforeDelete = [db](db::DataSet& d) { ConfirmUserDelete(*db, d.fieldByName(QStringLiteral("KODU"))->asString()); };
    users->onNewRecord = [](db::DataSet& d) { d.fieldByName(QStringLiteral("YETKISI"))->setValue(7); };
}
