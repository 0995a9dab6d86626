/*
 * Sets up a session database with a SATIS sales table holding two rows, plus a local report
 * library. It then stores report definitions there and reads them back. storedReport saves through
 * the designer and returns a fresh instance loaded by ReportId, so tests see what was persisted
 * rather than the object they edited.
 */
#include "DesignFixture.h"

#include "data/TNovartaDB.h"
#include "reporting/library/ReportLibrary.h"

using namespace reporting;

// The SATIS table is created along with the session's database, before the library is attached and
// the rows are inserted.
DesignFixture::DesignFixture() : s({"CREATE TABLE SATIS (TARIH DATETIME, URUN NVARCHAR(40), ADET INT, TUTAR FLOAT)"})
{
    attachReportLibrary(cnn(), kLocalLibrary);
    cnn().execute("INSERT INTO SATIS VALUES ('2026-01-02', 'Çay', 3, 45.5), ('2026-01-02', 'Kahve', 1, 60)");
}

db::Connection& DesignFixture::cnn()
{
    return s.db();
}

std::unique_ptr<TNvrReportDesigner> DesignFixture::storedReport(const QString& title, const QString& sql,
                                                                const QByteArray& layout)
{
    auto report = TNvrReportDesigner::CreateNewReport(8, title, QString());
    report->setCnn(&cnn());
    report->setDBName(kLocalLibrary);
    report->SetReportSql(sql);
    report->GridDesignStream() = layout;
    report->SaveReport();
    return reload(*report);
}

std::unique_ptr<TNvrReportDesigner> DesignFixture::reload(const TNvrReportDesigner& report)
{
    auto loaded = std::make_unique<TNvrReportDesigner>();
    loaded->setCnn(&cnn());
    loaded->setDBName(kLocalLibrary);
    // A failed load gives nullptr instead of a half-filled designer.
    if (!loaded->LoadReport(report.ReportId(), false))
        return nullptr;
    return loaded;
}
