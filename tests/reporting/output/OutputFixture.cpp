/*
 * Builds the shared report: 120 rows of number, Turkish name and amount, the built-in layout with
 * title, row, page and total texts, and a paginator that counts all pages before each test.
 */
#include "OutputFixture.h"

using namespace reporting;

void OutputFixture::SetUp()
{
    QVector<QVariantList> data;
    // Amounts are i * 1.5, so the total over 1..120 is 1.5 * 7260 = 10890, shown as 10.890,00.
    for (int i = 1; i <= 120; ++i)
        data << QVariantList{i, QStringLiteral("Çağrı Işıkçı Şükrü Öğün %1").arg(i), i * 1.5};
    rows = std::make_unique<TableSource>(QStringList{"NO", "ADI", "TUTAR"}, data);
    ReportDocument doc = builtInLayout();
    doc.findObject("Memo1")->text = QStringLiteral("Müşteri Listesi");
    doc.findObject("Memo4")->text = QStringLiteral("[frDB.\"NO\"]  [frDB.\"ADI\"]");
    doc.findObject("Memo36")->text = QStringLiteral("Sayfa [Page#]/[TotalPages#]");
    doc.findObject("Memo3")->text = QStringLiteral("Toplam [SUM(<frDB.\"TUTAR\">,MasterData1)]");
    doc.findObject("Memo3")->format = QStringLiteral("#,##0.00");
    doc.pages[0].bands.removeIf([](const Band& b) { return b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter; });
    paginator = std::make_unique<Paginator>(doc, QHash<QString, const ReportDataSource*>{{"frDB", rows.get()}});
    paginator->countAll();
}
