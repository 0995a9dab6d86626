// The expression texts that designs write (the generated layouts, the template conversion, the
// built-in layout and hand-made designs) evaluated over one row, with the suite's formats and the
// regional separators of the environment.

#include "reporting/engine/Expression.h"
#include "support/GuiApp.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QDateTime>

using namespace reporting;

namespace {

// Supplies one fixed row for evaluation. Field keys are "dataset.name" in lower case, so lookups
// ignore the case of the design text. Names without a dataset are read from masterdataset, except
// ReportFilterText.
class RowContext : public EvalContext {
public:
    QHash<QString, QVariant> fields{
        {"masterdataset.tutar", 1234.5},  {"masterdataset.adi", QStringLiteral("Işıl Çağ")}, {"frdb.adet", 3},
        {"frdb.tarih", QDate(2026, 3, 9)}, {"masterdataset.bos", QVariant()},
    };
    // Fields missing from the table give an invalid QVariant, which the formatters print as
    // nothing.
    QVariant field(const Node& n) override { return fields.value((n.dataset + "." + n.name).toLower()); }
    QVariant name(const Node& n) override
    {
        if (n.name.compare("ReportFilterText", Qt::CaseInsensitive) == 0)
            return QStringLiteral("Tarih: Mart");
        return fields.value(("masterdataset." + n.name).toLower());
    }
    QVariant special(Special s) override
    {
        switch (s) {
        case Special::Page: return 2;
        // Returned as text, so a page count can appear in the output without a second pass.
        case Special::TotalPages: return QStringLiteral("<N>");
        case Special::Line: return 7;
        case Special::Date: return QDate(2026, 12, 14);
        case Special::Time: return QTime(19, 30, 15);
        }
        return {};
    }
    QVariant aggregate(const Node& n) override
    {
        // Encodes the aggregate's enum value, its first argument's name and its dataset.
        // "0(TUTAR,MasterData1)" is therefore the aggregate numbered 0 over TUTAR; COUNT with no
        // argument gives an empty middle.
        return QStringLiteral("%1(%2,%3)").arg(int(n.aggregate)).arg(n.args.isEmpty() ? QString() : n.args[0]->name, n.dataset);
    }
    std::optional<QVariant> call(const QString& name, const QVariantList& args) override
    {
        // Names arrive in upper case: "[Yaziyla(12)]" reaches this branch as YAZIYLA. Unknown
        // names return nullopt so the evaluator can handle them.
        if (name == "AKTIFUSERID")
            return 42;
        if (name == "YAZIYLA")
            return QStringLiteral("yazıyla %1").arg(args.value(0).toInt());
        return std::nullopt;
    }
};

struct TemplateCase {
    const char* name;
    QString text;
    QString format;
    QString expected;
};

// Shows only the case name in failure output.
void PrintTo(const TemplateCase& c, std::ostream* os)
{
    *os << c.name;
}

class Templates : public ::testing::TestWithParam<TemplateCase> {
protected:
    TestEnvironment env;
};

// Compiles the text, evaluates each expression part against a fresh row and formats it. Literal
// parts are copied unchanged, and the one format applies to every expression part.
QString run(const QString& text, const QString& format = {})
{
    const CompiledTemplate t = compileTemplate(text);
    RowContext ctx;
    QString out;
    for (const TemplatePart& p : t.parts)
        out += p.expr ? formatValue(evaluate(*p.expr, ctx), format) : p.literal;
    return out;
}

TEST_P(Templates, EvaluateAsThePrintedTextReads)
{
    // The error text is streamed so a failing case shows why it did not compile.
    EXPECT_TRUE(compileTemplate(GetParam().text).error.isEmpty()) << compileTemplate(GetParam().text).error.toStdString();
    EXPECT_EQ(run(GetParam().text, GetParam().format), GetParam().expected);
}

// Expected texts use the suite environment's separators, "." for thousands and "," for decimals,
// so 1234.5 prints as "1.234,50".
const TemplateCase kTemplates[] = {
    {"PageOfPages", "Sayfa : [Page#]/[TotalPages#]", {}, "Sayfa : 2/<N>"},
    {"DateAndTime", "[Date] [Time]", {}, "14.12.2026 19:30:15"},
    {"QuotedField", "[MasterDataSet.\"TUTAR\"]", "#,##0.00", "1.234,50"},
    {"LinkField", "[frDB.\"ADET\"]", {}, "3"},
    {"FieldInAngles", "[<MasterDataSet.\"ADI\">]", {}, "Işıl Çağ"},
    {"BareField", "[ADI]", {}, "Işıl Çağ"},
    {"GroupCaption", "Grup : [MasterDataSet.\"ADI\"]", {}, "Grup : Işıl Çağ"},
    {"SumOfBand", "[SUM(<MasterDataSet.\"TUTAR\">,MasterData1)]", {}, "0(TUTAR,MasterData1)"},
    {"CountOfBand", "[COUNT(MasterData1)]", {}, "4(,MasterData1)"},
    {"AvgMinMax", "[AVG(<frDB.\"ADET\">,MasterData1)] [MIN(<frDB.\"ADET\">,MasterData1)] [MAX(<frDB.\"ADET\">,MasterData1)]", {},
     "3(ADET,MasterData1) 1(ADET,MasterData1) 2(ADET,MasterData1)"},
    {"RecordCountName", "Listelenen [MasterData1.Dataset.RecordCount]", {}, "Listelenen "},
    {"FilterText", "[ReportFilterText]", {}, "Tarih: Mart"},
    {"NumberTwoPlaces", "[MasterDataSet.\"TUTAR\"]", "%2.2n", "1.234,50"},
    {"NumberNoPlaces", "[MasterDataSet.\"TUTAR\"]", "%2.0n", "1.235"},
    {"FixedTwoPlaces", "[MasterDataSet.\"TUTAR\"]", "%2.2f", "1234,50"},
    {"NegativeSection", "[0 - MasterDataSet.\"TUTAR\"]", "#,##0.00 TL;-#,##0.00 TL; ", "-1.234,50 TL"},
    {"ZeroSection", "[MasterDataSet.\"TUTAR\" * 0]", "#,##0.00;-#,##0.00;''", ""},
    {"LettersSection", "[0 - MasterDataSet.\"TUTAR\"]", "#,##0.00(A);#,##0.00(B);''", "1.234,50(B)"},
    {"DateMask", "[frDB.\"TARIH\"]", "dd.MM.yyyy", "09.03.2026"},
    {"ShortYear", "[frDB.\"TARIH\"]", "dd.mm.yy", "09.03.26"},
    {"IsoDate", "[frDB.\"TARIH\"]", "yyyy-MM-dd", "2026-03-09"},
    {"TimeMask", "[Time]", "HH:MM", "19:30"},
    {"NullPrintsNothing", "<[MasterDataSet.\"BOS\"]>", {}, "<>"},
    {"Concatenation", "['No: ' + IntToStr(<frDB.\"ADET\"> * 2)]", {}, "No: 6"},
    {"Iif", "[IIF(<frDB.\"ADET\"> > 2, 'çok', 'az')]", {}, "çok"},
    {"FormatFloat", "[FormatFloat('#,##0.0', 1234.56)]", {}, "1.234,6"},
    {"FormatDateTime", "[FormatDateTime('dd.mm.yyyy hh:nn', <frDB.\"TARIH\">)]", {}, "09.03.2026 00:00"},
    {"ProgramFunctions", "[AktifUserID] [Yaziyla(12)]", {}, " yazıyla 12"},
    {"ProgramFunctionCall", "[AktifUserID()]", {}, "42"},
    {"BracketInString", "['a]b']", {}, "a]b"},
    {"Arithmetic", "[(7 + 3) * 2 / 4] [7 div 2] [7 mod 4] [-3 + 1]", {}, "5 3 3 -2"},
    {"StringFunctions", "[UpperCase(Copy('abcdef', 2, 3))] [Length('ıi')] [Trim('  x ')]", {}, "BCD 2 x"},
};

INSTANTIATE_TEST_SUITE_P(DesignTexts, Templates, ::testing::ValuesIn(kTemplates),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConditionCase {
    const char* name;
    QString text;
    bool expected;
};

void PrintTo(const ConditionCase& c, std::ostream* os)
{
    *os << c.name;
}

class Conditions : public ::testing::TestWithParam<ConditionCase> {
protected:
    TestEnvironment env;
};

// Compiles the condition once and reduces its value to true or false with truthOf.
TEST_P(Conditions, HoldOrNot)
{
    QString error;
    const NodePtr n = compileExpression(GetParam().text, &error);
    ASSERT_TRUE(n) << error.toStdString();
    RowContext ctx;
    EXPECT_EQ(truthOf(evaluate(*n, ctx)), GetParam().expected);
}

const ConditionCase kConditions[] = {
    {"OddLineHash", "<Line#> mod 2", true},
    {"EvenLine", "<Line> mod 2 = 0", false},
    {"GroupCondition", "MasterDataSet.\"ADI\"", true},
    {"AndOrNot", "(<frDB.\"ADET\"> >= 3) and not (<frDB.\"ADET\"> <> 3) or false", true},
    {"TextAgainstNumber", "'3' = <frDB.\"ADET\">", true},
    {"DateOrder", "<frDB.\"TARIH\"> < <Date>", true},
    {"NullIsFalse", "<MasterDataSet.\"BOS\">", false},
    {"NullEqualsNull", "<MasterDataSet.\"BOS\"> = <MasterDataSet.\"BOS\">", true},
    {"DivisionByZeroIsNull", "1 / 0", false},
    {"TurkishTextOrder", "'Işıl' <> 'Isıl'", true},
};

INSTANTIATE_TEST_SUITE_P(DesignConditions, Conditions, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExpressionErrors, BrokenTextsSayWhereAndNothingRuns)
{
    TestEnvironment env;
    // The cases include a missing operand, an empty or over-long aggregate argument list, an open
    // bracket or quote, an unknown operator, a dangling dot and two values with no operator. The
    // error message must begin with the text that failed.
    for (const QString text : {"1 +", "SUM()", "(1", "a ? b", "'open", "SUM(1, 2 + 3)", "X.", "1 2"}) {
        QString error;
        EXPECT_FALSE(compileExpression(text, &error)) << text.toStdString();
        EXPECT_TRUE(error.startsWith(text)) << error.toStdString();
    }
}

TEST(ExpressionErrors, ABrokenPartOfATemplateStaysAsWrittenAndIsReported)
{
    TestEnvironment env;
    // A template with one broken part still compiles the rest, and reports the broken part through
    // error.
    const CompiledTemplate t = compileTemplate("Toplam: [SUM(] [Page#]");
    EXPECT_FALSE(t.error.isEmpty());
    // The broken part is printed exactly as written, while the good part after it still evaluates
    // to 2. An unclosed bracket likewise stays literal.
    EXPECT_EQ(run("Toplam: [1 +] [Page#]"), "Toplam: [1 +] 2");
    EXPECT_EQ(run("Toplam ["), "Toplam [");
}

TEST(ExpressionFormats, RegionalSeparatorsFollowTheEnvironment)
{
    TestEnvironment env;
    Environment dot = env.env;
    dot.decimalSeparator = QLatin1Char('.');
    // Applies the changed separators only while scope lives, so the tests after this one see the
    // suite's environment again.
    ScopedEnvironment scope(dot);
    // With "." as the decimal separator the thousands separator prints as ",".
    EXPECT_EQ(formatValue(1234567.891, "#,##0.00"), "1,234,567.89");
    EXPECT_EQ(formatValue(0.5, "%2.2n"), "0.50");
    // -0.001 rounds to zero and prints without a minus sign.
    EXPECT_EQ(formatValue(-0.001, "#,##0.00"), "0.00");
    // No format prints the value in its shortest form, still using the environment's decimal
    // separator.
    EXPECT_EQ(formatValue(12.5, QString()), "12.5");
}

}  // namespace
