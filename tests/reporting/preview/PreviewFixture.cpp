/*
 * Sets up a sales database and a report stored in the local library for the preview tests. The
 * constructor creates the SATIS and GARSONLAR tables, attaches the library and fills five sales
 * and two waiters. report() saves a report with a fixed grid layout through one designer, then
 * loads it back by id through a second designer, so tests get the report as the library returns
 * it. value() runs a query and returns its first cell.
 */
#include "PreviewFixture.h"

#include "data/TNovartaDB.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/model/GridDesign.h"

using namespace reporting;

PreviewFixture::PreviewFixture()
    : s({"CREATE TABLE SATIS (ID INTEGER PRIMARY KEY, TARIH DATETIME, URUN NVARCHAR(40), GARSON NVARCHAR(10), ADET INT, "
         "TUTAR FLOAT)",
         "CREATE TABLE GARSONLAR (KODU NVARCHAR(10), ADI NVARCHAR(40))"})
{
    // The library is attached before report() saves into it under kLocalLibrary.
    attachReportLibrary(cnn(), kLocalLibrary);
    // The dates run from 30 November to 3 December. Two sales fall on 1 December, one of them at
    // 23:30, so a filter on that day must cover the whole day to find both.
    cnn().execute(
        "INSERT INTO SATIS (TARIH, URUN, GARSON, ADET, TUTAR) VALUES "
        "('2026-12-01 09:00:00', 'Çay', 'G1', 3, 45.5), ('2026-12-01 23:30:00', 'Çorba', 'G2', 1, 90), "
        "('2026-12-02 12:00:00', 'Kahve', 'G1', 2, 120), ('2026-12-03 08:15:00', 'Çay', 'G2', 5, 75), "
        "('2026-11-30 20:00:00', 'Su <şişe>', 'G1', 4, 40)");
    cnn().execute("INSERT INTO GARSONLAR VALUES ('G1', 'Ali Kaya'), ('G2', 'Ayşe Şen')");
}

db::Connection& PreviewFixture::cnn()
{
    return s.db();
}

QVariant PreviewFixture::value(const QString& sql)
{
    // The first column of the first row. If the query returns no rows, value() gives an invalid
    // QVariant.
    return cnn().query(sql).rows.value(0).value(0);
}

std::unique_ptr<TNvrReportDesigner> PreviewFixture::report(const QString& keyFields, const QString& sql)
{
    GridDesign layout;
    GridDesignColumn& date = layout.column("TARIH");
    date.caption = "Tarih";
    // Only TARIH and URUN carry tag 1, and the filter tests find exactly these two in the frame's
    // first rows.
    date.tag = 1;
    date.properties = kDateEditor;
    date.displayFormat = "dd.MM.yyyy";
    date.defaultValue1 = "StartOfTheMonth(Date)";
    GridDesignColumn& product = layout.column("URUN");
    product.caption = "Ürün";
    product.tag = 1;
    GridDesignColumn& waiter = layout.column("GARSON");
    waiter.caption = "Garson";
    waiter.properties = kLookupEditor;
    // The lookup names the GARSONLAR table, with KODU as its key and ADI as the text shown. The
    // filter tests pick "Ayşe Şen" and expect rows stored under G2.
    waiter.alternateCaption = "GARSONLAR";
    waiter.keyFieldNames = "KODU";
    waiter.listFieldNames = "ADI";
    GridDesignColumn& quantity = layout.column("ADET");
    quantity.caption = "Adet";
    quantity.summaries[0].kind = SummarySum;
    layout.column("TUTAR").caption = "Tutar";

    auto made = TNvrReportDesigner::CreateNewReport(8, "Ürün Satışları", QString());
    made->setCnn(&cnn());
    made->setDBName(kLocalLibrary);
    made->SetReportSql(sql);
    made->setKeyFields(keyFields);
    made->SaveGridDesign(layout);
    made->SaveReport();
    auto loaded = std::make_unique<TNvrReportDesigner>();
    loaded->setCnn(&cnn());
    loaded->setDBName(kLocalLibrary);
    // Returns nullptr when the saved report cannot be read back, so a caller that dereferences the
    // result fails at once.
    if (!loaded->LoadReport(made->ReportId(), true))
        return nullptr;
    return loaded;
}
