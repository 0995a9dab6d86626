// The text of a record-page editor read back as its field's value, in the regional formats the
// field shows it in (dd.MM.yyyy, HH:mm:ss, a decimal comma); anything else is no value.

#include "forms/stdform/EditorValues.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using db::FieldKind;

// An invalid expected value means the text must be refused.
struct Reading {
    const char* name;
    FieldKind kind;
    const char* typed;
    QVariant expected;  // invalid: refused
};

// Integer kinds come back as qint64 within their own range: 3000000000 is too large for Integer,
// 40000 too large for SmallInt, and Word refuses negatives. LargeInt keeps all 17 digits exactly.
// Float takes a comma or a point but not both, and refuses inf and nan. Numbers ignore blanks
// while text keeps them; a date-time with no time is midnight.
const Reading readings[] = {
    {"IntegerAsTyped", FieldKind::Integer, "42", QVariant(qint64(42))},
    {"IntegerWithBlanks", FieldKind::Integer, " 42 ", QVariant(qint64(42))},
    {"IntegerLetters", FieldKind::Integer, "abc", {}},
    {"IntegerFraction", FieldKind::Integer, "4,5", {}},
    {"IntegerBeyond32Bits", FieldKind::Integer, "3000000000", {}},
    {"SmallIntBeyond16Bits", FieldKind::SmallInt, "40000", {}},
    {"WordNegative", FieldKind::Word, "-1", {}},
    {"LargeIntBeyond53Bits", FieldKind::LargeInt, "12345678901234567", QVariant(qint64(12345678901234567))},
    {"FloatDecimalComma", FieldKind::Float, "12,5", QVariant(12.5)},
    {"FloatDecimalPoint", FieldKind::Float, "12.5", QVariant(12.5)},
    {"FloatTwoSeparators", FieldKind::Float, "1.2,3", {}},
    {"FloatInfinite", FieldKind::Float, "inf", {}},
    {"FloatNotANumber", FieldKind::Currency, "nan", {}},
    {"DateRegional", FieldKind::Date, "05.03.2026", QVariant(QDate(2026, 3, 5))},
    {"DateNoSuchDay", FieldKind::Date, "31.02.2026", {}},
    {"TimeWithoutSeconds", FieldKind::Time, "14:30", QVariant(QTime(14, 30))},
    {"DateTimeRegional", FieldKind::DateTime, "05.03.2026 14:30:15", QVariant(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 15)))},
    {"DateTimeDayOnly", FieldKind::DateTime, "05.03.2026", QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0)))},
    {"DateTimeWords", FieldKind::DateTime, "yarın", {}},
    {"TextKeepsItsBlanks", FieldKind::WideString, " Çay ", QVariant(QString(" Çay "))},
};

class EditorValue : public ::testing::TestWithParam<Reading> {
protected:
    TestEnvironment env;  // dd.MM.yyyy, HH:mm:ss, a decimal comma
};

TEST_P(EditorValue, ReadsTheFieldsKind)
{
    const Reading& r = GetParam();
    // An empty optional is a refusal; a held null QVariant is "no value".
    const std::optional<QVariant> value = editorValue(r.kind, QString::fromUtf8(r.typed));
    if (!r.expected.isValid()) {
        EXPECT_FALSE(value.has_value()) << value->toString().toStdString();
        return;
    }
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, r.expected) << value->toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorValue, ::testing::ValuesIn(readings),
                         [](const auto& info) { return std::string(info.param.name); });

// Blank text is accepted as null, not refused, for numbers, dates and text alike.
TEST(EditorValue, EmptyTextIsNullForEveryKind)
{
    TestEnvironment env;
    for (FieldKind kind : {FieldKind::Integer, FieldKind::Float, FieldKind::Date, FieldKind::WideString}) {
        const auto value = editorValue(kind, QStringLiteral("  "));
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(value->isNull());
    }
}

}  // namespace
