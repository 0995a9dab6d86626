// Tests of the local parameter files: the read-or-seed rule, which files the configuration cache
// may answer, the main file's name, and failures that fall back to the default.

#include "session/ConfigCache.h"
#include "session/SessionState.h"
#include "session/LocalParams.h"
#include "platform/ProgramIdentity.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class LocalParamsTest : public ::testing::Test {
protected:
    // The cache, the KeepParamsInMemory flag and the module number are process-wide. Resetting
    // them before and after each test keeps tests independent.
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }

    static void resetProcessState()
    {
        ConfigCacheClear();
        sessionState().config.KeepParamsInMemory = true;
        programIdentity().ModuleNo = 0;
    }

    void givenFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(env.path(name));
        // Truncate replaces any earlier content, so a test can rewrite a file with new bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    std::optional<QByteArray> fileBytes(const QString& name) const
    {
        QFile file(env.path(name));
        // An absent or unreadable file gives nullopt, so it can be told apart from an empty file.
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    QStringList folderEntries() const
    {
        // Hidden entries are included and . and .. left out, so an empty list proves that no file
        // of any kind was left behind.
        return QDir(env.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    static QString readIni(const QString& base, const QString& section, const QString& key, const QString& def)
    {
        QString value;
        ReadIni(base, section, key, value, def);
        return value;
    }

    TestEnvironment env;
};

// ---- read-or-seed ----------------------------------------------------------------------------

struct SeedCase {
    const char* name;
    // Compared with the file's exact bytes after the read, so any write the read makes is checked
    // too.
    std::optional<QByteArray> before;  // Mutfak.Ini, nothing when absent
    QString section;
    QString key;
    QString expected;  // with the default "LPT1"
    QByteArray after;
};

class ReadIniSeeding : public LocalParamsTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(ReadIniSeeding, AnswersAndWritesOnlyAMissingKey)
{
    const SeedCase& c = GetParam();
    if (c.before)
        givenFile("Mutfak.Ini", *c.before);
    EXPECT_EQ(readIni("Mutfak", c.section, c.key, "LPT1"), c.expected);
    EXPECT_EQ(fileBytes("Mutfak.Ini"), c.after);
}

// A missing file or key gets the default written. Section and key names match in any letter case,
// and a present empty value stays empty. The stored value xyz123 counts as missing and is
// overwritten. Empty section and key names become XXX.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadIniSeeding,
    ::testing::Values(SeedCase{"AbsentFileGetsTheDefault", std::nullopt, "Yazıcı", "Fiş Yazıcısı", "LPT1",
                               "[Yazıcı]\nFiş Yazıcısı=LPT1\n"},
                      SeedCase{"AbsentKeyGetsTheDefault", QByteArray("[Yazıcı]\nZil=1\n"), "Yazıcı", "Fiş Yazıcısı", "LPT1",
                               "[Yazıcı]\nZil=1\nFiş Yazıcısı=LPT1\n"},
                      SeedCase{"PresentKeyIsRead", QByteArray("[Yazıcı]\nFiş Yazıcısı=\\\\SRV\\EPSON\n"), "yazıcı",
                               "fiş yazıcısı", "\\\\SRV\\EPSON", "[Yazıcı]\nFiş Yazıcısı=\\\\SRV\\EPSON\n"},
                      SeedCase{"PresentEmptyKeyStaysEmpty", QByteArray("[Yazıcı]\nFiş Yazıcısı=\n"), "Yazıcı", "Fiş Yazıcısı", "",
                               "[Yazıcı]\nFiş Yazıcısı=\n"},
                      SeedCase{"StoredSentinelCountsAsMissing", QByteArray("[Yazıcı]\nFiş Yazıcısı=xyz123\n"), "Yazıcı",
                               "Fiş Yazıcısı", "LPT1", "[Yazıcı]\nFiş Yazıcısı=LPT1\n"},
                      SeedCase{"EmptyNamesMeanXXX", std::nullopt, "", "", "LPT1", "[XXX]\nXXX=LPT1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalParamsTest, WriteIniWithEmptyNamesWritesXXX)
{
    ASSERT_TRUE(WriteIni("Mutfak", "", "", "1"));
    EXPECT_EQ(fileBytes("Mutfak.Ini"), "[XXX]\nXXX=1\n");
}

TEST_F(LocalParamsTest, FailuresGiveTheDefaultAndAreNotMemorised)
{
    // A folder under the file's name cannot be read or written. The read gives the default and
    // caches nothing, and the write returns false.
    ASSERT_TRUE(QDir(env.path()).mkdir("Mutfak.Ini"));  // exists, but is no readable file
    EXPECT_EQ(readIni("Mutfak", "Yazıcı", "Zil", "1"), "1");
    QString cached;
    EXPECT_FALSE(ConfigCacheLookup("Yazıcı", "Zil", cached));
    EXPECT_FALSE(WriteIni("Mutfak", "Yazıcı", "Zil", "0"));
}

// ---- the cache -------------------------------------------------------------------------------

class MainFileBases : public LocalParamsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MainFileBases, AreAlwaysReadFromDiskAndNeverMemorised)
{
    // Every base here starts with "Data" in some letter case, as the instantiation's name says.
    const QString base = GetParam();
    givenFile(base + ".Ini", "[SQL Server Params]\nServer Name=SRV1\n");
    // The cache entry is ignored for these files. The value comes from disk, and the read does not
    // add it to the cache.
    ConfigCacheAdd("SQL Server Params", "Server Name", "FROM CONFIG");
    EXPECT_EQ(readIni(base, "SQL Server Params", "Server Name", ""), "SRV1");

    ConfigCacheClear();
    EXPECT_EQ(readIni(base, "SQL Server Params", "Server Name", ""), "SRV1");
    QString cached;
    EXPECT_FALSE(ConfigCacheLookup("SQL Server Params", "Server Name", cached));
}

INSTANTIATE_TEST_SUITE_P(DataPrefix, MainFileBases, ::testing::Values("Database", "DataMuh", "dataYedek"));

TEST_F(LocalParamsTest, OtherFilesAreAnsweredFromTheCache)
{
    givenFile("Mutfak.Ini", "[Siparis]\nROVU Aktif=0\n");
    ConfigCacheAdd("Siparis", "ROVU Aktif", "1");
    // For other files the cache entry wins over the file's "0".
    EXPECT_EQ(readIni("Mutfak", "Siparis", "ROVU Aktif", "0"), "1");
}

TEST_F(LocalParamsTest, OtherFilesAreMemorisedUntilTheCacheIsCleared)
{
    givenFile("Mutfak.Ini", "[Siparis]\nROVU Aktif=0\n");
    ASSERT_EQ(readIni("Mutfak", "Siparis", "ROVU Aktif", "9"), "0");
    givenFile("Mutfak.Ini", "[Siparis]\nROVU Aktif=1\n");
    // The first read memorised "0", so the rewritten file is seen only after the cache is cleared.
    EXPECT_EQ(readIni("Mutfak", "Siparis", "ROVU Aktif", "9"), "0");
    ConfigCacheClear();
    EXPECT_EQ(readIni("Mutfak", "Siparis", "ROVU Aktif", "9"), "1");
}

TEST_F(LocalParamsTest, WithoutKeepParamsInMemoryTheFileIsAlwaysRead)
{
    sessionState().config.KeepParamsInMemory = false;
    givenFile("Mutfak.Ini", "[Siparis]\nROVU Aktif=0\n");
    ConfigCacheAdd("Siparis", "ROVU Aktif", "1");
    // With the flag off the file's value is read over the cache's "1", and the read does not add
    // anything to the cache.
    EXPECT_EQ(readIni("Mutfak", "Siparis", "ROVU Aktif", "9"), "0");

    ConfigCacheClear();
    EXPECT_EQ(readIni("Mutfak", "Siparis", "ROVU Aktif", "9"), "0");
    QString cached;
    EXPECT_FALSE(ConfigCacheLookup("Siparis", "ROVU Aktif", cached));
}

TEST_F(LocalParamsTest, ReadAfterWriteSeesTheNewValue)
{
    givenFile("Mutfak.Ini", "[Siparis]\nROVU Aktif=0\n");
    ASSERT_EQ(readIni("Mutfak", "Siparis", "ROVU Aktif", "9"), "0");
    // The write updates what the next read answers, even though the first read memorised "0".
    ASSERT_TRUE(WriteIni("Mutfak", "Siparis", "ROVU Aktif", "1"));
    EXPECT_EQ(readIni("Mutfak", "Siparis", "ROVU Aktif", "9"), "1");
}

// ---- the main parameter file -----------------------------------------------------------------

TEST_F(LocalParamsTest, MainFileDependsOnTheModule)
{
    const struct {
        int module;
        const char* file;
    } cases[] = {{0, "Database.Ini"}, {64, "DataMuh.Ini"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        programIdentity().ModuleNo = c.module;
        ASSERT_TRUE(WriteDatabaseIni("Database", "SQL Server 2000", "0"));
        EXPECT_EQ(fileBytes(c.file), "[Database]\nSQL Server 2000=0\n");
        QString value;
        ReadDatabaseIni("Database", "SQL Server 2000", "1", value);
        EXPECT_EQ(value, "0");
        // Removing the file lets the next case start from an empty folder. The empty listing shows
        // that the write created no other file.
        QFile::remove(env.path(c.file));
        EXPECT_TRUE(folderEntries().isEmpty());
    }
}

TEST_F(LocalParamsTest, ParamFileSitsInTheProgramFolder)
{
    // The path is the program folder, a slash, the base and ".Ini".
    EXPECT_EQ(paramFilePath("Database"), env.path() + "/Database.Ini");
}

TEST_F(LocalParamsTest, FileNamedInOtherLetterCaseIsTheSameFile)
{
    givenFile("database.ini", "[Database]\nSQL Server 2000=0\n");
    // A file already present in another letter case is used as it stands. Reads and writes both go
    // to it, and no second file appears.
    EXPECT_EQ(paramFilePath("Database"), env.path() + "/database.ini");

    QString value;
    ReadDatabaseIni("Database", "SQL Server 2000", "1", value);
    EXPECT_EQ(value, "0");
    ASSERT_TRUE(WriteDatabaseIni("SQL Server Params", "Server Name", "SRV1"));
    EXPECT_EQ(folderEntries(), QStringList({"database.ini"}));
    EXPECT_EQ(fileBytes("database.ini"), "[Database]\nSQL Server 2000=0\n[SQL Server Params]\nServer Name=SRV1\n");
}

}  // namespace
