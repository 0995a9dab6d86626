// The local library and the central one: the download of a module and the upload of a report.
#include "LibraryFixture.h"

#include "reporting/library/ReportSync.h"
#include "reporting/library/ReportingConfig.h"
#include "session/SettingRead.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Moves reports between the central and local SQLite libraries of a LibraryFixture. The download
// tests check what is inserted, what is moved to a new parent, and what is kept, including local
// edits and GUIDs in another case. The upload tests vary the configured password and the typed
// answer, and check what the central library receives and what dialogs show. Scripted dialog
// answers are queued before each call that asks. A, B and Folder are report GUIDs, and Prompt is
// the password question expected first.
const QString A = "{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3AAA01}";
const QString B = "{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3AAA02}";
const QString Folder = "{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3AAA03}";
const QString Prompt = "Lütfen sunucuya göndermek için şifreyi girin.";

TEST(ReportSync, DownloadingTwiceInsertsNothingTheSecondTime)
{
    LibraryFixture f;
    // Folder is added as module 8, with A under it, while B belongs to module 3. Only Folder and A
    // are inserted, which gives the count of 2.
    f.addNode(f.central, "STD_REPORTS", Folder, "", "Klasör", 8, 0);
    f.addNode(f.central, "STD_REPORTS", A, Folder, "Rapor A");
    f.addNode(f.central, "STD_REPORTS", B, Folder, "Başka modül", 3);
    f.central.execute("UPDATE STD_REPORTS..RT_REPORTS SET GRIDDESIGN = '', FRDESIGN = '<report version=\"1\"/>'");
    // Two confirmations are queued as accepted, one for each download call that may ask.
    f.s.dialogs.answers << true << true;
    EXPECT_EQ(DownloadReportsFromServer(f.central, f.local(), 8).inserted, 2);
    EXPECT_EQ(f.count(f.local(), "SELECT COUNT(*) FROM ZUVAZUZADI..RT_REPORTS"), 2);
    // An empty GRIDDESIGN on the central side arrives locally as NULL, while FRDESIGN is copied as
    // is.
    EXPECT_TRUE(f.value(f.local(), "SELECT GRIDDESIGN FROM ZUVAZUZADI..RT_REPORTS WHERE TITLE = 'Rapor A'").isNull());
    EXPECT_EQ(f.value(f.local(), "SELECT FRDESIGN FROM ZUVAZUZADI..RT_REPORTS WHERE TITLE = 'Rapor A'").toString(),
              "<report version=\"1\"/>");
    EXPECT_GT(f.count(f.local(), "SELECT REPORTID FROM ZUVAZUZADI..RT_REPORTS WHERE TITLE = 'Rapor A'"), 0);
    const DownloadCount second = DownloadReportsFromServer(f.central, f.local(), 8);
    EXPECT_EQ(second.inserted, 0);
    EXPECT_EQ(second.moved, 0);
    EXPECT_EQ(f.count(f.local(), "SELECT COUNT(*) FROM ZUVAZUZADI..RT_REPORTS"), 2);
}

TEST(ReportSync, AMovedReportMovesAndALocalEditStays)
{
    LibraryFixture f;
    f.addNode(f.central, "STD_REPORTS", A, Folder, "Rapor A");
    downloadReports(f.central, f.local(), 8);
    f.local().execute("UPDATE ZUVAZUZADI..RT_REPORTS SET TITLE = 'Yerel başlık', SQL = 'SELECT 2 AS B'");
    f.central.execute("UPDATE STD_REPORTS..RT_REPORTS SET MASTERGUID = :M, TITLE = 'Merkez başlık'", {{"M", B}});
    // Only the parent link follows the central library. The local title and SQL edits stay, and
    // one row counts as moved.
    const DownloadCount count = downloadReports(f.central, f.local(), 8);
    EXPECT_EQ(count.moved, 1);
    const auto row = f.local().query("SELECT MASTERGUID, TITLE, SQL FROM ZUVAZUZADI..RT_REPORTS").rows.value(0);
    EXPECT_EQ(row.value(0).toString(), B);
    EXPECT_EQ(row.value(1).toString(), "Yerel başlık");
    EXPECT_EQ(row.value(2).toString(), "SELECT 2 AS B");
    // The same GUID in the other case is the same report.
    f.central.execute("UPDATE STD_REPORTS..RT_REPORTS SET [GUID] = :G, MASTERGUID = :M", {{"G", A.toLower()}, {"M", B.toLower()}});
    // Upper- and lower-case forms of a GUID are matched as the same report, so nothing new is
    // inserted.
    EXPECT_EQ(downloadReports(f.central, f.local(), 8).inserted, 0);
}

TEST(ReportSync, ADownloadTheUserDeclinesChangesNothing)
{
    LibraryFixture f;
    f.addNode(f.central, "STD_REPORTS", A, "", "Rapor A");
    // Declining the question leaves the local library empty.
    f.s.dialogs.answers << false;
    EXPECT_EQ(DownloadReportsFromServer(f.central, f.local(), 8).inserted, 0);
    EXPECT_EQ(f.count(f.local(), "SELECT COUNT(*) FROM ZUVAZUZADI..RT_REPORTS"), 0);
}

// One upload scenario: the configured password, the typed answer, whether the report must reach
// the central library, and the exact dialog texts expected.
struct UploadCase {
    const char* name;
    QString setting;
    QVariant answer;  // invalid: cancelled
    bool sent;
    QStringList messages;
};

class ReportUpload : public ::testing::TestWithParam<UploadCase> {};

TEST_P(ReportUpload, OnlyTheRightPasswordSends)
{
    LibraryFixture f;
    // The report is saved locally first and then edited, so it is both not new and designed when
    // uploaded. The dialogs are cleared so that only the upload's own messages are compared.
    storeConfig(ReportingSetting::UploadPassword, GetParam().setting);
    auto report = f.newReport("Gönderilecek");
    report->SaveReport();
    report->SetReportSql("SELECT 3 AS C");
    f.s.dialogs.clear();
    f.s.dialogs.answers << GetParam().answer;
    EXPECT_EQ(uploadReport(*report, f.central.connectionString()), GetParam().sent);
    EXPECT_EQ(f.count(f.central, "SELECT COUNT(*) FROM STD_REPORTS..RT_REPORTS"), GetParam().sent ? 1 : 0);
    EXPECT_EQ(f.s.dialogs.texts(), GetParam().messages);
    // The definition stays the local one, as it was.
    EXPECT_EQ(report->DBName(), kLocalLibrary);
    EXPECT_EQ(report->CnnList(), &f.local());
    EXPECT_TRUE(report->isDesigned());
    EXPECT_FALSE(report->isNew());
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, ReportUpload,
    ::testing::Values(UploadCase{"Right", "4321", QString("4321"), true, {Prompt}},
                      UploadCase{"Wrong", "4321", QString("1234"), false, {Prompt, "Hatalı şifre girildi!"}},
                      UploadCase{"Longer", "4321", QString("43210"), false, {Prompt, "Hatalı şifre girildi!"}},
                      UploadCase{"Cancelled", "4321", QVariant(), false, {Prompt}},
                      UploadCase{"NoneSet", "", QString(""), false,
                                 {"Sunucuya gönderme şifresi tanımlanmamış: CONFIG tablosunun \"Rapor\" bölümünde "
                                  "\"Sunucuya Gönderme Şifresi\" anahtarını doldurun."}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
