// The clipboard parser as a table of cases, header matching, and the import: one transaction,
// stock names turned into keys, cut cells named to the user.

#include "StdFormFixture.h"

#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "forms/stdform/ClipboardImport.h"
#include "platform/SilentAbort.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// lines are the expected cells per kept line; cut lists each shortened cell as line and column,
// counted from one.
struct ParseCase {
    const char* name;
    QString text;
    QVector<QStringList> lines;
    QVector<CutCell> cut;
};

class ClipboardParser : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ClipboardParser, Cells)
{
    // The limit here is 5 characters per cell.
    const ClipboardTable t = parseClipboard(GetParam().text, 5);
    EXPECT_EQ(t.lines, GetParam().lines);
    EXPECT_EQ(t.cut, GetParam().cut);
}

INSTANTIATE_TEST_SUITE_P(
    StdForm, ClipboardParser,
    ::testing::Values(
        ParseCase{"empty", "", {}, {}}, ParseCase{"one_cell", "abc", {{"abc"}}, {}},
        ParseCase{"spreadsheet_crlf_with_last_newline", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}, {}},
        ParseCase{"empty_lines_skipped", "a\n\n\nb\n", {{"a"}, {"b"}}, {}},
        ParseCase{"empty_cells_kept", "a\t\tc\n\tb", {{"a", "", "c"}, {"", "b"}}, {}},
        ParseCase{"long_cells_cut_and_named", "abcdefg\tx\ny\t123456", {{"abcde", "x"}, {"y", "12345"}}, {{1, 1}, {2, 2}}},
        ParseCase{"turkish_letters_count_as_one", "ığüşöç", {{"ığüşö"}}, {{1, 1}}},
        // A cut never splits what is one character on the screen: an emoji (two units) or a
        // letter with a combining accent goes whole or not at all.
        ParseCase{"emoji_across_the_limit_goes_whole", "abcd\U0001F600e", {{"abcd"}}, {{1, 1}}},
        ParseCase{"emoji_within_the_limit_kept", "abc\U0001F600e", {{"abc\U0001F600"}}, {{1, 1}}},
        ParseCase{"accent_stays_with_its_letter", "abcdi\u0307x", {{"abcd"}}, {{1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Headers match a column's caption regardless of case ("adı" to "Adı") or its field name
// ("FIYAT"). Unmatched ones get -1 and are listed in brackets, each after ", ". When all match,
// the question is empty.
TEST(ClipboardHeaders, MatchedByCaptionOrFieldNameAndTheRestListed)
{
    const QVector<ImportColumn> columns{{"ADI", "Adı"}, {"FIYAT", "Fiyatı"}};
    const QStringList headers{"adı", "Renk", "FIYAT", "Beden"};
    const QVector<int> match = matchHeaders(headers, columns);
    EXPECT_EQ(match, (QVector<int>{0, -1, 1, -1}));
    EXPECT_EQ(unmatchedHeadersQuestion(headers, match),
              "Aşağıdaki alanlar bulunamadı. Bu alanlar aktarılmadan devam edilsin mi ?\n\n, [Renk], [Beden]");
    EXPECT_EQ(unmatchedHeadersQuestion({"Adı"}, {0}), "");
}

class Import : public ::testing::Test {
protected:
    // ADI is NOT NULL, and the stock rows 11 Çay and 12 Kahve go into the company database's STOK
    // table.
    Import()
    {
        f.run("CREATE TABLE SATIR (SATIRID INT PRIMARY KEY, ADI NVARCHAR(200) NOT NULL, STOKID INT, MIKTAR FLOAT)");
        f.run("INSERT INTO STOK (STOKID, ADI) VALUES (11, 'Çay'), (12, 'Kahve')");
        list.setConnection(&f.s.db());
        list.eTableName = "SATIR";
        list.open();
    }
    int rows() { return f.value("SELECT COUNT(*) FROM SATIR").toInt(); }
    StdFormFixture f;
    TDDSet list;
    const QVector<ImportColumn> columns{{"ADI", "Adı"}, {"STOKID", "Stok"}, {"MIKTAR", "Miktar"}};
};

TEST_F(Import, UnmatchedHeaderDeclinedCancelsTheImport)
{
    // Answers are used in order. The final false refuses to go on without the unmatched Renk,
    // which shows the cancel text and throws SilentAbort with no row written.
    f.s.dialogs.answers << true << true << false;
    EXPECT_THROW(AExceldenOku(list, "Adı\tRenk\r\nbir\tmavi\r\n", columns), SilentAbort);
    EXPECT_EQ(f.s.dialogs.texts().last(), "Kullanıcı İsteği İle İptal Edildi.");
    EXPECT_EQ(rows(), 0);
}

TEST_F(Import, LinesGoInOneTransactionWithProgress)
{
    f.s.dialogs.answers << true << false;
    // Two lines are written in one transaction, and the last progress text counts 2 of 2.
    EXPECT_EQ(AExceldenOku(list, "bir\t11\t2\niki\t12\t3\n", columns), 2);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(f.value("SELECT STOKID FROM SATIR WHERE ADI='iki'").toInt(), 12);
    EXPECT_EQ(f.s.dialogs.pleaseWaitTexts.last(), "Excelden Satırlar Alınıyor 2/2");
}

TEST_F(Import, StockNameUnderItsHeaderIsLookedUp)
{
    const QVector<ImportColumn> named{{"ADI", "Adı"}, {"STOKID", "Stok Adı"}};
    f.s.dialogs.answers << true << true;
    // The text under the "Stok Adı" header is a stock name; Kahve is looked up and stored as its
    // key 12.
    EXPECT_EQ(AExceldenOku(list, "Adı\tStok Adı\nbir\tKahve\n", named), 1);
    EXPECT_EQ(f.value("SELECT STOKID FROM SATIR").toInt(), 12);
}

TEST_F(Import, FailingLineUndoesTheWholeImport)
{
    f.s.dialogs.answers << true << false;
    // The second line has an empty ADI, which NOT NULL refuses. The first line is undone too, and
    // the dataset is left empty and in Browse.
    EXPECT_ANY_THROW(AExceldenOku(list, "bir\t11\n\t12\nüç\t11\n", columns));
    EXPECT_EQ(rows(), 0) << "no half import";
    EXPECT_EQ(list.recordCount(), 0);
    EXPECT_EQ(list.state(), db::DataSetState::Browse);
}

TEST_F(Import, CutCellsAreNamed)
{
    f.s.dialogs.answers << true << false;
    const QString longName(120, QChar('x'));
    EXPECT_EQ(AExceldenOku(list, "kısa\t11\n" + longName + "\t12\n", columns), 2);
    EXPECT_EQ(f.value("SELECT LENGTH(ADI) FROM SATIR WHERE SATIRID=(SELECT MAX(SATIRID) FROM SATIR)").toInt(), 100);
    EXPECT_EQ(f.s.dialogs.texts().last(), "Şu hücreler 100 karakterden uzun olduğu için kısaltıldı (satır/kolon): 2/1");
}

TEST_F(Import, EmptyClipboardStops)
{
    f.s.dialogs.answers << true;
    // A clipboard holding only a line break has no lines and counts as empty.
    EXPECT_THROW(AExceldenOku(list, "\r\n", columns), SilentAbort);
    EXPECT_EQ(f.s.dialogs.texts().last(),
              "Önce aktarmak istediğiniz satırları excelden kolon başlıkları ile birlikte hafızaya kopyalayınız!");
}

}  // namespace
