// Workbooks read back by a reader that is not ours (openpyxl under Debian's python3): values that
// a double or a cell cannot hold, and dates of the first months of 1900.

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "session/ConfigStore.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "session/export/SpreadsheetExport.h"
#include "support/OpenpyxlReader.h"
#include "support/SessionFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// The workbook of a one-column list (table V, column X) saved to the export folder.
class OneColumnList {
public:
    OneColumnList(const QString& declaration, const QStringList& values)
        : s({QStringLiteral("CREATE TABLE V (N INTEGER, X %1)").arg(declaration)})
    {
        for (int i = 0; i < values.size(); ++i)
            s.db().execute(QStringLiteral("INSERT INTO V VALUES (%1, %2)").arg(i).arg(values[i]));
        WriteConfigPC(QStringLiteral("Excel"), QStringLiteral("Exceli acmadan kaydet"), QStringLiteral("1"));
        list.setConnection(&s.db());
        list.setCommandText(QStringLiteral("SELECT X FROM V ORDER BY N"));
        list.open();
    }
    ~OneColumnList() { resetSessionState(); }

    // Column A from the first data row (6) through the summary row, as the outside reader sees it.
    QJsonArray readBack(QString* failure)
    {
        const QString path = ExportToSpreadsheet(list, QStringLiteral("Okuma"));
        return ReadWithOpenpyxl(
                   path,
                   QStringLiteral("[sheet.cell(row=r, column=1).value for r in range(6, %1)]").arg(6 + list.recordCount() + 1),
                   failure)
            .toArray();
    }

    SessionFixture s;
    db::DataSet list;
};

struct ReadBackCase {
    const char* name;
    const char* declaration;
    QStringList values;    // SQL literals, one row each
    const char* expected;  // JSON of the column and its summary cell
};

class ReadBack : public ::testing::TestWithParam<ReadBackCase> {};

}  // namespace

TEST_P(ReadBack, OutsideReaderGetsTheValues)
{
    if (!PythonForWorkbooksPresent())
        GTEST_SKIP() << kNoPythonForWorkbooks;
    OneColumnList table(QString::fromLatin1(GetParam().declaration), GetParam().values);
    QString failure;
    const QJsonArray values = table.readBack(&failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(values, QJsonDocument::fromJson(GetParam().expected).array())
        << QJsonDocument(values).toJson(QJsonDocument::Compact).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Values, ReadBack,
                         ::testing::Values(
                             // No reader accepts an infinite cell: such cells stay empty and out of the sum.
                             ReadBackCase{"InfiniteFloats", "FLOAT", {"1e999", "-1e999", "2.5"}, "[null, null, 2.5, 2.5]"},
                             // Beyond 2^53 a double would change the number: it goes as its digits.
                             ReadBackCase{"LargeIntegers",
                                          "BIGINT",
                                          {"9007199254740993", "-9007199254740993", "9007199254740992"},
                                          R"(["9007199254740993", "-9007199254740993", 9007199254740992, 9007199254740992])"},
                             // Spreadsheets count a 29 February 1900; dates before 1900 have no serial and go as text.
                             ReadBackCase{
                                 "DatesAroundMarch1900",
                                 "DATE",
                                 {"'1900-01-01'", "'1900-02-28'", "'1900-03-01'", "'1926-12-17'", "'1899-12-31'"},
                                 R"(["1900-01-01 00:00:00", "1900-02-28 00:00:00", "1900-03-01 00:00:00", "1926-12-17 00:00:00",
                         "31.12.1899", null])"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text longer than a cell holds is cut at a whole character, and the user hears once which
// cells were cut.
TEST(ReadBackText, LongTextIsCutAtAWholeCharacterAndListedOnce)
{
    if (!PythonForWorkbooksPresent())
        GTEST_SKIP() << kNoPythonForWorkbooks;
    const QString emojiAtTheLimit =
        QStringLiteral("'%1%2%3'").arg(QString(32766, QLatin1Char('a')), QStringLiteral("😀"), QString(10, QLatin1Char('b')));
    const QString longWithin = QStringLiteral("'%1'").arg(QString(40000, QLatin1Char('c')));
    OneColumnList table(QStringLiteral("NVARCHAR(50000)"), {emojiAtTheLimit, QStringLiteral("'kısa'"), longWithin});
    QString failure;
    const QJsonArray values = table.readBack(&failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ASSERT_EQ(values.size(), 4);
    EXPECT_EQ(values[0].toString(), QString(32766, QLatin1Char('a')));
    EXPECT_EQ(values[1].toString(), QStringLiteral("kısa"));
    EXPECT_EQ(values[2].toString(), QString(32767, QLatin1Char('c')));
    EXPECT_EQ(table.s.dialogs.textsOf(MessageKind::Warning),
              QStringList{QStringLiteral("Bir hücreye sığmayan metinler 32.767 karakterde kesildi: A6, A8")});
}

// "Sayi Formati Griddeki Gibi Olsun": numbers keep the digit places of their field's display
// format, or are left to the spreadsheet's own number format; dates are not touched by it.
TEST(ReadBackNumberFormat, NumbersKeepTheGridsFormatOnlyWhenTheWorkstationAsks)
{
    if (!PythonForWorkbooksPresent())
        GTEST_SKIP() << kNoPythonForWorkbooks;
    for (const char* setting : {"0", "1"}) {
        OneColumnList table(QStringLiteral("FLOAT"), {QStringLiteral("1234.5")});
        WriteConfig(QStringLiteral("Excel"), QStringLiteral("Sayi Formati Griddeki Gibi Olsun"), QString::fromLatin1(setting));
        table.list.field(0)->def().displayFormat = QStringLiteral("#,##0.00");
        QString failure;
        const QString path = ExportToSpreadsheet(table.list, QStringLiteral("Biçim"));
        const QJsonArray read = ReadWithOpenpyxl(path, QStringLiteral("[sheet['A6'].value, sheet['A6'].number_format]"), &failure).toArray();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_EQ(read[0].toDouble(), 1234.5) << setting;
        EXPECT_EQ(read[1].toString(), QString::fromLatin1(*setting == '1' ? "#,##0.00" : "General")) << setting;
    }
}
