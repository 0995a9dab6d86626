/*
 * Builds the two report libraries the library tests need. The session's own connection gets the
 * local library, and a second connection on its own SQLite file in the session folder gets the
 * central one. The helpers read a single value, store a node row straight into a library's
 * RT_REPORTS, and make an unsaved definition bound to the local connection.
 */
#include "LibraryFixture.h"

#include "reporting/library/ReportLibrary.h"

LibraryFixture::LibraryFixture()
{
    reporting::attachReportLibrary(local(), reporting::kLocalLibrary);
    central.setObjectName("central");
    // The central library lives in a separate SQLite file, so rows written there are not in the
    // local library.
    central.setConnectionString("Provider=SQLite;Data Source=" + s.env.path("merkez.sqlite"));
    reporting::attachReportLibrary(central, reporting::kCentralLibrary);
}

QVariant LibraryFixture::value(db::Connection& c, const QString& sql)
{
    return c.query(sql).rows.value(0).value(0);
}

int LibraryFixture::addNode(db::Connection& c, const QString& dbName, const QString& guid, const QString& master,
                            const QString& title, int module, int type)
{
    c.execute("INSERT INTO " + dbName + "..RT_REPORTS ([GUID], MASTERGUID, TITLE, MODULEID, REPORTTYPE, ORDERNO, SQL) "
              "VALUES (:G, :M, :T, :MO, :TY, 1, 'SELECT 1 AS A')",
              {{"G", guid}, {"M", master}, {"T", title}, {"MO", module}, {"TY", type}});
    // The REPORTID is read back by GUID, so each GUID must be unique in that library. dbName and
    // guid are spliced into the text and not bound.
    return value(c, "SELECT REPORTID FROM " + dbName + "..RT_REPORTS WHERE [GUID] = '" + guid + "'").toInt();
}

std::unique_ptr<reporting::TNvrReportDesigner> LibraryFixture::newReport(const QString& title, const QString& master)
{
    // The definition is only built here and is not saved. Callers save it when a test needs it
    // stored.
    auto report = reporting::TNvrReportDesigner::CreateNewReport(8, title, master);
    report->setCnn(&local());
    report->SetReportSql("SELECT 1 AS A");
    report->GridDesignStream() = "[A]\r\nIndex=0\r\nCaption=A\r\n";
    return report;
}
