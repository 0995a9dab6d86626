/*
 * Builds the rows and the report the designer tests share: salesRows makes numbered rows split
 * into groups on GRUP, groupSums adds up TUTAR per group from those same rows, and
 * designSalesReport drives DesignModel's commands to build a report reading them through the link
 * frDB. The tests paginate salesRows with that report and compare its "Toplam:" lines with
 * groupSums.
 */
#include "DesignerFixture.h"

using namespace reporting;
using namespace reporting::designer;

namespace designertest {

// Row i gets NO i+1, GRUP "G" and i/groupSize padded to two digits, and TUTAR (i*37)%101; with
// groupSize 40, row 45 is in G01 with TUTAR 1665%101 = 49. GRUP only grows with i, so the rows
// come out grouped.
TableSource salesRows(int rows, int groupSize)
{
    QVector<QVariantList> data;
    for (int i = 0; i < rows; ++i)
        data << QVariantList{i + 1, QStringLiteral("G%1").arg(i / groupSize, 2, 10, QLatin1Char('0')),
                             QStringLiteral("Ürün %1").arg(i + 1), qint64((i * 37) % 101)};
    return TableSource({"NO", "GRUP", "AD", "TUTAR"}, data);
}

// A new sum starts at the first row and wherever GRUP differs from the row before, so a group that
// came back later would get a second sum; no rows give an empty vector.
QVector<qint64> groupSums(const TableSource& rows)
{
    QVector<qint64> sums;
    QString group;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (r == 0 || rows.value(r, 1).toString() != group)
            sums << 0;
        group = rows.value(r, 1).toString();
        sums.last() += rows.value(r, 3).toLongLong();
    }
    return sums;
}

// The bands are added in an order that is not their place in the list; the model puts each where
// its kind belongs. The group header breaks on GRUP, and the footer sums TUTAR over MasterData1.
void designSalesReport(DesignModel& model)
{
    model.edit(QStringLiteral("Veri"), [](ReportDocument& doc) { doc.links << DataLink{QStringLiteral("frDB"), QStringLiteral("Sorgu")}; });
    const QString title = model.addBand(BandKind::ReportTitle);
    model.addObject(ObjectKind::Text, title, QRectF(0, 0, 1000, 80), QStringLiteral("Satış Raporu"));
    const QString pageFooter = model.addBand(BandKind::PageFooter);
    model.addObject(ObjectKind::Text, pageFooter, QRectF(1400, 0, 500, 50), QStringLiteral("[Page#] / [TotalPages#]"));
    const QString header = model.addBand(BandKind::GroupHeader);
    model.editBand(header, QStringLiteral("Koşul"), [](Band& b) { b.condition = QStringLiteral("frDB.\"GRUP\""); });
    model.addObject(ObjectKind::Text, header, QRectF(0, 0, 600, 50), QStringLiteral("Grup: [frDB.\"GRUP\"]"));
    const QString data = model.addBand(BandKind::MasterData);
    model.addObject(ObjectKind::Text, data, QRectF(0, 0, 200, 50), QStringLiteral("[frDB.\"NO\"]"));
    model.addObject(ObjectKind::Text, data, QRectF(200, 0, 1000, 50), QStringLiteral("[frDB.\"AD\"]"));
    model.addObject(ObjectKind::Text, data, QRectF(1200, 0, 400, 50), QStringLiteral("[frDB.\"TUTAR\"]"));
    const QString footer = model.addBand(BandKind::GroupFooter);
    model.addObject(ObjectKind::Text, footer, QRectF(0, 0, 1600, 50), QStringLiteral("Toplam: [SUM(<frDB.\"TUTAR\">, MasterData1)]"));
}

}  // namespace designertest
