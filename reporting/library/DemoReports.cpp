/*
 * Seeds the local report library with a demo tree: a root category, two child categories and three
 * reports, each report defined by its SQL and its grid columns. Every node has a fixed GUID and is
 * skipped when a row with that GUID already exists. Running it again therefore adds nothing, and
 * the return value counts only new rows. Categories are inserted directly. Reports go through the
 * report designer with a grid design built from their columns, and then get their order number by
 * a separate update.
 */
#include "reporting/library/DemoReports.h"

#include "data/db/Connection.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/model/GridDesign.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"

namespace reporting {

namespace {

// Fixed GUIDs: a second run finds the nodes of the first.
const QString kRoot = QStringLiteral("{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B01}");
const QString kSales = QStringLiteral("{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B02}");
const QString kService = QStringLiteral("{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B03}");

// Column defaults mean no grouping, no summary in any of the three slots, no editor, no format and
// tag 0.
struct DemoColumn {
    const char* field;
    const char* caption;
    int groupIndex = -1;
    std::array<int, 3> summaries = {SummaryNone, SummaryNone, SummaryNone};
    QString editor = QString();
    QString format = QString();
    int tag = 0;
};

struct DemoReport {
    const char* guid;
    // A reference to one of the category GUID constants above, which live for the whole program.
    const QString& parent;
    const char* title;
    int order;
    const char* sql;
    std::vector<DemoColumn> columns;
};

const QString kAmount = QStringLiteral("#,##0.00");

// The first two summary slots sum and the third has none.
const std::array<int, 3> kSumBelowGroups = {SummarySum, SummarySum, SummaryNone};

std::vector<DemoReport> demoReports()
{
    // In "Ürün Satışları" the product group is group 0 and the product is group 1; "Garson
    // Performansı" groups by date, and "Bekleme Süreleri" by station.
    return {
        {"{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B11}", kSales, "Ürün Satışları", 1,
         "SELECT F.TARIH, CASE WHEN S.POSTURU = 1 THEN 'Yiyecek' WHEN S.POSTURU = 2 THEN 'İçecek' ELSE 'Diğer' END AS URUN_GRUBU, "
         "S.ADI AS URUN, L.ADET, L.TUTAR FROM FSSTRARV L INNER JOIN FISARSIV F ON F.FISCOUNTER = L.FISCOUNTER "
         "INNER JOIN STOK S ON S.STOKID = L.STOKID",
         {{"TARIH", "Tarih", -1, {}, kDateEditor, QStringLiteral("dd.MM.yyyy"), 1},
          {"URUN_GRUBU", "Ürün Grubu", 0},
          {"URUN", "Ürün", 1},
          {"ADET", "Adet", -1, kSumBelowGroups, kCurrencyEditor, QStringLiteral("###0")},
          {"TUTAR", "Tutar", -1, kSumBelowGroups, kCurrencyEditor, kAmount}}},
        {"{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B12}", kService, "Garson Performansı", 1,
         "SELECT F.TARIH, L.GARSONKODU, G.GADI AS GARSON, COUNT(*) AS SATIR_SAYISI, SUM(L.ADET) AS ADET, SUM(L.TUTAR) AS TUTAR "
         "FROM FSSTRARV L INNER JOIN FISARSIV F ON F.FISCOUNTER = L.FISCOUNTER LEFT JOIN GARSON G ON G.GKODU = L.GARSONKODU "
         "GROUP BY F.TARIH, L.GARSONKODU, G.GADI",
         {{"TARIH", "Tarih", 0, {}, kDateEditor, QStringLiteral("dd.MM.yyyy"), 1},
          {"GARSONKODU", "Garson Kodu"},
          {"GARSON", "Garson"},
          {"SATIR_SAYISI", "Satır Sayısı", -1, kSumBelowGroups, kCurrencyEditor, QStringLiteral("###0")},
          {"ADET", "Adet", -1, kSumBelowGroups, kCurrencyEditor, QStringLiteral("###0")},
          {"TUTAR", "Tutar", -1, kSumBelowGroups, kCurrencyEditor, kAmount}}},
        // The demo database is the embedded one: minutes between ordering and preparing are taken
        // from its day numbers.
        {"{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B13}", kService, "Bekleme Süreleri", 2,
         "SELECT F.TARIH, CASE WHEN S.POSTURU = 1 THEN 'Yiyecek' WHEN S.POSTURU = 2 THEN 'İçecek' ELSE 'Diğer' END AS ISTASYON, "
         "S.ADI AS URUN, L.SAAT, L.HAZIRSAAT, ROUND((julianday(L.HAZIRSAAT) - julianday(L.SAAT)) * 1440, 1) AS BEKLEME_DK "
         "FROM FSSTRARV L INNER JOIN FISARSIV F ON F.FISCOUNTER = L.FISCOUNTER INNER JOIN STOK S ON S.STOKID = L.STOKID "
         "WHERE L.HAZIRSAAT IS NOT NULL",
         {{"TARIH", "Tarih", -1, {}, kDateEditor, QStringLiteral("dd.MM.yyyy"), 1},
          {"ISTASYON", "İstasyon", 0},
          {"URUN", "Ürün"},
          {"SAAT", "Sipariş", -1, {}, kDateEditor, QStringLiteral("HH:mm")},
          {"HAZIRSAAT", "Hazırlandı", -1, {}, kDateEditor, QStringLiteral("HH:mm")},
          {"BEKLEME_DK", "Bekleme (dk)", -1, {SummaryAverage, SummaryAverage, SummaryMax}, kCurrencyEditor,
           QStringLiteral("#,##0.0")}}},
    };
}

QByteArray gridDesignOf(const std::vector<DemoColumn>& columns)
{
    GridDesign design;
    for (const DemoColumn& d : columns) {
        GridDesignColumn& c = design.column(QString::fromUtf8(d.field));
        c.caption = QString::fromUtf8(d.caption);
        c.groupIndex = d.groupIndex;
        // The grid hides a grouped column itself and shows it again when its group goes.
        c.visible = true;
        c.width = 120;
        c.properties = d.editor;
        c.displayFormat = d.format;
        // Currency columns get alignment 1, columns without an editor get -1, and any other editor
        // gets 0.
        c.alignment = d.editor == kCurrencyEditor ? 1 : (d.editor.isEmpty() ? -1 : 0);
        c.tag = d.tag;
        // A summary carries the column's display format only when its slot has a summary; e.g.
        // TUTAR's two sums use #,##0.00 and its third slot stays empty.
        for (int p = 0; p < 3; ++p)
            c.summaries[size_t(p)] = {d.summaries[size_t(p)], d.summaries[size_t(p)] == SummaryNone ? QString() : d.format};
    }
    return design.save();
}

bool exists(db::Connection& c, const QString& guid)
{
    // Any row with the GUID, whether a category or a report, counts as existing.
    return !c.query(QStringLiteral("SELECT [GUID] FROM ") + reportsTable(kLocalLibrary) + QStringLiteral(" WHERE [GUID] = :G"),
                    {{QStringLiteral("G"), guid}})
                .rows.isEmpty();
}

bool addCategory(db::Connection& c, const QString& guid, const QString& parent, const QString& title, int order, int module)
{
    // An existing category is left as it is, title and order included, and is not counted.
    if (exists(c, guid))
        return false;
    c.execute(QStringLiteral("INSERT INTO ") + reportsTable(kLocalLibrary)
                  + QStringLiteral(" ([GUID], MASTERGUID, TITLE, REPORTTYPE, MODULEID, ORDERNO) VALUES (:G, :M, :T, 0, :MO, :O)"),
              {{QStringLiteral("G"), guid},
               {QStringLiteral("M"), parent},
               {QStringLiteral("T"), title},
               {QStringLiteral("MO"), module},
               {QStringLiteral("O"), order}});
    return true;
}

}  // namespace

int addDemoReports(db::Connection& connection, int module)
{
    // The library is attached first, since every query and insert below names its table.
    attachReportLibrary(connection, kLocalLibrary);
    // Each category adds one when inserted, so a first run on an empty library counts 3 here and 6
    // in all.
    int added = int(addCategory(connection, kRoot, QString(), QStringLiteral("Novarta Raporları"), 1, module))
        + int(addCategory(connection, kSales, kRoot, QStringLiteral("Satış"), 1, module))
        + int(addCategory(connection, kService, kRoot, QStringLiteral("Servis"), 2, module));
    for (const DemoReport& demo : demoReports()) {
        if (exists(connection, QString::fromLatin1(demo.guid)))
            continue;
        TNvrReportDesigner report;
        report.setCnn(&connection);
        // The report takes its fixed GUID and its category's GUID, both converted by guidOf.
        report.setReportId(guidOf(QString::fromLatin1(demo.guid)));
        report.setMasterGuid(guidOf(demo.parent));
        report.setReportCaption(QString::fromUtf8(demo.title));
        report.SetReportSql(QString::fromUtf8(demo.sql));
        report.GridDesignStream() = gridDesignOf(demo.columns);
        report.Aktif_Modul = module;
        // Marked new, since reports already present were skipped above.
        report.setNew(true);
        report.SaveReport();
        // The order number is set by a separate update after the save, matched by the demo's GUID.
        connection.execute(QStringLiteral("UPDATE ") + reportsTable(kLocalLibrary) + QStringLiteral(" SET ORDERNO = :O WHERE [GUID] = :G"),
                           {{QStringLiteral("O"), demo.order}, {QStringLiteral("G"), QString::fromLatin1(demo.guid)}});
        ++added;
    }
    return added;
}

}  // namespace reporting
