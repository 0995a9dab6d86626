/*
 * Moves report definitions between the local library and the central one. A download reads a
 * module's rows from both sides, inserts the server rows the local side lacks and copies only
 * changed MASTERGUIDs, all in one local transaction. An upload asks for the password, then points
 * the designer at a temporary central connection for SaveReport and restores its state afterwards.
 * Lookups by RPRNAME try the local library first and copy a central hit into it. prepareReportRun
 * checks group rights before it loads a definition.
 */
#include "reporting/library/ReportSync.h"

#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "data/db/Connection.h"
#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "platform/ProgramIdentity.h"
#include "platform/SecretCompare.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/library/ReportingConfig.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"
#include "session/ConnectionParams.h"
#include "session/SettingRead.h"

#include <QHash>
#include <QScopeGuard>

namespace reporting {

namespace {

// GUID texts of either case and with or without braces meet under one key.
QString guidKey(const QString& text)
{
    // Text that is not a GUID is trimmed and upper-cased, so "  x1 " becomes "X1".
    const QUuid id = guidOf(text);
    return id.isNull() ? text.trimmed().toUpper() : guidText(id);
}

// One column copied from a server row into a local INSERT.
struct CopiedColumn {
    QString name;
    int server;  // its position in the server's result
    // Set when either side reports a blob kind; empty values of such a column are written as NULL.
    bool blob;
};

// The local columns the server's rows also have and the local database lets us write.
QVector<CopiedColumn> copiedColumns(const db::ResultSet& server, const db::ResultSet& local)
{
    QVector<CopiedColumn> columns;
    for (const db::ColumnInfo& c : local.columns) {
        const int at = server.columnIndex(c.name);
        // REPORTID is skipped like the identity and read-only columns, so the local library
        // assigns its own number.
        if (at < 0 || c.readOnly || c.autoIncrement || c.name.compare(QLatin1String("REPORTID"), Qt::CaseInsensitive) == 0)
            continue;
        columns.append({c.name, at, db::isBlobKind(c.kind) || db::isBlobKind(server.columns[at].kind)});
    }
    return columns;
}

// Parameters are named by position (:P0, :P1, …), so a column name never has to be a valid
// parameter name.
QString insertStatement(const QVector<CopiedColumn>& columns)
{
    QStringList names, params;
    for (int i = 0; i < columns.size(); ++i) {
        names << BracketedName(columns[i].name);
        params << QStringLiteral(":P%1").arg(i);
    }
    return QStringLiteral("INSERT INTO ") + reportsTable(kLocalLibrary) + QStringLiteral(" (") + names.join(u',')
        + QStringLiteral(") VALUES (") + params.join(u',') + u')';
}

db::Params insertValues(const QVector<CopiedColumn>& columns, const QVector<QVariant>& row)
{
    db::Params values;
    for (int i = 0; i < columns.size(); ++i) {
        // Values are taken by the server position recorded in copiedColumns, whatever order the
        // local columns have.
        QVariant value = row[columns[i].server];
        // A design column is copied only when it holds something.
        if (columns[i].blob && value.toString().isEmpty())
            value = QVariant();
        values.append({QStringLiteral("P%1").arg(i), value});
    }
    return values;
}

}  // namespace

DownloadCount downloadReports(db::Connection& ServerCnn, db::Connection& LocalCnn, int Aktif_Modul)
{
    // MODULEID is an integer made into text, and the same filter is used on both libraries.
    const QString where = QStringLiteral(" WHERE MODULEID = ") + QString::number(Aktif_Modul);
    const db::ResultSet server = ServerCnn.query(QStringLiteral("SELECT * FROM ") + reportsTable(kCentralLibrary) + where);
    const db::ResultSet local = LocalCnn.query(QStringLiteral("SELECT * FROM ") + reportsTable(kLocalLibrary) + where);
    const int localGuid = local.columnIndex(QStringLiteral("GUID"));
    const int localMaster = local.columnIndex(QStringLiteral("MASTERGUID"));
    const int serverGuid = server.columnIndex(QStringLiteral("GUID"));
    const int serverMaster = server.columnIndex(QStringLiteral("MASTERGUID"));
    // Keyed by guidKey, so a server GUID in a different case or brace style still finds its local
    // row.
    QHash<QString, QString> masters;  // local GUID -> its MASTERGUID
    for (const QVector<QVariant>& row : local.rows)
        masters.insert(guidKey(row[localGuid].toString()), row[localMaster].toString());

    const QVector<CopiedColumn> columns = copiedColumns(server, local);
    const QString insert = insertStatement(columns);
    DownloadCount count;
    LocalCnn.beginTrans();
    try {
        for (const QVector<QVariant>& row : server.rows) {
            const QString guid = row[serverGuid].toString();
            const QString master = row[serverMaster].toString();
            const auto found = masters.constFind(guidKey(guid));
            if (found == masters.constEnd()) {
                LocalCnn.execute(insert, insertValues(columns, row));
                // The new row is added to the map, so a repeated GUID later in the server rows is
                // compared with this one, not inserted again.
                masters.insert(guidKey(guid), master);
                ++count.inserted;
            } else if (!sameGuid(found.value(), master)) {
                LocalCnn.execute(QStringLiteral("UPDATE ") + reportsTable(kLocalLibrary)
                                     + QStringLiteral(" SET MASTERGUID = :M WHERE [GUID] = :G"),
                                 {{QStringLiteral("M"), master}, {QStringLiteral("G"), guid}});
                ++count.moved;
            }
        }
        LocalCnn.commitTrans();
    } catch (...) {
        LocalCnn.rollbackTrans();
        throw;
    }
    return count;
}

DownloadCount DownloadReportsFromServer(db::Connection& ServerCnn, db::Connection& LocalCnn, int Aktif_Modul)
{
    // A "no" returns zero counts without reading either library.
    if (!ConfirmMsg(QStringLiteral("Tüm raporlar sunucudan güncellenecek. Emin misiniz ?")))
        return {};
    return downloadReports(ServerCnn, LocalCnn, Aktif_Modul);
}

bool uploadPasswordMatches(const QString& entered)
{
    return secretMatches(entered, config(ReportingSetting::UploadPassword));
}

bool askUploadPassword()
{
    // With no password configured the user is told where to set it and is never prompted.
    if (config(ReportingSetting::UploadPassword).isEmpty()) {
        ShowWarning(
            QStringLiteral("Sunucuya gönderme şifresi tanımlanmamış: CONFIG tablosunun \"Rapor\" bölümünde "
                           "\"Sunucuya Gönderme Şifresi\" anahtarını doldurun."));
        return false;
    }
    const std::optional<QString> entered = DialogService::current().inputText(
        QStringLiteral("Rapor Şifresi"), QStringLiteral("Lütfen sunucuya göndermek için şifreyi girin."), QString(), true);
    // An empty optional means the dialog was cancelled, and no message follows.
    if (!entered)
        return false;
    if (!uploadPasswordMatches(*entered)) {
        ShowWarning(QStringLiteral("Hatalı şifre girildi!"));
        return false;
    }
    return true;
}

std::function<bool()> uploadPasswordOnce()
{
    // Each returned function keeps its own flag. A failed or cancelled ask leaves it false, so the
    // next call asks again, while a correct password is not asked for again.
    return [given = false]() mutable {
        if (!given)
            given = askUploadPassword();
        return given;
    };
}

bool writesCentralLibrary(const TNvrReportDesigner& report)
{
    return report.DBName().compare(kCentralLibrary, Qt::CaseInsensitive) == 0;
}

bool saveReportChecked(TNvrReportDesigner& report)
{
    // Saves to any other library need no password.
    if (writesCentralLibrary(report) && !askUploadPassword())
        return false;
    report.SaveReport();
    return true;
}

bool uploadReport(TNvrReportDesigner& report, const QString& centralConnectionString)
{
    if (!askUploadPassword())
        return false;
    const QString dbName = report.DBName();
    db::Connection* statement = report.Cnn();
    // When the list connection equals the statement connection, null is recorded, and that null is
    // what the guard puts back.
    db::Connection* list = report.CnnList() == statement ? nullptr : report.CnnList();
    const bool wasNew = report.isNew();
    const bool wasDesigned = report.isDesigned();
    TNovartaDB central;
    central.setObjectName(QStringLiteral("ReportUpload"));
    // Declared after central, so it runs first on exit, before central is destroyed. It also runs
    // when attach or SaveReport throws.
    const auto restore = qScopeGuard([&] {
        report.setDBName(dbName);
        report.setCnn(statement);
        report.setCnnList(list);
        report.setNew(wasNew);
        report.SetDesigned(wasDesigned);
    });
    central.setConnectionString(centralConnectionString);
    attachReportLibrary(central, kCentralLibrary);
    report.setCnn(&central);
    report.setCnnList(&central);
    // With the central name, SaveReport inserts the row when the central library lacks it.
    report.setDBName(kCentralLibrary);
    // SaveReport clears the new and designed flags; the guard restores the values they had before
    // the upload.
    report.SaveReport();
    central.close();
    return true;
}

bool TNvrReportDesigner::SaveReportToKordaServer()
{
    TNovartaDB settings;
    // A separate object supplies only the central connection string; uploadReport opens its own
    // connection from it.
    prepareCentralServerConnection(&settings);
    return uploadReport(*this, settings.connectionString());
}

std::unique_ptr<TNvrReportDesigner> FindReportByRprName(const QString& ARprName, bool AFromServer, db::Connection& local,
                                                        db::Connection* central)
{
    const int module = programIdentity().ModuleNo;
    auto report = TNvrReportDesigner::GetByRprName(module, &local, ARprName, kLocalLibrary, true);
    // The central library is consulted only when asked for and when a central connection was
    // given.
    if (report || !AFromServer || !central)
        return report;
    report = TNvrReportDesigner::GetByRprName(module, central, ARprName, kCentralLibrary, true);
    if (!report)
        return nullptr;
    // The central copy is redirected to the local library. The new flag stops SaveReport from
    // refusing a GUID that has no local row, so the copy keeps its central GUID.
    report->setCnn(&local);
    report->setCnnList(nullptr);
    report->setDBName(kLocalLibrary);
    report->setNew(true);
    report->SaveReport();
    return report;
}

std::unique_ptr<TNvrReportDesigner> FindReportByRprName(const QString& ARprName, bool AFromServer)
{
    db::Connection& local = localLibraryConnection();
    // The local lookup comes first, so the central connection is attached only when nothing was
    // found locally.
    if (auto report = FindReportByRprName(ARprName, false, local, nullptr); report || !AFromServer)
        return report;
    return FindReportByRprName(ARprName, true, local, &centralLibraryConnection());
}

std::unique_ptr<TNvrReportDesigner> prepareReportRun(const QString& reportGuid, db::Connection& statement, db::Connection& list,
                                                     const QString& groupCode)
{
    auto report = std::make_unique<TNvrReportDesigner>();
    report->setCnn(&statement);
    report->setCnnList(&list);
    // The central library is assumed only when the list connection is a different object with a
    // different connection string. Otherwise the designer keeps its default library name.
    if (&list != &statement && list.connectionString() != statement.connectionString())
        report->setDBName(kCentralLibrary);
    const QUuid id = guidOf(reportGuid);
    // Rights are checked on the list connection before loading, so a refused report is never read.
    if (!reportAllowed(list, report->DBName(), id, groupCode)) {
        ShowWarning(QStringLiteral("Bu rapor kullanıcı grubunuza kapalı."));
        return nullptr;
    }
    // LoadReport has already warned when the GUID has no row.
    if (!report->LoadReport(id, true))
        return nullptr;
    if (report->GetSql().isEmpty()) {
        ShowWarning(QStringLiteral("Raporun Sql i yok!"));
        return nullptr;
    }
    return report;
}

}  // namespace reporting
