// The graphical print of a text report on a recording device: page footers, repeated headers,
// landscape page length, the last page's fill; the orientation proposal and the page estimate.

#include "support/QtPrinters.h"
#include "text_printing/WindowsPrint.h"

#include <gtest/gtest.h>

namespace {

// Stores every written line with the bold flag in force at that moment, so a test can check the
// style of each line. The size field keeps only the last point size set.
class RecordingDevice final : public TextDevice {
public:
    struct Line {
        QString text;
        bool bold;
    };
    QVector<Line> lines;
    bool bold = false;
    int size = 0;

    void setStyle(const QString&, int pointSize, bool b) override
    {
        bold = b;
        size = pointSize;
    }
    void writeLine(const QString& line) override { lines.push_back({line, bold}); }

    // Returns the indices of the footer lines, found by their fixed prefix.
    QVector<int> footers() const
    {
        QVector<int> at;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].text.startsWith(QLatin1String(" Sayfa : ")))
                at << i;
        return at;
    }
};

// A title, the column header and its dashed rule, then numbered rows.
QStringList report(int rows)
{
    // Each row number is padded to width 6, so row 7 becomes "      7 satir". The dashed rule is
    // what PrintWindows keys its paging on, as the no-rule test shows.
    QStringList lines{QStringLiteral("Rapor"), QStringLiteral(" KODU   ADI"), QStringLiteral(" ------ ------")};
    for (int i = 0; i < rows; ++i)
        lines << QStringLiteral(" %1 satir").arg(i, 6);
    return lines;
}

}  // namespace

TEST(PrintWindows, FootersBeforeLines75_144_216WithHeadersRepeated)
{
    RecordingDevice device;
    // The 230 rows plus the three heading lines make 233 input lines.
    const QStringList lines = report(230);
    PrintWindows(lines, device, WindowsPrintSettings{});
    QStringList texts;
    for (const auto& l : device.lines)
        texts << l.text;
    // Each footer stands right before the report line it precedes.
    for (int reportLine : {75, 144, 216}) {
        const int at = int(texts.indexOf(lines[reportLine]));
        // At least 9 keeps the index at - 8 inside the list.
        ASSERT_GE(at, 9);
        EXPECT_EQ(texts[at - 8], "");
        EXPECT_EQ(texts[at - 6], QStringLiteral(" Sayfa : %1 \f").arg(reportLine == 75 ? 1 : (reportLine - 1) / 72 + 1));
        EXPECT_EQ(texts[at - 1], " ------ ------");
        EXPECT_EQ(texts[at - 2], " KODU   ADI");
        EXPECT_EQ(texts[at - 7], " ___________");
        EXPECT_TRUE(device.lines[at - 7].bold);
        // The bold underline before the footer must not leak into the next page's first report
        // line.
        EXPECT_FALSE(device.lines[at].bold);
    }
    // Three page breaks plus the footer that closes the last page make four footers.
    EXPECT_EQ(device.footers().size(), 4);  // three breaks and the last page
}

TEST(PrintWindows, TitleIsBoldUntilTheRuleAndTotalsRuleTurnsBoldOn)
{
    RecordingDevice device;
    QStringList lines = report(2);
    lines << QStringLiteral("   ========") << QStringLiteral("   12");
    PrintWindows(lines, device, WindowsPrintSettings{});
    EXPECT_TRUE(device.lines[0].bold);
    // Bold stays on from the title through the dashed rule (index 2) and is off for the first row
    // (index 3). The "========" line at index 5 turns bold back on.
    EXPECT_TRUE(device.lines[2].bold);
    EXPECT_FALSE(device.lines[3].bold);
    EXPECT_TRUE(device.lines[5].bold);
    // 9 is the point size the default settings give.
    EXPECT_EQ(device.size, 9);
}

TEST(PrintWindows, LastPageIsFilledToItsFooter)
{
    RecordingDevice device;
    PrintWindows(report(10), device, WindowsPrintSettings{});  // 13 lines on a page of 75
    // 13 lines of the report, then 60 filler lines up to index 73 where the rule goes, then the
    // rule and the footer: 75 lines in all.
    ASSERT_EQ(device.lines.size(), 13 + (73 - 13) + 2);
    EXPECT_EQ(device.lines[73].text, " ___________");
    // The last page's footer carries no form feed, unlike the page-break footers.
    EXPECT_EQ(device.lines[74].text, " Sayfa : 1");
}

TEST(PrintWindows, LandscapePageHolds53Lines)
{
    WindowsPrintSettings settings;
    settings.landscape = true;
    EXPECT_EQ(windowsPageLength(settings), 53);
    RecordingDevice device;
    const QStringList lines = report(60);
    PrintWindows(lines, device, settings);
    QStringList texts;
    for (const auto& l : device.lines)
        texts << l.text;
    // The 60 rows give 63 lines, so a break is due. Report lines fill indices 0 to 52, the empty
    // line is at 53, the rule at 54 and the footer at 55.
    EXPECT_EQ(texts.indexOf(" Sayfa : 1 \f"), 55);  // 53 lines, an empty one and the rule before it
}

TEST(PrintWindows, NoDashedRuleMeansNoFooters)
{
    RecordingDevice device;
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("satir");
    PrintWindows(lines, device, WindowsPrintSettings{});
    // Without a dashed rule the 200 lines pass through one for one.
    EXPECT_EQ(device.lines.size(), 200);
    EXPECT_TRUE(device.footers().isEmpty());
}

TEST(Orientation, WideReportProposesLandscapeAndNarrowOneInLandscapePortrait)
{
    QStringList wide{QString(120, QLatin1Char('x'))};
    OrientationCheck check = checkOrientation(wide, false, 105, 9);
    EXPECT_EQ(check.proposal, OrientationProposal::Landscape);
    // A 120-column line in portrait is over the limit of 105, so landscape is proposed, and the
    // question starts with the measured width.
    EXPECT_EQ(check.question, "120 : Rapor genişliği çok fazla, yatay baskı yapılsın mı ?");
    EXPECT_EQ(checkOrientation({QString(80, QLatin1Char('x'))}, true, 105, 9).proposal, OrientationProposal::Portrait);
    // An 80-column report already in landscape gets a portrait proposal with 9 as the last
    // argument. With 10 the answer is Keep.
    EXPECT_EQ(checkOrientation({QString(80, QLatin1Char('x'))}, true, 105, 10).proposal, OrientationProposal::Keep);
    QStringList late(16, QStringLiteral("x"));
    late << QString(200, QLatin1Char('x'));  // only the first 16 lines count
    // The 200-column line is the 17th and is not measured, so nothing is proposed.
    EXPECT_EQ(checkOrientation(late, false, 105, 9).proposal, OrientationProposal::Keep);
}

struct EstimateCase {
    int lines;
    int dosLines;
    int pages;
};

class PageEstimate : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(PageEstimate, RoundsHalvesToEven)
{
    EXPECT_EQ(estimatePages(GetParam().lines, GetParam().dosLines), GetParam().pages);
}

// The expected pages fit lines divided by (dosLines - 2), rounded half to even. For example 10 / 4
// = 2.5 gives 2 and 14 / 4 = 3.5 gives 4, while 133 / 53 ≈ 2.51 gives 3. With dosLines 2 the
// divisor is 0 and the estimate is 0.
INSTANTIATE_TEST_SUITE_P(Cases, PageEstimate,
                         ::testing::Values(EstimateCase{10, 6, 2}, EstimateCase{14, 6, 4}, EstimateCase{106, 55, 2},
                                           EstimateCase{132, 55, 2}, EstimateCase{133, 55, 3}, EstimateCase{5, 2, 0}));

TEST(PageEstimate, Text)
{
    // 159 lines on pages of 55 give 159 / 53 = 3 pages, and the text reports both numbers.
    EXPECT_EQ(pageEstimateText(159, 55), "Satir Sayisi:159  Yaklaşık Sayfa Sayısı:3");
}
