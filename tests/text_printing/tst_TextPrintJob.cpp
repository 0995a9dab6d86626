// Report lines made ready for text printers: paging, repeated headers, bills and their slips, the
// code page, and the raw job through the session printer.

#include "support/QtPrinters.h"
#include "support/SessionFixture.h"
#include "session/ConfigStore.h"
#include "text_printing/Iconv.h"
#include "text_printing/RecordingPrinter.h"
#include "text_printing/TTranPrn.h"
#include "text_printing/TextOutputHooks.h"
#include "text_printing/TextPrintJob.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Builds the lines "satir 0" up to "satir count-1". The line at headerRuleAt becomes a dashed
// rule, and the paging tests show that the line before the rule and the rule itself are repeated
// after each break; with -1 there is no rule and no header is repeated.
QStringList numbered(int count, int headerRuleAt = -1)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << (i == headerRuleAt ? QStringLiteral("---- -- ----") : QStringLiteral("satir %1").arg(i));
    return lines;
}

// A break is the \f appended to the last line of a page, not a line of its own. The only exception
// is a final form feed, which stands alone, so indexes here are positions in the output list.
QVector<int> formFeedIndexes(const QStringList& lines)
{
    QVector<int> at;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(QLatin1Char('\f')))
            at << i;
    return at;
}

// Condensed is off, so no character 15 is appended to the first line and only the report text is
// compared.
TextPageSettings plain(int linesPerPage, bool finalFormFeed = false)
{
    TextPageSettings s;
    s.condensed = false;
    s.linesPerPage = linesPerPage;
    s.finalFormFeed = finalFormFeed;
    return s;
}

}  // namespace

TEST(TextPaging, FormFeedsAt54And108WithHeadersAfterEachBreak)
{
    const QStringList out = paginateText(numbered(120, 4), {}, {}, plain(55));
    EXPECT_EQ(formFeedIndexes(out), (QVector<int>{54, 108}));
    for (int at : {54, 108}) {
        EXPECT_EQ(out[at + 1], "satir 3");
        EXPECT_EQ(out[at + 2], "---- -- ----");
    }
    EXPECT_EQ(out.size(), 124);
}

TEST(TextPaging, WithoutHeaderRuleNoHeadersAreRepeated)
{
    const QStringList out = paginateText(numbered(120), {}, {}, plain(55));
    EXPECT_EQ(formFeedIndexes(out), (QVector<int>{54, 108}));
    EXPECT_EQ(out.size(), 120);
    EXPECT_EQ(out[55], "satir 55");
}

// A page length of 0 turns paging off. finalFormFeed then adds a single \f line after the 200
// report lines, at index 200.
TEST(TextPaging, ZeroLinesPerPageIsOneContinuousPage)
{
    const QStringList out = paginateText(numbered(200), {}, {}, plain(0, true));
    EXPECT_EQ(formFeedIndexes(out), (QVector<int>{200}));  // only the final form feed
}

// Condensed appends character 15 to the first line. With 10 lines per page the first break lands
// on index 9 and is followed by the given headers H1 and H2. finalFormFeed ends the output with a
// lone \f.
TEST(TextPaging, CondensedCommandOnTheFirstLineAndGivenHeaders)
{
    TextPageSettings s = plain(10, true);
    s.condensed = true;
    const QStringList out = paginateText(numbered(12), QStringLiteral("H1"), QStringLiteral("H2"), s);
    EXPECT_EQ(out[0], QStringLiteral("satir 0") + QChar(15));
    EXPECT_EQ(out.mid(9, 3), (QStringList{"satir 9\f", "H1", "H2"}));
    EXPECT_EQ(out.last(), "\f");
}

// The first slip of 40 items breaks at 40; later breaks fall at 60, 85 and 110. The break line
// also carries billPageCommand after its \f.
TEST(BillPaging, BreaksAt40_60_85_110WithThePageCommand)
{
    const QStringList out = paginateBill(numbered(130), {}, {}, plain(55), 40);
    EXPECT_EQ(formFeedIndexes(out), (QVector<int>{40, 60, 85, 110}));
    EXPECT_EQ(out[40], QStringLiteral("satir 40\f") + billPageCommand());
    // The command is compared byte for byte, so any change to it shows here and in the two-slip
    // job test below.
    EXPECT_EQ(billPageCommand().toLatin1(), QByteArray("\x1b\x63\x30\x04"));
}

// After the first slip the page length is the first slip's length less 15, taken as a length
// whatever its sign: a short first slip keeps breaking.
struct BillBreakCase {
    const char* name;
    // Number of items on the first slip, passed straight to paginateBill.
    int firstPageItems;
    int lines;
    // Expected indexes of the lines holding a form feed.
    QVector<int> breaks;
};

class BillBreaks : public ::testing::TestWithParam<BillBreakCase> {};

TEST_P(BillBreaks, FollowTheFirstSlipAndThePageLength)
{
    const BillBreakCase& c = GetParam();
    EXPECT_EQ(formFeedIndexes(paginateBill(numbered(c.lines), {}, {}, plain(55), c.firstPageItems)), c.breaks);
}

// Worked cases: Ten gives 10 - 15 = -5, taken as 5, so breaks fall at 15, 20 and so on. Five gives
// 10, so 15, 25, 35. Fifteen gives 0, so there is only the first-slip break.
INSTANTIATE_TEST_SUITE_P(FirstSlips, BillBreaks,
                         ::testing::Values(BillBreakCase{"Default", 40, 130, {40, 60, 85, 110}},
                                           BillBreakCase{"Ten", 10, 40, {10, 15, 20, 25, 30, 35}},
                                           BillBreakCase{"Five", 5, 40, {5, 15, 25, 35}},
                                           BillBreakCase{"Twenty", 20, 40, {20, 25, 30, 35}},
                                           BillBreakCase{"FifteenHasNoLaterLength", 15, 40, {15}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With 0 lines per page even the first-slip break is skipped, whatever firstPageItems says.
TEST(BillPaging, NoBreaksWhenTextPagingIsOff)
{
    EXPECT_TRUE(formFeedIndexes(paginateBill(numbered(130), {}, {}, plain(0), 40)).isEmpty());
}

// billSlips cuts after each \f. Each later slip starts with the line end that followed the \f plus
// 11 more empty lines. Text after the last \f becomes a slip of its own.
TEST(BillSlips, LaterSlipsStartLowerAndTheTailIsNotLost)
{
    const QString text = QStringLiteral("a\r\nb\f\r\nc\r\nd\f\r\ne\r\n");
    const QStringList slips = billSlips(text);
    ASSERT_EQ(slips.size(), 3);
    EXPECT_EQ(slips[0], "a\r\nb\f");
    EXPECT_EQ(slips[1], QStringLiteral("\r\n") + QStringLiteral("\r\n").repeated(11) + QStringLiteral("c\r\nd\f"));
    EXPECT_EQ(slips[2], QStringLiteral("\r\n") + QStringLiteral("\r\n").repeated(11) + QStringLiteral("e\r\n"));
    // A tail made only of a line end adds no slip, so a bill ending in \f\r\n stays one slip.
    EXPECT_EQ(billSlips(QStringLiteral("a\f\r\n")).size(), 1);  // only a line end after the last form feed
}

TEST(Cp857, TurkishLettersAndCommandsBecomeThePrintersBytes)
{
    // The expected bytes are compared as a table, one byte per letter, upper and lower case alike.
    EXPECT_EQ(toCp857(QStringLiteral("çğıİöşüÇĞÖŞÜ")), QByteArray("\x87\xa7\x8d\x98\x94\x9f\x81\x80\xa6\x99\x9e\x9a"));
    EXPECT_EQ(toCp857(QStringLiteral("\x1b"
                                     "E\x0f\x0c")),
              QByteArray("\x1b"
                         "E\x0f\x0c"));
    // Unmapped characters turn into one '?' each, so the byte count still equals the character
    // count.
    EXPECT_EQ(toCp857(QStringLiteral("a€b✓c")), QByteArray("a?b?c"));  // CP857 has neither
}

// Each test gets a fresh session and a recording printer that keeps jobs instead of sending them.
// Its default names, EPSON-LX and TM-T88, are what the ChoosePrinter tests pick from.
class PrintSession : public ::testing::Test {
protected:
    SessionFixture s;
    ScopedRecordingPrinter sink;
};

// The job holds the converted text with \r\n line ends, the condensed character 15 after the first
// line, and a final form-feed line. The Dokum* entries in the temp folder must be the same before
// and after, and TTranPrn must not be left busy.
TEST_F(PrintSession, TextPrintSendsOneJobAndLeavesNoTemporaryFile)
{
    const QStringList before = QDir::temp().entryList({QStringLiteral("Dokum*")});
    PrintTextDos({QStringLiteral("Şef: Ayşe"), QStringLiteral("Toplam")}, {}, {}, QStringLiteral("EPSON-LX"));
    ASSERT_EQ(sink.printer.jobs.size(), 1);
    EXPECT_EQ(sink.printer.jobs[0].data,
              QByteArray("\x9e"
                         "ef: Ay\x9f"
                         "e\x0f\r\nToplam\r\n\x0c\r\n"));
    EXPECT_EQ(QDir::temp().entryList({QStringLiteral("Dokum*")}), before);
    EXPECT_FALSE(TTranPrn::busy());
}

TEST_F(PrintSession, EmptyReportPrintsNothing)
{
    // An empty report sends no job at all, not even a lone form feed.
    PrintTextDos({}, {}, {}, QStringLiteral("EPSON-LX"));
    EXPECT_TRUE(sink.printer.jobs.isEmpty());
}

TEST_F(PrintSession, PrinterFailureIsShownAndReported)
{
    // The recording printer returns this status for the next job, and PrintTextDos must turn it
    // into the dialog text checked below.
    sink.printer.nextStatus = RawPrintStatus::OpenPrinterFailed;
    PrintTextDos({QStringLiteral("x")}, {}, {}, QStringLiteral("YOK"));
    EXPECT_EQ(s.dialogs.texts(), QStringList{"Error:OpenPrinter!"});
}

TEST_F(PrintSession, TwoSlipBillAsksBetweenSlips)
{
    // The single queued Yes answers the question shown between the two slips.
    s.dialogs.answers << true;
    // 50 items exceed the 40 of the first slip, so the bill goes out as two jobs.
    PrintBillDos(numbered(50), {}, {}, QStringLiteral("TM-T88"));
    ASSERT_EQ(sink.printer.jobs.size(), 2);
    EXPECT_EQ(s.dialogs.texts(), QStringList{"2. Adisyonu Taktiktan Sonra TAMAM a basiniz..."});
    EXPECT_TRUE(sink.printer.jobs[0].data.endsWith("satir 40\x0c"));
    // The second slip: the rest of the break line (the page command), 11 empty lines, the items.
    EXPECT_TRUE(
        sink.printer.jobs[1].data.startsWith(QByteArray("\x1b\x63\x30\x04\r\n") + QByteArray("\r\n").repeated(11) + "satir 41"));
}

TEST_F(PrintSession, TwoSlipBillWithoutFinalFormFeedPrintsItsLastPart)
{
    // With this Printer entry set to 0 no final form feed is sent, so the second job must still
    // end with the last item and its line end.
    WriteConfigPC(QStringLiteral("Printer"), QStringLiteral("Sayfa Sonu Komutu Gonder"), QStringLiteral("0"));
    s.dialogs.answers << true;
    PrintBillDos(numbered(50), {}, {}, QStringLiteral("TM-T88"));
    ASSERT_EQ(sink.printer.jobs.size(), 2);
    EXPECT_TRUE(sink.printer.jobs[1].data.endsWith("satir 49\r\n"));
}

TEST_F(PrintSession, OneSlipBillWhenTheWorkstationSaysSo)
{
    // With this Adisyon entry set to 0 the long bill is printed as one job and no question is
    // asked.
    WriteConfigPC(QStringLiteral("Adisyon"), QStringLiteral("Uzun Adisyonlari 2 sayfada bas"), QStringLiteral("0"));
    PrintBillDos(numbered(50), {}, {}, QStringLiteral("TM-T88"));
    EXPECT_EQ(sink.printer.jobs.size(), 1);
    EXPECT_TRUE(s.dialogs.transcript.isEmpty());
}

TEST_F(PrintSession, ProposedPrinterIsUsedWithoutAsking)
{
    // Counts calls to the hook, so the test can show that matching names never open the chooser.
    int asked = 0;
    textOutputHooks().choosePrinter = [&](const QStringList&, int) -> std::optional<QString> {
        ++asked;
        return std::nullopt;
    };
    EXPECT_EQ(ChoosePrinter(QStringLiteral("TM-T88")), QStringLiteral("TM-T88"));
    EXPECT_EQ(ChoosePrinter(QStringLiteral("LX")), QStringLiteral("EPSON-LX"));  // the last entry containing it
    EXPECT_EQ(asked, 0);
}

TEST_F(PrintSession, DialogOffersTheListWithTheDefaultSelected)
{
    // This name is added to the printer list but does not appear in the offered list below.
    sink.printer.names << QStringLiteral("Rendering Subsystem");
    QStringList offered;
    // -2 is a start value that neither a real index nor the -1 convention could produce, so it
    // shows whether the hook ran.
    int selected = -2;
    textOutputHooks().choosePrinter = [&](const QStringList& names, int index) -> std::optional<QString> {
        offered = names;
        selected = index;
        return std::nullopt;  // cancelled
    };
    // An unknown name opens the chooser with index 1 selected, and a cancelled chooser makes
    // ChoosePrinter return nullopt.
    EXPECT_EQ(ChoosePrinter(QStringLiteral("YOK")), std::nullopt);
    EXPECT_EQ(offered, (QStringList{"EPSON-LX", "TM-T88"}));
    EXPECT_EQ(selected, 1);
}
