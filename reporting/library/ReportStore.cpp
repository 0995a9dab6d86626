// Reading and writing a report definition in a report library.

#include "data/SqlLiterals.h"
#include "data/db/Connection.h"
#include "platform/AppError.h"
#include "platform/Messages.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"

#include <QScopeGuard>

namespace reporting {

namespace {

// Shown as a warning when a load finds no row. It is also thrown when saving a definition that is
// not new and whose row is gone.
const QString kNoReport = QStringLiteral("Rapor yüklemedi. (Rapor Yok)");

// Reads from the first row only, so callers must have checked that rows is not empty. A column
// absent from the result gives a null QVariant rather than an error.
QVariant valueOf(const db::ResultSet& r, const char* column)
{
    const int at = r.columnIndex(QLatin1String(column));
    return at < 0 ? QVariant() : r.rows[0][at];
}

// A NULL column becomes an empty byte array, since an invalid QVariant converts to an empty
// string.
QByteArray streamOf(const db::ResultSet& r, const char* column)
{
    return valueOf(r, column).toString().toUtf8();
}

// A stream of fewer than ten bytes holds no design: it is emptied and stored as NULL.
QVariant storedStream(QByteArray& stream)
{
    if (stream.size() < 10) {
        // The caller's buffer is cleared too, so after SaveReport the designer's member matches
        // the NULL that was stored.
        stream.clear();
        return QVariant();
    }
    return QString::fromUtf8(stream);
}

// A null master is stored as an empty string, which marks a top-level node, rather than as the
// text of the null GUID.
QString masterText(const QUuid& master)
{
    return master.isNull() ? QString() : guidText(master);
}

}  // namespace

// The preview variant also reads the five VIEWn streams and their captions. The trailing space
// lets callers append a WHERE clause directly.
QString TNvrReportDesigner::librarySelect(bool forPreview) const
{
    QString select = QStringLiteral(
        "SELECT TITLE, SQL, GRIDDESIGN, FRDESIGN, REPORTTYPE,       PAGEDESIGN, STYLESNAME, DEFAULTFORMAT, PIVOTDESIGN,        "
        "[GUID], MASTERGUID, KEYFIELDS, MODULEID, RPRNAME");
    if (forPreview)
        select += QStringLiteral(",        VIEW1, VIEW2, VIEW3, VIEW4, VIEW5,        VIEW1_TITLE, VIEW2_TITLE, VIEW3_TITLE, "
                                 "VIEW4_TITLE, VIEW5_TITLE");
    return select + QStringLiteral(" FROM ") + reportsTable(FDBName) + u' ';
}

bool TNvrReportDesigner::LoadReport(const QUuid& AReportId, bool AForPreview)
{
    db::Connection* list = CnnList();
    if (!list)
        throw AppError(QStringLiteral("Rapor kütüphanesinin bağlantısı atanmamış."));
    // Only a statement connection that was closed is opened here. The guard closes it again on
    // every exit, including the not-found return and any exception.
    const bool statementWasClosed = FCnn && !FCnn->isConnected();
    if (statementWasClosed)
        FCnn->open();
    const auto closeAgain = qScopeGuard([&] {
        if (statementWasClosed)
            FCnn->close();
    });
    list->open();
    // The leading "---" text is an SQL line comment ended by "\r", and the GUID is sent as a
    // quoted literal.
    const QString sql = QStringLiteral("--- Rapor yükle toplam 1 kayıt \r") + librarySelect(AForPreview)
        + QStringLiteral(" WHERE [GUID] = ") + QuotedSQL(guidText(AReportId)) + u' ';
    const db::ResultSet r = list->query(sql);
    // Returns before any member is assigned, so a failed load leaves the designer's previous
    // definition in place.
    if (r.rows.isEmpty()) {
        ShowWarning(kNoReport);
        return false;
    }
    FForPreview = AForPreview;
    FReportId = guidOf(valueOf(r, "GUID").toString());
    FMasterGuid = guidOf(valueOf(r, "MASTERGUID").toString());
    FReportCaption = valueOf(r, "TITLE").toString();
    FRprName = valueOf(r, "RPRNAME").toString();
    FKeyFields = valueOf(r, "KEYFIELDS").toString();
    const QVariant module = valueOf(r, "MODULEID");
    // A NULL MODULEID becomes -1, which SaveReport refuses until a module is set.
    Aktif_Modul = module.isNull() ? -1 : module.toInt();
    // The old datasets are freed before FReportSql is replaced with the new statement.
    FreeAllDatasets();
    FReportSql = valueOf(r, "SQL").toString();
    FGridDesign = streamOf(r, "GRIDDESIGN");
    FFastReportDesign = streamOf(r, "FRDESIGN");
    FPreviewDesign = streamOf(r, "PAGEDESIGN");
    FPivotDesign = streamOf(r, "PIVOTDESIGN");
    FGridStyleName = valueOf(r, "STYLESNAME").toString();
    FDefaultReportType = reportTypeOf(valueOf(r, "DEFAULTFORMAT").toInt());
    // FForPreview records whether the views were read; SaveReport writes the views back only when
    // it is true.
    if (AForPreview) {
        for (int n = 1; n <= kViewCount; ++n) {
            FPreview[size_t(n - 1)] = streamOf(r, QStringLiteral("VIEW%1").arg(n).toLatin1().constData());
            FPreviewCaption[size_t(n - 1)] = valueOf(r, QStringLiteral("VIEW%1_TITLE").arg(n).toLatin1().constData()).toString();
        }
    }
    FDesigned = false;
    return true;
}

void TNvrReportDesigner::SaveReport()
{
    if (Aktif_Modul == -1)
        throw AppError(QStringLiteral("Aktif modül atanmamış."));
    db::Connection* list = CnnList();
    if (!list)
        throw AppError(QStringLiteral("Rapor kütüphanesinin bağlantısı atanmamış."));
    const QString table = reportsTable(FDBName);
    const QString id = guidText(FReportId);
    // Whether the GUID already has a row decides between UPDATE and INSERT below.
    const bool stored = !list->query(QStringLiteral("SELECT [GUID] FROM ") + table + QStringLiteral(" WHERE [GUID] = ")
                                     + QuotedSQL(id) + u' ')
                             .rows.isEmpty();
    // A central-library save may insert a row that does not exist yet, as an upload does.
    // Elsewhere, a definition that is not new must still have its row.
    if (!FNew && !stored && FDBName.compare(kCentralLibrary, Qt::CaseInsensitive) != 0)
        throw AppError(kNoReport);

    db::Params values = {
        {QStringLiteral("MASTERGUID"), masterText(FMasterGuid)},
        {QStringLiteral("TITLE"), FReportCaption},
        {QStringLiteral("KEYFIELDS"), FKeyFields},
        {QStringLiteral("MODULEID"), Aktif_Modul},
        {QStringLiteral("SQL"), FReportSql},
        {QStringLiteral("REPORTTYPE"), 1},
        {QStringLiteral("RPRNAME"), FRprName},
        {QStringLiteral("GRIDDESIGN"), storedStream(FGridDesign)},
        {QStringLiteral("FRDESIGN"), storedStream(FFastReportDesign)},
        {QStringLiteral("PAGEDESIGN"), storedStream(FPreviewDesign)},
        {QStringLiteral("PIVOTDESIGN"), storedStream(FPivotDesign)},
        {QStringLiteral("STYLESNAME"), FGridStyleName},
        {QStringLiteral("DEFAULTFORMAT"), int(FDefaultReportType)},
    };
    // The views and their captions are only known when they were loaded; without them the stored
    // ones stay.
    if (FForPreview) {
        for (int n = 1; n <= kViewCount; ++n)
            values.append({QStringLiteral("VIEW%1").arg(n), storedStream(FPreview[size_t(n - 1)])});
        for (int n = 1; n <= kViewCount; ++n)
            values.append({QStringLiteral("VIEW%1_TITLE").arg(n), FPreviewCaption[size_t(n - 1)]});
    }
    // The column list is taken before GUID is prepended, so GUID is bound as :GUID but never
    // appears in the SET list. Example: "UPDATE t SET MASTERGUID = :MASTERGUID, TITLE = :TITLE, …
    // WHERE [GUID] = :GUID".
    QStringList columns;
    for (const auto& v : values)
        columns << v.first;
    values.prepend({QStringLiteral("GUID"), id});
    if (stored) {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = :") + c;
        list->execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                          + QStringLiteral(" WHERE [GUID] = :GUID"),
                      values);
    } else {
        // Example: "INSERT INTO t ([GUID], MASTERGUID, TITLE, …) VALUES (:GUID, :MASTERGUID,
        // :TITLE, …)". The names and the parameters come from the same list, so they stay in the
        // same order.
        list->execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" ([GUID], ") + columns.join(QStringLiteral(", "))
                          + QStringLiteral(") VALUES (:GUID, :") + columns.join(QStringLiteral(", :")) + u')',
                      values);
    }
    // After the first save the row exists, so a later save that finds it missing throws kNoReport.
    FNew = false;
    FDesigned = false;
}

std::unique_ptr<TNvrReportDesigner> TNvrReportDesigner::GetByRprName(int, db::Connection* ADB, const QString& ARprName,
                                                                     const QString& ADBName, bool AForPreview)
{
    // The file name is quoted: an apostrophe in it neither breaks nor extends the statement.
    const db::ResultSet r = ADB->query(QStringLiteral("SELECT [GUID] FROM ") + reportsTable(ADBName)
                                       + QStringLiteral(" WHERE RPRNAME = ") + QuotedSQL(ARprName) + u' ');
    // Only the first row with this RPRNAME is used, and no row gives nullptr without a message.
    if (r.rows.isEmpty())
        return nullptr;
    auto report = std::make_unique<TNvrReportDesigner>();
    report->FDBName = ADBName;
    // The library name and statement connection are set before LoadReport, which reads from
    // CnnList() and opens FCnn.
    report->FCnn = ADB;
    // LoadReport has already shown its warning when it returns false.
    if (!report->LoadReport(guidOf(r.rows[0][0].toString()), AForPreview))
        return nullptr;
    return report;
}

bool TNvrReportDesigner::isThereServerCopy()
{
    // Looks the GUID up in STD_REPORTS..RT_REPORTS on the central connection, which throws when no
    // session is open.
    return !centralLibraryConnection()
                .query(QStringLiteral("SELECT [GUID] FROM STD_REPORTS..RT_REPORTS WHERE GUID = ") + QuotedSQL(guidText(FReportId))
                       + u' ')
                .rows.isEmpty();
}

}  // namespace reporting
