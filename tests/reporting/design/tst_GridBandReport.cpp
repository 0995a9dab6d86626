// The band report generated from a report's grid, laser and dot matrix, compared with golden
// files: band placement (heights and the running Y), the expression texts, the display formats.
#include "reporting/design/GridBandReport.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace reporting;

namespace {

// A grid that covers the generator's cases: a date column with format and alignment, a hidden
// grouping column, a plain text column, a count with a footer summary, an amount summed in both
// footer and group footer, and a hidden column with nothing else set.
GridDesign salesGrid()
{
    GridDesign g;
    // Returns the grid's column for the field by reference, so the caller can go on setting
    // properties on it.
    const auto add = [&g](const char* field, const char* caption, int width) -> GridDesignColumn& {
        GridDesignColumn& c = g.column(QString::fromUtf8(field));
        c.caption = QString::fromUtf8(caption);
        c.width = width;
        return c;
    };
    GridDesignColumn& date = add("TARIH", "Tarih", 80);
    date.properties = kDateEditor;
    date.displayFormat = "dd.MM.yyyy";
    date.alignment = 2;
    GridDesignColumn& group = add("URUN_GRUBU", "Ürün Grubu", 100);
    // Grouped at index 0 while not visible: the case of a grouping column that is not a printed
    // column.
    group.groupIndex = 0;
    group.visible = false;
    add("URUN", "Ürün", 160);
    GridDesignColumn& count = add("ADET", "Adet", 60);
    count.properties = kCurrencyEditor;
    count.displayFormat = "###0";
    count.alignment = 1;
    count.summaries[SummaryFooter] = {SummaryCount, ""};
    GridDesignColumn& amount = add("TUTAR", "Tutar", 100);
    amount.properties = kCurrencyEditor;
    amount.displayFormat = ",0.00";
    amount.alignment = 1;
    amount.summaries[SummaryFooter] = {SummarySum, ",0.00"};
    amount.summaries[SummaryGroupFooter] = {SummarySum, ",0.00"};
    // Hidden, with no summary and no grouping.
    add("GIZLI", "Gizli", 50).visible = false;
    return g;
}

QString number(double v)
{
    // Rounds to two decimals, then prints fixed with two places, so floating noise cannot change
    // the golden text. For example, 3.14159 gives 314.159, which rounds to 314 and prints as 3.14.
    return QString::number(std::round(v * 100) / 100, 'f', 2);
}

const char* kindName(BandKind k)
{
    switch (k) {
    case BandKind::ReportTitle: return "ReportTitle";
    case BandKind::ReportSummary: return "ReportSummary";
    case BandKind::PageHeader: return "PageHeader";
    case BandKind::PageFooter: return "PageFooter";
    case BandKind::Header: return "Header";
    case BandKind::Footer: return "Footer";
    case BandKind::GroupHeader: return "GroupHeader";
    case BandKind::GroupFooter: return "GroupFooter";
    case BandKind::MasterData: return "MasterData";
    case BandKind::DetailData: return "DetailData";
    case BandKind::Child: return "Child";
    }
    // A value outside the named kinds prints as "?".
    return "?";
}

// The generated report as lines of text, sizes in designer units.
QString dump(const GridBandReport& r)
{
    QString out;
    QTextStream s(&out);
    // Only the first page is dumped. value(0) avoids indexing into an empty page list.
    const ReportPageDef& page = r.document.pages.value(0);
    s << "page " << page.name << " size " << page.size.width() << "x" << page.size.height() << " margins " << page.margins.left()
      << "," << page.margins.top() << "," << page.margins.right() << "," << page.margins.bottom() << " scale " << number(r.scale)
      << "\n";
    for (const NamedStyle& st : r.document.styles)
        s << "style " << st.name << " " << st.style.family << " " << st.style.pointSize << (st.style.bold ? " bold" : "")
          << " frame " << st.style.frameLines << "\n";
    for (int i = 0; i < page.bands.size(); ++i) {
        const Band& b = page.bands[i];
        // Placements are matched to bands by index. A missing placement reads as default values
        // rather than indexing past the end.
        const GridBandPlacement& p = r.placements.value(i);
        s << "band " << kindName(b.kind) << " " << b.name << " y " << number(p.top) << " height " << number(p.height)
          << (b.stretch ? " stretch" : "");
        if (!b.condition.isEmpty())
            s << " condition " << b.condition;
        if (!b.dataset.isEmpty())
            s << " dataset " << b.dataset;
        s << "\n";
        for (const ReportObject& o : b.objects) {
            // Object rectangles are divided by tenthsOfUnits(1), which turns them back into
            // designer units like the page figures.
            s << "  " << o.name << " [" << number(o.rect.x() / tenthsOfUnits(1)) << " " << number(o.rect.y() / tenthsOfUnits(1))
              << " " << number(o.rect.width() / tenthsOfUnits(1)) << " " << number(o.rect.height() / tenthsOfUnits(1))
              << "] align " << Qt::hex << o.align << Qt::dec << " style " << o.style;
            if (!o.format.isEmpty())
                s << " format " << o.format;
            s << " text " << o.text << "\n";
        }
    }
    return out;
}

struct GoldenCase {
    const char* name;
    int type;
    bool landscape;
    const char* file;
};

class GridBandGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GridBandGolden, MatchesTheGoldenFile)
{
    const GoldenCase& c = GetParam();
    PageDesign page;
    page.landscape = c.landscape;
    page.headerLeft = "Novarta";
    page.footerLeft = "Yetkili";
    GridBandOptions options;
    options.type = c.type;
    options.caption = "Ürün Satışları";
    // The band report is built from the grid, page and options, and only its text dump is
    // compared.
    const QString text = dump(ACreateFRDesingExecute(salesGrid(), page, options));
    // Golden files are read from the source tree, so NOVARTA_TESTS_SOURCE_DIR must be defined for
    // this test to build.
    const QString path = QStringLiteral(NOVARTA_TESTS_SOURCE_DIR "/reporting/design/golden/") + c.file;
    QFile file(path);
    // With NOVARTA_UPDATE_GOLDEN set, the current dump is written as the new golden file and the
    // test returns without comparing.
    if (qEnvironmentVariableIsSet("NOVARTA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // Compared as std::string so that a mismatch prints both texts.
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(file.readAll()).toStdString());
}

// Laser portrait, dot matrix portrait and laser landscape, each checked against its own golden
// file.
INSTANTIATE_TEST_SUITE_P(Types, GridBandGolden,
                         ::testing::Values(GoldenCase{"Laser", GridBandLaser, false, "laser.txt"},
                                           GoldenCase{"DotMatrix", GridBandDotMatrix, false, "dotmatrix.txt"},
                                           GoldenCase{"LaserLandscape", GridBandLaser, true, "laser-landscape.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridBandFormats, NumberFormatsOfTheGrid)
{
    // Pairs of grid format and band format. A leading comma becomes #,##0, so ",0.00" turns into
    // "#,##0.00", and a " TL" suffix is kept. Formats already in band form, and the empty one,
    // pass through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {",0.00", "#,##0.00"}, {",0.00 TL", "#,##0.00 TL"}, {"#,##0.00", "#,##0.00"}, {"###0", "###0"}, {"", ""},
    };
    for (const auto& [grid, band] : cases)
        EXPECT_EQ(bandNumberFormat(grid), band) << grid;
}

}  // namespace
