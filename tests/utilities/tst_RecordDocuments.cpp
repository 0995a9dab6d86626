// A record's documents: copies into its folder, deletions, scanned pages, and the activity log
// that must name only what happened.

#include "data/TNovartaDB.h"
#include "support/SessionFixture.h"
#include "utilities/documents/RecordDocuments.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

class RecordDocumentsTest : public ::testing::Test {
protected:
    // Creates any missing parent folders, then writes the file and returns its absolute path; a
    // failed open is recorded but the test carries on.
    QString writeFile(const QString& relative, const QByteArray& content)
    {
        const QString path = s.env.path(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // Returns "<missing>" for an absent or unreadable file, so a comparison fails with readable
    // output rather than matching empty content.
    QByteArray contentOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Each row reads "ISLEM|DEGISIKLIK|TABLE|KAYITNO", sorted by operation and then by change
    // text, so the order of the calls does not matter to the comparison.
    QStringList logRows()
    {
        QStringList rows;
        for (const auto& r : s.db().query("SELECT ISLEM, DEGISIKLIK, [TABLE], KAYITNO FROM LOG ORDER BY 1, 2").rows)
            rows << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()}.join('|');
        return rows;
    }

    // The log keeps the first 100 characters of an entry.
    static QString logged(const QString& operation, const QString& path, const QString& rest = "||")
    {
        // For example, logged("SIL", "/t/a.txt", "|STOK|42") gives "SIL|BELGE ->
        // /t/a.txt|STOK|42". The default "||" stands for empty table and record columns, as
        // written when RecordDocuments is given only a folder.
        return operation + "|" + ("BELGE -> " + path).left(100) + rest;
    }

    SessionFixture s{{}, true};
    // The trailing slash lets file names be appended directly.
    QString folder() { return s.env.path("BELGELER/STOK/42/"); }
};

}  // namespace

// add() returns an empty string on success and a message otherwise. The table "STOK" and record
// "42" given to the constructor end up in the log row's last two columns.
TEST_F(RecordDocumentsTest, AddCopiesTheFileAndLogsItOnlyOnceCopied)
{
    const RecordDocuments docs(folder(), "STOK", "42");
    const QString source = writeFile("gelen/fatura.pdf", "PDF-1");
    EXPECT_EQ(docs.add(source, false), QString());
    EXPECT_EQ(contentOf(folder() + "fatura.pdf"), "PDF-1");
    EXPECT_EQ(logRows(), QStringList{logged("EKLE", folder() + "fatura.pdf", "|STOK|42")});

    // A missing source copies nothing and logs nothing.
    EXPECT_NE(docs.add(s.env.path("gelen/yok.pdf"), false), QString());
    EXPECT_FALSE(QFile::exists(folder() + "yok.pdf"));
    EXPECT_EQ(logRows().size(), 1);
}

// When replacing is not allowed, the existing file keeps its content, the message contains "zaten
// var" and nothing is logged. When it is allowed, the file is overwritten and exactly one row is
// logged.
TEST_F(RecordDocumentsTest, AnExistingNameIsReplacedOnlyWhenTheCallerSaysSo)
{
    const RecordDocuments docs(folder());
    writeFile("BELGELER/STOK/42/fatura.pdf", "ESKI");
    const QString source = writeFile("gelen/fatura.pdf", "YENI");

    EXPECT_TRUE(docs.add(source, false).contains("zaten var"));
    EXPECT_EQ(contentOf(folder() + "fatura.pdf"), "ESKI");
    EXPECT_TRUE(logRows().isEmpty());

    EXPECT_EQ(docs.add(source, true), QString());
    EXPECT_EQ(contentOf(folder() + "fatura.pdf"), "YENI");
    EXPECT_EQ(logRows().size(), 1);
}

// "dosya" is a regular file, so no folder can be made beneath it; add() reports this and writes no
// log row.
TEST_F(RecordDocumentsTest, AFolderThatCannotBeMadeIsReportedAndNothingLogged)
{
    writeFile("dosya", "x");  // a file where the folder would go
    const RecordDocuments docs(s.env.path("dosya/alt"));
    EXPECT_TRUE(docs.add(writeFile("gelen/a.txt", "a"), false).contains("Klasör oluşturulamadı"));
    EXPECT_TRUE(logRows().isEmpty());
}

// Each successful removal logs one SIL row. The third call finds b.txt already gone, returns a
// message and adds no row, so exactly two rows remain.
TEST_F(RecordDocumentsTest, DeletingLogsEachFileRemovedAndReportsOneThatWasNot)
{
    const RecordDocuments docs(folder(), "STOK", "42");
    writeFile("BELGELER/STOK/42/a.txt", "a");
    writeFile("BELGELER/STOK/42/b.txt", "b");
    EXPECT_EQ(docs.remove(folder() + "a.txt"), QString());
    EXPECT_EQ(docs.remove(folder() + "b.txt"), QString());
    EXPECT_NE(docs.remove(folder() + "b.txt"), QString()) << "already gone";
    EXPECT_EQ(logRows(), (QStringList{logged("SIL", folder() + "a.txt", "|STOK|42"), logged("SIL", folder() + "b.txt", "|STOK|42")}));
}

// The page is saved as name + ".jpg" and reads back at the same 40x30 size. Saving under the same
// name again is refused, and a null image gives an error, creates no file and writes no log row.
TEST_F(RecordDocumentsTest, AScannedPageIsSavedAsJpegUnderItsCheckedName)
{
    const RecordDocuments docs(folder());
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(Qt::darkBlue);

    EXPECT_EQ(docs.saveScan(page, "Form100001", false), QString());
    QImage back(folder() + "Form100001.jpg", "JPG");
    EXPECT_EQ(back.size(), QSize(40, 30));
    EXPECT_EQ(logRows(), QStringList{logged("EKLE", folder() + "Form100001.jpg")});

    EXPECT_TRUE(docs.saveScan(page, "Form100001", false).contains("zaten var"));
    EXPECT_NE(docs.saveScan(QImage(), "Bos", false), QString());
    EXPECT_FALSE(QFile::exists(folder() + "Bos.jpg"));
    EXPECT_EQ(logRows().size(), 1);
}

struct ScanNameCase {
    const char* name;
    const char* typed;
    bool accepted;
};

class ScanNames : public ::testing::TestWithParam<ScanNameCase> {};

// The name comes from a free edit box: nothing in it may lead out of the record's folder.
TEST_P(ScanNames, RefuseWhatLeavesTheFolder)
{
    // scanNameProblem returns an empty string exactly when the typed name is acceptable. Spaces
    // and Turkish letters pass; a blank name, slashes, backslashes, ".." and absolute paths are
    // refused.
    EXPECT_EQ(scanNameProblem(QString::fromUtf8(GetParam().typed)).isEmpty(), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanNames,
                         ::testing::Values(ScanNameCase{"Proposed", "Form100001", true},
                                           ScanNameCase{"Turkish", "Sözleşme Sayfa 2", true},
                                           ScanNameCase{"Empty", "  ", false},
                                           ScanNameCase{"Slash", "../x", false},
                                           ScanNameCase{"Backslash", "a\\b", false},
                                           ScanNameCase{"DotDot", "..", false},
                                           ScanNameCase{"Absolute", "/etc/passwd", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each call moves the counter on, so within this test's session the first call gives Form100001
// and the second Form100002.
TEST_F(RecordDocumentsTest, TheProposedScanNameFollowsTheCounter)
{
    EXPECT_EQ(proposedScanName(), "Form100001");
    EXPECT_EQ(proposedScanName(), "Form100002");
}

// text follows the pattern description|mask|description|mask. filters are the expected Qt
// name-filter strings and masks the bare patterns.
struct FilterCase {
    const char* name;
    const char* text;
    QStringList filters;
    QStringList masks;
};

class DocumentFilters : public ::testing::TestWithParam<FilterCase> {};

// Masks joined by ";" make one filter with the masks separated by spaces, "(*.jpg *.png)", but
// stay separate masks. A final description with no mask is dropped, and empty text gives two empty
// lists.
TEST_P(DocumentFilters, BecomeQtNameFiltersAndMasks)
{
    EXPECT_EQ(documentNameFilters(QString::fromUtf8(GetParam().text)), GetParam().filters);
    EXPECT_EQ(documentMasks(QString::fromUtf8(GetParam().text)), GetParam().masks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentFilters,
    ::testing::Values(
        FilterCase{"Default",
                   "Word Belge|*.doc*|Excel Belge|*.xls*|Resim Belge|*.jpg|Resim Belge|*.png|Text Belge|*.txt|PDF|*.pdf",
                   {"Word Belge (*.doc*)", "Excel Belge (*.xls*)", "Resim Belge (*.jpg)", "Resim Belge (*.png)",
                    "Text Belge (*.txt)", "PDF (*.pdf)"},
                   {"*.doc*", "*.xls*", "*.jpg", "*.png", "*.txt", "*.pdf"}},
        FilterCase{"SeveralMasksInOneEntry", "Resimler|*.jpg;*.png", {"Resimler (*.jpg *.png)"}, {"*.jpg", "*.png"}},
        FilterCase{"DescriptionWithoutMask", "Hepsi|*.*|Yarım", {"Hepsi (*.*)"}, {"*.*"}},
        FilterCase{"Empty", "", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });
