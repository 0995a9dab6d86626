// The template language against golden files: a template and the rows of a real SQLite database
// must give exactly the stored lines. UPDATE_GOLDEN=1 rewrites the stored lines after a deliberate
// change; read the difference before committing it.

#include "ReportFixture.h"
#include "data/TNovartaDB.h"
#include "support/QtPrinters.h"
#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "session/SessionSettings.h"
#include "text_printing/RecordingPrinter.h"
#include "text_printing/PrinterCommands.h"
#include "text_printing/TemplateValues.h"
#include "text_printing/TextPrintJob.h"
#include "text_printing/TextReportGenerator.h"
#include "text_printing/TextReportSession.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Reads a golden file as lines. A missing file yields one marker line, so the comparison fails and
// names the file.
QStringList readGolden(const QString& name)
{
    QFile file(QDir(ReportFixture::goldenFolder()).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing golden file %1>").arg(name)};
    QString text = QString::fromUtf8(file.readAll());
    // Drops the single trailing \n that writeGolden adds; without this the split would end with an
    // extra empty element.
    text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Uses the same layout as installTemplate: lines joined by \n, plus one trailing \n.
void writeGolden(const QString& name, const QStringList& lines)
{
    QFile file(QDir(ReportFixture::goldenFolder()).filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// Control characters made visible, so the golden files stay readable text.
QStringList visible(QStringList lines)
{
    for (QString& line : lines) {
        QString shown;
        for (const QChar c : line)
            shown += c.unicode() < 32 ? QStringLiteral("<%1>").arg(c.unicode(), 3, 10, QLatin1Char('0')) : QString(c);
        line = shown;
    }
    return lines;
}

void compareWithGolden(const QString& golden, const QStringList& actual)
{
    // Any nonzero integer rewrites the file before the comparison, so the test then passes and the
    // change is visible only in the file's difference.
    if (qEnvironmentVariableIntValue("UPDATE_GOLDEN"))
        writeGolden(golden, actual);
    EXPECT_EQ(actual, readGolden(golden));
}

struct GoldenCase {
    const char* templateName;
    // WHERE 1=0 here yields no rows, so a template that needs data must bring its own SQL marker.
    const char* masterSql;  // also the detail when the template has no SQL marker
};

class GoldenReport : public ::testing::TestWithParam<GoldenCase> {};

}  // namespace

// One rows object serves as both master and detail, and the fourth argument, the extra condition,
// is empty. A SilentAbort means the generator showed a dialog and stopped, so the test fails with
// the dialog texts; any dialog at all also fails it.
TEST_P(GoldenReport, GivesTheStoredLines)
{
    ReportFixture f;
    const QString name = QString::fromLatin1(GetParam().templateName);
    f.installGoldenTemplate(name);
    ReportRows* rows = f.rows(QString::fromLatin1(GetParam().masterSql));
    TextReportGenerator generator({name, rows, rows, {}});
    QStringList lines;
    try {
        lines = generator.generate();
    } catch (const SilentAbort&) {
        FAIL() << f.dialogs.texts().join('|').toStdString();
    }
    compareWithGolden(name + QStringLiteral(".out"), visible(lines));
    EXPECT_TRUE(f.dialogs.transcript.isEmpty()) << f.dialogs.texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Templates, GoldenReport,
    ::testing::Values(GoldenCase{"BAND.LST", "SELECT * FROM HESAP WHERE 1=0"},  // rows come from the SQL marker
                      GoldenCase{"NOMIN.LST", "SELECT * FROM HESAP WHERE 1=0"},
                      GoldenCase{"MARKS.LST", "SELECT * FROM HESAP WHERE 1=0"},
                      GoldenCase{"COMPUTED.LST", "SELECT * FROM HESAP WHERE 1=0"},
                      GoldenCase{"GROUPS.LST", "SELECT * FROM HESAP WHERE 1=0"},
                      GoldenCase{"SUBGROUPS.LST", "SELECT * FROM HESAP WHERE 1=0"},
                      GoldenCase{"FATURA.RPF", "SELECT * FROM HESAP ORDER BY ID"}),
    [](const auto& info) { return QString::fromLatin1(info.param.templateName).section('.', 0, 0).toStdString(); });

// Runs BAND.LST with no rows of its own and prints the result through PrintTextDos, using the page
// headers the generator left in textReportState. It then compares the job bytes with BAND.LST.prn;
// with UPDATE_GOLDEN set, that file is first rewritten from the job.
TEST(GoldenPrinterBytes, BandReportThroughTheSink)
{
    ReportFixture f;
    ScopedRecordingPrinter sink;
    f.installGoldenTemplate(QStringLiteral("BAND.LST"));
    TextReportGenerator generator({QStringLiteral("BAND.LST"), nullptr, nullptr, {}});
    const QStringList lines = generator.generate();
    PrintTextDos(lines, textReportState().PageHeader1, textReportState().PageHeader2, QStringLiteral("EPSON-LX"));
    ASSERT_EQ(sink.printer.jobs.size(), 1);
    EXPECT_EQ(sink.printer.jobs[0].printer, "EPSON-LX");
    const QString path = QDir(ReportFixture::goldenFolder()).filePath(QStringLiteral("BAND.LST.prn"));
    QFile golden(path);
    if (qEnvironmentVariableIntValue("UPDATE_GOLDEN") && golden.open(QIODevice::WriteOnly)) {
        golden.write(sink.printer.jobs[0].data);
        golden.close();
    }
    // Reopens for reading whether or not the file was just written, so a missing golden file fails
    // here with its path.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(sink.printer.jobs[0].data, golden.readAll());
}

// Generating BAND.LST stores the two header lines of its band in the shared textReportState, where
// the printing test above takes them as page headers.
TEST(TextReportGenerator, BandLineLeavesItsHeaderLinesForThePrinter)
{
    ReportFixture f;
    f.installGoldenTemplate(QStringLiteral("BAND.LST"));
    TextReportGenerator({QStringLiteral("BAND.LST"), nullptr, nullptr, {}}).generate();
    EXPECT_EQ(textReportState().PageHeader1, " KODU       TUTAR");
    EXPECT_EQ(textReportState().PageHeader2, " ------ ----------");
}

TEST(TextReportGenerator, ConditionsOfTheQueryDialogStandAboveTheHeaders)
{
    ReportFixture f;
    textReportState().ReportConditionsText = QStringLiteral("   Tarih: 01.12.2026 - 14.12.2026   ");
    f.installTemplate(QStringLiteral("K.LST"), {QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("{[KODU ]}")});
    ReportRows* rows = f.rows(QStringLiteral("SELECT KODU FROM HESAP WHERE ID=1"));
    const QStringList lines = TextReportGenerator({QStringLiteral("K.LST"), rows, rows, {}}).generate();
    // textReportState is shared by the whole process, so the text is cleared before any assertion
    // can end the test and leak it into later tests.
    textReportState().ReportConditionsText.clear();
    ASSERT_GE(lines.size(), 5);
    // Cut to one less than the band line's length.
    EXPECT_EQ(lines.mid(0, 5), (QStringList{" Tarih: ", "", "H1", "H2", " 100     "}));
}

TEST(TextReportGenerator, FieldPositionOutsideTheListStopsNamingTheTemplateLine)
{
    ReportFixture f;
    f.installTemplate(QStringLiteral("P.RPF"), {QStringLiteral("Baslik"), QStringLiteral("[.7 ]")});
    ReportRows* rows = f.rows(QStringLiteral("SELECT KODU, ADI FROM HESAP"));
    TextReportGenerator generator({QStringLiteral("P.RPF"), rows, rows, {}});
    EXPECT_THROW(generator.generate(), SilentAbort);
    ASSERT_EQ(f.dialogs.transcript.size(), 1);
    EXPECT_EQ(f.dialogs.transcript[0].text, QStringLiteral("Şablonun 2. satırında alan sırası hatalı: .7"));
}

// Only YOKALAN raises a question, and a single Yes covers every row, leaving that field blank.
// [3YOK ] raises no question of its own.
TEST(TextReportGenerator, UnknownBandFieldAsksOnceAndNoStops)
{
    ReportFixture f;
    f.installTemplate(QStringLiteral("U.LST"), {QStringLiteral("{[KODU ][YOKALAN ][3YOK ]}")});
    ReportRows* rows = f.rows(QStringLiteral("SELECT KODU FROM HESAP ORDER BY ID"));
    f.dialogs.answers << true;
    const QStringList lines = TextReportGenerator({QStringLiteral("U.LST"), rows, rows, {}}).generate();
    EXPECT_EQ(f.dialogs.texts(), QStringList{"YOKALAN isimli alan hatali ; Devam Edilsin mi ?"});
    EXPECT_EQ(lines[0], " 100                      ");

    // With no answer queued, the same question is refused this time and generation stops.
    f.dialogs.clear();
    EXPECT_THROW(TextReportGenerator({QStringLiteral("U.LST"), rows, rows, {}}).generate(), SilentAbort);  // answered No
}

// In <027A>, 027 is decoded before A, which is not a number. The escape character is kept, the
// rest of the group is dropped, one format message is shown, and the x after the group survives.
TEST(TextReportGenerator, MalformedPrinterCommandKeepsWhatWasDecoded)
{
    ReportFixture f;
    f.installTemplate(QStringLiteral("C.RPF"), {QStringLiteral("<027A>x")});
    const QStringList lines = TextReportGenerator({QStringLiteral("C.RPF"), nullptr, nullptr, {}}).generate();
    EXPECT_EQ(lines, QStringList{QStringLiteral("\x1bx")});
    EXPECT_EQ(f.dialogs.texts(), QStringList{"Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı"});
}

TEST(TextReportGenerator, BoldRowsFollowTheFontField)
{
    ReportFixture f;
    // With this Printer entry set to 1, a row whose Font column is 1 is wrapped in the two
    // commands shown; the other rows print plain.
    WriteConfigPC(QStringLiteral("Printer"), QStringLiteral("FONT Alanina Göre Koyu Yaz"), QStringLiteral("1"));
    f.installTemplate(QStringLiteral("B.RPF"), {QStringLiteral("{[KODU ]}")});
    ReportRows* rows = f.rows(QStringLiteral("SELECT KODU, CASE WHEN ID=2 THEN 1 ELSE 0 END AS Font FROM HESAP ORDER BY ID"));
    const QStringList lines = TextReportGenerator({QStringLiteral("B.RPF"), rows, rows, {}}).generate();
    EXPECT_EQ(lines[0], " 100     ");
    EXPECT_EQ(lines[1], "\x1bG 101     \x1bH");
}

TEST(TextReportGenerator, TemplatesOfTheOldSystemAreReadAsWindows1254)
{
    ReportFixture f;
    QFile file(f.env.path(QStringLiteral("Tsr/ESKI.RPF")));
    file.open(QIODevice::WriteOnly);
    file.write("\xDE\xFD\xFE\xF0 \xDD\xE7\r\n");  // "Şışğ İç" in Windows-1254
    file.close();
    // The bytes are not valid UTF-8, so they are read as Windows-1254 and the \r\n line end is
    // removed.
    EXPECT_EQ(TextReportGenerator::loadTemplate(QStringLiteral("ESKI.RPF")), QStringList{"Şışğ İç"});
}

TEST(TextReportGenerator, MissingTemplateStopsWithItsPath)
{
    ReportFixture f;
    // A missing template shows its full path under Tsr, in native separators, and throws
    // SilentAbort.
    EXPECT_THROW(TextReportGenerator::loadTemplate(QStringLiteral("YOK.LST")), SilentAbort);
    EXPECT_EQ(f.dialogs.texts(),
              QStringList{QDir::toNativeSeparators(f.env.path(QStringLiteral("Tsr/YOK.LST"))) + " Form Dosyasi Bulunamadi"});
}

TEST(TextReportGenerator, ExtraConditionFiltersTheRowsOfTheSqlMarker)
{
    ReportFixture f;
    f.installTemplate(QStringLiteral("E.LST"),
                      {QStringLiteral(">>>>>>>>>>>>>>>"),
                       QStringLiteral("SELECT KODU FROM HESAP WHERE ID IN (SELECT ID FROM HESAP WHERE GRUP='A') ORDER BY ID"),
                       QStringLiteral("{[KODU ]}")});
    // KODU<>'100' goes behind the outer WHERE of the marker's query. Of accounts 100 and 101 in
    // group A, only 101 is listed; the report then shows a count of 1 and ends with a line holding
    // a single space.
    const QStringList lines = TextReportGenerator({QStringLiteral("E.LST"), nullptr, nullptr, QStringLiteral("KODU<>'100'")})
                                  .generate();
    EXPECT_EQ(lines[0], " 101     ");
    EXPECT_EQ(lines.last(), " ");
    EXPECT_TRUE(lines.contains(QStringLiteral(" Listelenen    1")));
}

struct SqlCase {
    const char* name;
    const char* sql;
    const char* extra;
    const char* expected;
};

class TemplateSql : public ::testing::TestWithParam<SqlCase> {};

TEST_P(TemplateSql, PreparesTheStatement)
{
    const SqlCase& c = GetParam();
    // prepareTemplateSql replaces the whole word BUGUN with the given literal. It puts the extra
    // condition plus AND right after the first WHERE that is outside parentheses, quotes and
    // brackets; when there is no such WHERE, or no extra condition, the text is unchanged.
    EXPECT_EQ(prepareTemplateSql(QString::fromUtf8(c.sql), QStringLiteral("'2026-12-14'"), QString::fromUtf8(c.extra)),
              QString::fromUtf8(c.expected));
}

// Case by case: BUGUNKU and X_BUGUN stay as they are; the WHERE inside the IN subquery and the one
// in the column subquery are skipped; a lower-case where still counts; 'WHERE' and [WHERE] are
// ignored; NOWHERE is not the keyword.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateSql,
    ::testing::Values(SqlCase{"DateAsWholeWordOnly", "SELECT BUGUNKU, TARIH FROM T WHERE TARIH=BUGUN AND X_BUGUN=1", "",
                              "SELECT BUGUNKU, TARIH FROM T WHERE TARIH='2026-12-14' AND X_BUGUN=1"},
                      SqlCase{"ExtraBehindOuterWhereOnly", "SELECT * FROM T WHERE A IN (SELECT A FROM U WHERE B=1) ORDER BY A",
                              "C=2", "SELECT * FROM T WHERE C=2 AND A IN (SELECT A FROM U WHERE B=1) ORDER BY A"},
                      SqlCase{"OuterWhereAfterSubquery", "SELECT (SELECT MAX(X) FROM U WHERE U.K=T.K) M FROM T where D=1", "C=2",
                              "SELECT (SELECT MAX(X) FROM U WHERE U.K=T.K) M FROM T where C=2 AND D=1"},
                      SqlCase{"WhereInsideQuotesIgnored", "SELECT 'WHERE' AS W, [WHERE] FROM T WHERE A=1", "C=2",
                              "SELECT 'WHERE' AS W, [WHERE] FROM T WHERE C=2 AND A=1"},
                      SqlCase{"NoWhereNoChange", "SELECT * FROM T", "C=2", "SELECT * FROM T"},
                      SqlCase{"NoExtraNoChange", "SELECT * FROM NOWHERE WHERE A=1", "", "SELECT * FROM NOWHERE WHERE A=1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Ordinary lines: only fractional and money fields get thousands separators and decimals; codes,
// IDs and bill numbers stay as they are stored.
struct OrdinaryValueCase {
    const char* name;
    // A one-field template line. Its full width, brackets included, becomes the width of the
    // printed value.
    const char* placeholder;
    const char* expected;
};

class OrdinaryValue : public ::testing::TestWithParam<OrdinaryValueCase> {};

// One row holds a value for each column kind. Trace: [NO      ] is 10 characters wide, so 12345
// prints left-aligned and padded with 5 spaces; [~2ORAN     ] is 13 wide and gives 12.345,25 after
// 4 spaces.
TEST_P(OrdinaryValue, IsFormattedByTheFieldKind)
{
    ReportFixture f;
    f.db().execute(QStringLiteral(
        "CREATE TABLE SAYILAR (NO INTEGER, KUCUK SMALLINT, FISNO BIGINT, ORAN FLOAT, PARA MONEY, ONDALIK DECIMAL(12,2))"));
    // 5000000000 does not fit in 32 bits, so FISNO checks that large integers print without loss.
    f.db().execute(QStringLiteral("INSERT INTO SAYILAR VALUES (12345, 1234, 5000000000, 12345.25, 12345, 2500.5)"));
    const QString placeholder = QString::fromUtf8(GetParam().placeholder);
    f.installTemplate(QStringLiteral("S.RPF"), {placeholder});
    ReportRows* rows = f.rows(QStringLiteral("SELECT * FROM SAYILAR"));
    const QStringList lines = TextReportGenerator({QStringLiteral("S.RPF"), rows, rows, {}}).generate();
    EXPECT_EQ(lines, QStringList{QString::fromUtf8(GetParam().expected)});
}

// > right-aligns the value. ~n sets decimals, but integers ignore it. FLOAT is grouped with '.'
// and shows decimals only when ~ is given. MONEY shows two decimals even without ~, and DECIMAL
// with ~1 keeps one. ',' is the decimal separator set by TestEnvironment.
INSTANTIATE_TEST_SUITE_P(Kinds, OrdinaryValue,
                         ::testing::Values(OrdinaryValueCase{"Integer", "[NO      ]", "12345     "},
                                           OrdinaryValueCase{"IntegerRightAligned", "[>NO     ]", "     12345"},
                                           OrdinaryValueCase{"IntegerWithDecimalsMark", "[~2NO    ]", "     12345"},
                                           OrdinaryValueCase{"SmallInteger", "[KUCUK  ]", "1234     "},
                                           OrdinaryValueCase{"LargeInteger", "[>FISNO      ]", "    5000000000"},
                                           OrdinaryValueCase{"Float", "[>ORAN    ]", "     12.345"},
                                           OrdinaryValueCase{"FloatWithDecimals", "[~2ORAN     ]", "    12.345,25"},
                                           OrdinaryValueCase{"Money", "[>PARA      ]", "    12.345,00"},
                                           OrdinaryValueCase{"Decimal", "[~1ONDALIK  ]", "      2.500,5"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The "=" rule under a band starts under the "{", wherever the band line places it.
struct RuleCase {
    const char* name;
    const char* band;
    const char* rule;
};

class BandRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(BandRule, StartsUnderTheBrace)
{
    ReportFixture f;
    f.installTemplate(QStringLiteral("R.LST"), {QString::fromUtf8(GetParam().band)});
    // The query returns one row, so lines[1] is the line right after it, where the rule is
    // expected.
    ReportRows* rows = f.rows(QStringLiteral("SELECT KODU, TUTAR FROM HESAP WHERE ID=1"));
    const QStringList lines = TextReportGenerator({QStringLiteral("R.LST"), rows, rows, {}}).generate();
    ASSERT_GE(lines.size(), 2);
    // The rule is compared as a whole, leading spaces included, so both its start column and its
    // length are checked.
    EXPECT_EQ(lines[1], QString::fromUtf8(GetParam().rule));
}

INSTANTIATE_TEST_SUITE_P(Columns, BandRule,
                         ::testing::Values(RuleCase{"BraceInColumn0", "{[KODU ][+TUTAR ]}", " ================"},
                                           RuleCase{"BraceInColumn1", " {[KODU ][+TUTAR ]}", " ================="},
                                           RuleCase{"BraceInColumn2", "  {[KODU ][+TUTAR ]}", "  ================="},
                                           RuleCase{"BraceInColumn6", "      {[KODU ][+TUTAR ]}", "      ================="}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every step that is a number is a character code, whatever its size; only what is not a number
// is refused.
struct CommandCase {
    const char* name;
    const char* line;
    const char16_t* expected;
    // True when the group should be refused, which shows up as a dialog message.
    bool refused;
};

class PrinterCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(PrinterCommand, DecodesTheGroup)
{
    ReportFixture f;
    // Each three-digit step inside <...> becomes the character with that code. A step that is not
    // a number ends the group and shows a dialog.
    EXPECT_EQ(ConvertPrinterCommands(QString::fromUtf8(GetParam().line)), QString::fromUtf16(GetParam().expected));
    EXPECT_EQ(f.dialogs.texts().isEmpty(), !GetParam().refused) << f.dialogs.texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Codes, PrinterCommand,
                         ::testing::Values(CommandCase{"Escape", "<027069>x",
                                                       u"\x1b"
                                                       u"Ex",
                                                       false},
                                           CommandCase{"Code256", "<256>x", u"\u0100x", false},
                                           CommandCase{"Code999", "<027999>x", u"\x1b\u03e7x", false},
                                           CommandCase{"TurkishLetterByItsCode", "<351>", u"\u015f", false},
                                           CommandCase{"NotANumber", "<027A>x", u"\x1bx", true}),
                         [](const auto& info) { return std::string(info.param.name); });
