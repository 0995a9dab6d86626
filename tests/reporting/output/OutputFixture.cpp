#include "OutputFixture.h"

#include <QProcess>

using namespace reporting;

QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& path, int first, int last)
{
    QStringList args{"-layout"};
    if (first > 0)
        args << "-f" << QString::number(first);
    if (last > 0)
        args << "-l" << QString::number(last);
    return runTool("pdftotext", args << path << "-");
}

void OutputFixture::SetUp()
{
    QVector<QVariantList> data;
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
