// The client-side filter language: which rows each condition lets through, and the texts it refuses
// with what it could not read.

#include "data/dataset/RecordFilter.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

using namespace db;

namespace {

// One field's name and kind. Its index in kColumns is the field index that lookup returns and that
// kRows uses.
struct Column {
    const char* name;
    FieldKind kind;
};

// Includes a name with a space, which a filter can reach only in brackets, and a column of Unknown
// kind, which is compared by the value it holds.
const Column kColumns[] = {
    {"URUN", FieldKind::WideString},   {"ADET", FieldKind::Float},         {"MASANO", FieldKind::String},
    {"TARIH", FieldKind::DateTime},    {"GONDERILDI", FieldKind::Boolean}, {"SAYI", FieldKind::Integer},
    {"NOTLAR", FieldKind::WideString}, {"Garson Kodu", FieldKind::String}, {"SERBEST", FieldKind::Unknown},
};

// Builds a QDateTime in a fixed month and year from a day and an optional hour and minute.
QDateTime at(int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute));
}

// Values follow kColumns order, and QVariant() is NULL. Some values do not match their column's
// kind: SERBEST holds the text "12" in row 0 and a qlonglong in row 1. NOTLAR holds an empty
// string, which is not NULL, in row 2.
const QVector<QVector<QVariant>> kRows = {
    {QString("Çorba"), 1.0, QString("A1"), at(14), false, 10, QVariant(), QString("G1"), QString("12")},
    {QString("Köfte"), 2.5, QString("b2"), at(14, 13, 5), true, 20, QString("Acısız"), QString("G2"), qlonglong(7)},
    {QString("O'Neil İçki"), 3.0, QString("A10"), at(15), false, 30, QString(""), QVariant(), QVariant()},
    {QString("ISPANAK"), QVariant(), QString("C3"), QVariant(), QVariant(), -5, QString("x"), QString("G1"), QString("x")},
};

// Matches names regardless of case, so "urun" finds URUN. An unknown name yields a default
// FieldRef, and binding with it ends in the "not found" refusal tested below.
RecordFilter::FieldRef lookup(const QString& name)
{
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        if (name.compare(QString::fromUtf8(kColumns[i].name), Qt::CaseInsensitive) == 0)
            return {i, kColumns[i].kind};
    return {};
}

// Parses and then binds. Either step can throw FilterError, which errorOf and the nesting test
// catch.
RecordFilter bound(const QString& text)
{
    RecordFilter filter = RecordFilter::parse(text);
    filter.bind(lookup);
    return filter;
}

// accepts is given a callback that returns field f of row r. The result is the comma-joined
// indexes of the accepted rows, or an empty string when none pass.
QString acceptedRows(const RecordFilter& filter)
{
    QStringList rows;
    for (int r = 0; r < kRows.size(); ++r)
        if (filter.accepts([r](int f) { return kRows[r].value(f); }))
            rows << QString::number(r);
    return rows.join(',');
}

// A text that is read without error returns "(read)", so an expected refusal that did not happen
// shows up plainly in the failure.
QString errorOf(const QString& text)
{
    try {
        bound(text);
    } catch (const FilterError& e) {
        return e.message();
    }
    return QStringLiteral("(read)");
}

}  // namespace

TEST(RecordFilter, LetsThroughTheRowsTheConditionDescribes)
{
    // Expected rows are indexes into kRows. For "MASANO >= 'a10'" the answer is 1,2,3: case is
    // ignored, so A1 sorts before a10 as its prefix, A10 is equal, and b2 and C3 sort after. For
    // "MASANO < 'B'" only A1 and A10 pass, because b2 sorts after B.
    struct Case {
        const char* text;
        const char* rows;
    } cases[] = {
        {"", "0,1,2,3"},
        {"   ", "0,1,2,3"},
        {"URUN = 'Çorba'", "0"},
        {"urun = 'çorba'", "0"},         // names and texts without regard to case
        {"URUN = 'ispanak'", "3"},       // dotless capital I against i
        {"URUN = 'o''neil içki'", "2"},  // doubled quote, dotted capital İ
        {"URUN <> 'Köfte'", "0,2,3"},
        {"ADET > 1", "1,2"},
        {"ADET >= 2.5", "1,2"},
        {"ADET <> 1", "1,2"},   // NULL is neither equal nor different
        {"1 < ADET", "1,2"},    // value on the left
        {"ADET = '2.5'", "1"},  // text read as the field's number
        {"SAYI < 0", "3"},
        {"SAYI = -5", "3"},
        {"SAYI > ADET", "0,1,2"},  // two fields
        {"MASANO = 'B2'", "1"},
        {"MASANO < 'B'", "0,2"},
        {"MASANO >= 'a10'", "1,2,3"},
        {"TARIH = #12/14/2026#", "0"},
        {"TARIH >= #12/14/2026 13:05:00#", "1,2"},
        {"TARIH < #2026-12-15#", "0,1"},
        {"TARIH = '14.12.2026'", "0"},
        {"TARIH <= '2026-12-14 13:05:00'", "0,1"},
        {"GONDERILDI = TRUE", "1"},
        {"GONDERILDI = 0", "0,2"},
        {"GONDERILDI <> false", "1"},
        {"NOTLAR = NULL", "0"},
        {"NOTLAR IS NULL", "0"},
        {"NOTLAR <> NULL", "1,2,3"},
        {"NOTLAR is not null", "1,2,3"},
        {"NULL = NOTLAR", "0"},
        {"NOT (NOTLAR = 'x')", "1,2"},  // NOT of an unknown stays unknown
        {"NOT NOTLAR = 'x' AND SAYI > 0", "1,2"},
        {"URUN LIKE 'K*'", "1"},
        {"URUN LIKE 'k%'", "1"},
        {"URUN LIKE '%a'", "0"},
        {"URUN LIKE '*Ç*'", "0,2"},
        {"URUN LIKE 'Köfte'", "1"},
        {"URUN NOT LIKE 'K*'", "0,2,3"},
        {"MASANO = 'A1' OR MASANO = 'B2' AND SAYI = 10", "0"},  // AND binds first
        {"(MASANO = 'A1' OR MASANO = 'B2') AND SAYI = 20", "1"},
        {"((SAYI > 0)) and not (ADET >= 3) or URUN = 'ISPANAK'", "0,1,3"},
        {"[Garson Kodu] = 'G1'", "0,3"},
        {"SERBEST = 12", "0"},  // a column of no known kind, by the value
        {"SERBEST = 'x'", "3"},
        {"1=0", ""},
        {"1=1", "0,1,2,3"},
    };
    // For "SAYI > ADET" the answer is 0,1,2 because row 3's ADET is NULL. For "NOTLAR <> NULL" it
    // is 1,2,3 because row 2's empty string is not NULL. For "SERBEST = 12" row 0 passes because
    // its text "12" equals the number.
    for (const Case& c : cases)
        EXPECT_EQ(acceptedRows(bound(QString::fromUtf8(c.text))), QString::fromUtf8(c.rows)) << c.text;
}

TEST(RecordFilter, ReadsNumbersTheSameUnderAnyLocale)
{
    // QLocale() captures the current default. It is restored before the expectation, so the
    // Turkish default, whose decimal separator is a comma, does not leak into later tests even if
    // the check fails.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The dotted numbers must still read the same under that locale. Only row 1, with ADET 2.5,
    // lies in the range from 2.5 up to but not including 3.0.
    const QString rows = acceptedRows(bound(QStringLiteral("ADET >= 2.5 AND ADET < 3.0E0")));
    QLocale::setDefault(previous);
    EXPECT_EQ(rows, QStringLiteral("1"));
}

TEST(RecordFilter, RefusesWhatItCannotReadAndSaysWhat)
{
    // Positions in the messages count characters from 1: the tilde in "ADET ~ 1" is the 6th
    // character, and the opening quote in "URUN = 'Çorba" is the 8th. A double-quoted text is
    // refused at its first quote. Unknown names and unreadable values are reported with the name
    // and the value.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"URUN = 'Çorba", "8. karakterde başlayan metnin tırnağı kapanmıyor"},
        {"(ADET > 1", "1. karakterdeki parantez kapanmıyor"},
        {"ADET >", "filtre yarıda bitiyor"},
        {"ADET > 1 AND", "filtre yarıda bitiyor"},
        {"ADET", "1. karakterdeki \"ADET\" için bir karşılaştırma bekleniyor"},
        {"ADET ~ 1", "6. karakterde beklenmeyen \"~\""},
        {"ADET > 1 2", "10. karakterde beklenmeyen \"2\""},
        {"URUN = \"Çorba\"", "8. karakterde beklenmeyen \"\"\""},
        {"ADET > 1)", "9. karakterde beklenmeyen \")\""},
        {"ADET > 1x", "8. karakterde sayı okunamadı"},
        {"TARIH = #31/31/2026#", "9. karakterde başlayan tarih okunamadı"},
        {"TARIH = #12/14/2026", "9. karakterde başlayan tarih okunamadı"},
        {"[Garson Kodu = 'G1'", "1. karakterde başlayan alan adının köşeli parantezi kapanmıyor"},
        {"URUN LIKE 'K*fte'", "11. karakterde: joker karakter (* veya %) yalnız metnin başında ve sonunda olabilir"},
        {"URUN LIKE ADET", "11. karakterde LIKE bir alanı bir metinle karşılaştırır"},
        {"ADET > NULL", "NULL yalnız = ve <> ile karşılaştırılabilir"},
        {"NOTLAR IS 'x'", "11. karakterde beklenmeyen \"x\""},
        {"YOKALAN = 1", "YOKALAN alanı bulunamadı"},
        {"ADET = 'çok'", "\"çok\" değeri ADET alanı için okunamadı"},
        {"TARIH = 'yarın'", "\"yarın\" değeri TARIH alanı için okunamadı"},
        {"GONDERILDI = 'belki'", "\"belki\" değeri GONDERILDI alanı için okunamadı"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.error)) << c.text;
}

TEST(RecordFilter, RefusesNestingDeeperThanItsLimitAndReadsItUpToThere)
{
    // wrapped(n, open, close) puts n copies of open before "SAYI > 0" and n copies of close after
    // it. The inner condition alone accepts rows 0,1,2.
    const auto wrapped = [](int levels, const char* open, const char* close) {
        return QString::fromUtf8(open).repeated(levels) + QStringLiteral("SAYI > 0") + QString::fromUtf8(close).repeated(levels);
    };
    // Each message is this tail preceded by the position of the character where the 101st level
    // opens.
    const QString refused = QStringLiteral("karakterde parantezler ve NOT'lar en çok 100 düzey iç içe olabilir");
    // "NOT " is 4 characters, so the 101st NOT starts at 1+100×4=401. Each "(NOT " adds two
    // levels, so the 101st level is the parenthesis of the 51st group, at 1+50×5=251. Fifty copies
    // of "NOT (" reach exactly 100 levels and are still read. Ten thousand parentheses are refused
    // at the same 101st character as 101.
    struct Case {
        const char* name;
        QString text;
        QString outcome;  // the rows it lets through, or the reason it is refused
    } cases[] = {
        {"ParenthesesAtTheLimit", wrapped(100, "(", ")"), "0,1,2"},
        {"NotsAtTheLimit", wrapped(100, "NOT ", ""), "0,1,2"},
        {"BothAtTheLimit", wrapped(50, "NOT (", ")"), "0,1,2"},
        {"OneParenthesisTooMany", wrapped(101, "(", ")"), "101. " + refused},
        {"TenThousandParentheses", wrapped(10000, "(", ")"), "101. " + refused},
        {"ThreeThousandNots", wrapped(3000, "NOT ", ""), "401. " + refused},
        {"NotsInsideParentheses", wrapped(5000, "(NOT ", ")"), "251. " + refused},
    };
    for (const Case& c : cases) {
        QString outcome;
        try {
            outcome = acceptedRows(bound(c.text));
        } catch (const FilterError& e) {
            outcome = e.message();
        }
        EXPECT_EQ(outcome, c.outcome) << c.name;
    }
}

TEST(RecordFilter, TestsLongAndOrChainsTermByTerm)
{
    // chain(n, term, joiner, last) joins n-1 copies of term and then last, giving n terms.
    const auto chain = [](int terms, const QString& term, const QString& joiner, const QString& last) {
        QStringList parts(terms - 1, term);
        parts << last;
        return parts.join(joiner);
    };
    // Except in the AND chain, every repeated term matches no row, so the last term alone decides.
    // In LongAndChain, SAYI > 0 keeps rows 0,1,2 and ADET > 1 narrows them to 1,2. In the unknown
    // case, row 0's NOTLAR is NULL, so every term is unknown for it until SAYI = -5, which is
    // false; that leaves only row 3.
    struct Case {
        const char* name;
        QString text;
        const char* rows;
    } cases[] = {
        {"LongOrChain", chain(100000, "SAYI = 99", " OR ", "SAYI = 20"), "1"},
        {"LongAndChain", chain(100000, "SAYI > 0", " AND ", "ADET > 1"), "1,2"},
        {"LongOrChainOfAnds", chain(50000, "SAYI = 99 AND ADET = 1", " OR ", "SAYI = 30 AND ADET = 3"), "2"},
        // NULL: unknown in every term but the last of the chain.
        {"UnknownUntilTheLastTerm", chain(100000, "NOTLAR = 'y'", " OR ", "SAYI = -5"), "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acceptedRows(bound(c.text)), QString::fromUtf8(c.rows)) << c.name;
}
