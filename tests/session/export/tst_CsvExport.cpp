// The text export: its file name, UTF-8 with a byte-order mark, CSV quoting, every field but the
// secret ones, and the rows from the list's current row on.

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "session/ConfigStore.h"
#include "session/export/CsvExport.h"
#include "session/export/DesktopOpen.h"
#include "session/export/SpreadsheetExport.h"
#include "session/export/SpreadsheetNames.h"
#include "support/SessionFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* given;
    const char* written;
};

class CsvName : public ::testing::TestWithParam<NameCase> {};

// CsvFileName keeps the directory as given, uppercases only the base name (Turkish letters
// included) and replaces any extension, whatever its case, with .csv.
TEST_P(CsvName, OnlyTheBaseNameChanges)
{
    EXPECT_EQ(CsvFileName(QString::fromUtf8(GetParam().given)), QString::fromUtf8(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(Export, CsvName,
                         ::testing::Values(NameCase{"/opt/novarta/EXPORT/Günlük liste", "/opt/novarta/EXPORT/GÜNLÜK LISTE.csv"},
                                           NameCase{"/home/mutfak/raporlar/satis.xls", "/home/mutfak/raporlar/SATIS.csv"},
                                           NameCase{"/srv/x/stok.rpr", "/srv/x/STOK.csv"}, NameCase{"liste.Xls", "LISTE.csv"}));

// Names containing SIFRE or PASSWORD in any case, including the Turkish Ş and İ spellings, count
// as secret; near misses such as SIFIR and a bare PASS must not.
TEST(SecretField, NamesThatSpeakOfPasswords)
{
    for (const char* name : {"SIFRE", "UserSifre", "KULLANICI_SIFRESI", "ŞİFRE", "PASSWORD", "smtpPassword"})
        EXPECT_TRUE(IsSecretFieldName(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(IsSecretFieldName(QStringLiteral("Şifre")));
    for (const char* name : {"ADI", "SIFIR", "PASS", "KOD"})
        EXPECT_FALSE(IsSecretFieldName(QString::fromUtf8(name))) << name;
}

class CsvList : public ::testing::Test {
protected:
    // Six rows cover a doubled quote, an embedded CR LF next to a semicolon, a NULL and Turkish
    // letters; SIFRE has a secret name and is expected to be left out of the file.
    CsvList()
        : s({QStringLiteral("CREATE TABLE GARSON (KODU INTEGER, ADI NVARCHAR(40), SIFRE NVARCHAR(20), TUTAR FLOAT)"),
             QStringLiteral("INSERT INTO GARSON VALUES (1, 'Ali', 'g1', 1.5)"),
             QStringLiteral("INSERT INTO GARSON VALUES (2, 'Ayşe \"Usta\"', 'g2', 2)"),
             QStringLiteral("INSERT INTO GARSON VALUES (3, 'iki' || char(13) || char(10) || 'satır; bir', 'g3', NULL)"),
             QStringLiteral("INSERT INTO GARSON VALUES (4, 'Şule', 'g4', 4.25)"),
             QStringLiteral("INSERT INTO GARSON VALUES (5, 'Işık', 'g5', 5)"),
             QStringLiteral("INSERT INTO GARSON VALUES (6, 'Ömer', 'g6', 6)")})
    {
        // The desktop opener is swapped for one that only records paths, and the destructor puts
        // the previous one back so later tests launch nothing.
        previous = SetDesktopOpener([this](const QString& path) { opened << path; });
        list.setConnection(&s.db());
        list.setCommandText(QStringLiteral("SELECT KODU, ADI, SIFRE, TUTAR FROM GARSON ORDER BY KODU"));
        list.open();
        list.fieldByName("TUTAR")->def().visible = false;  // hidden in the grid: still in the text export
    }
    ~CsvList() override { SetDesktopOpener(previous); }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    SessionFixture s;
    db::DataSet list;
    QStringList opened;
    DesktopOpener previous;
};

}  // namespace

TEST_F(CsvList, WorkstationSettingTurnsTheExportIntoText)
{
    WriteConfigPC(QStringLiteral("Excel"), QStringLiteral("CSV formatinda kaydet"), QStringLiteral("1"));
    const QString path = ExportToSpreadsheet(list, QStringLiteral("Garson Listesi (Tümü)"));
    EXPECT_EQ(path, s.env.path(QStringLiteral("EXPORT/GARSON LISTESI TÜMÜ.csv")));
    // Expected bytes: a UTF-8 byte-order mark, every field quoted, a semicolon after each field
    // including the last, CR LF row ends, decimal commas (1.5 becomes 1,5), inner quotes doubled,
    // line breaks kept inside quotes and NULL as an empty field.
    EXPECT_EQ(read(path),
              QByteArray("\xEF\xBB\xBF"
                         "\"KODU\";\"ADI\";\"TUTAR\";\r\n"
                         "\"1\";\"Ali\";\"1,5\";\r\n"
                         "\"2\";\"Ayşe \"\"Usta\"\"\";\"2\";\r\n"
                         "\"3\";\"iki\r\nsatır; bir\";\"\";\r\n"
                         "\"4\";\"Şule\";\"4,25\";\r\n"
                         "\"5\";\"Işık\";\"5\";\r\n"
                         "\"6\";\"Ömer\";\"6\";\r\n"));
    // The export walks the list forward to its end instead of restoring the position.
    EXPECT_TRUE(list.eof());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QDir(s.env.path("EXPORT")).entryList(QDir::Files).join(' ').contains(".xlsx"));
}

TEST_F(CsvList, RowsFromTheCurrentRowToTheEnd)
{
    WriteConfigPC(QStringLiteral("Excel"), QStringLiteral("CSV formatini Open Office ile ac"), QStringLiteral("1"));
    // With the current row at 5, only rows 5 and 6 are written after the header.
    list.setRecNo(5);
    const QString path = ExportToCSV(s.env.path("liste.rpr"), list);
    EXPECT_EQ(path, s.env.path("LISTE.csv"));
    EXPECT_EQ(read(path),
              QByteArray("\xEF\xBB\xBF\"KODU\";\"ADI\";\"TUTAR\";\r\n\"5\";\"Işık\";\"5\";\r\n\"6\";\"Ömer\";\"6\";\r\n"));
    // The Open Office setting makes the export hand the file to the desktop opener exactly once.
    EXPECT_EQ(opened, QStringList{path});
}

TEST_F(CsvList, FileThatCannotBeWrittenThrows)
{
    // The path points into a folder the test never creates, so writing fails and
    // std::runtime_error is expected in place of a returned path.
    EXPECT_THROW(ExportToCSV(s.env.path("yok/klasor/liste"), list), std::runtime_error);
}
