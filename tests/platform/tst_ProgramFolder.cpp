// The program folder a program chooses, the folder it refuses with a message, and the options every
// program answers before it opens a window.

#include "platform/ProgramFolder.h"
#include "platform/ProgramVersion.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Paths are relative to the test's "kok" folder. An empty given or dataHome means the option or
// variable is not set.
struct FolderCase {
    const char* name;
    const char* given;  // --folder or NOVARTA_FOLDER
    bool iniBesideExecutable;
    const char* dataHome;  // XDG_DATA_HOME
    const char* expected;  // under the test's folder
};

class ProgramFolderChoice : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolderChoice, FollowsTheOrderGivenExecutableUserData)
{
    TestEnvironment env;
    const QString root = env.path("kok");
    const QString executable = root + "/bin";
    QDir().mkpath(executable);
    if (GetParam().iniBesideExecutable) {
        QFile ini(executable + "/Database.Ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    }
    // Dereferencing the C string tests for an empty literal, which stands for "not set" and
    // becomes a null QString.
    const QString given = *GetParam().given ? root + "/" + GetParam().given : QString();
    const QString dataHome = *GetParam().dataHome ? root + "/" + GetParam().dataHome : QString();
    EXPECT_EQ(chooseProgramFolder(given, executable, dataHome, root + "/home"), root + "/" + GetParam().expected);
}

// Order traced by the cases: a given folder wins even when the executable's folder holds
// Database.Ini. Without one, the executable's folder is used if it holds Database.Ini. Otherwise
// the program uses dataHome plus "/novarta", or home/.local/share/novarta when XDG_DATA_HOME is
// unset.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFolderChoice,
    ::testing::Values(FolderCase{"GivenWinsOverEverything", "istasyon", true, "veri", "istasyon"},
                      FolderCase{"ExecutableFolderWithItsDatabaseIni", "", true, "veri", "bin"},
                      FolderCase{"UserDataFolderOtherwise", "", false, "veri", "veri/novarta"},
                      FolderCase{"HomeDataFolderWithoutXdg", "", false, "", "home/.local/share/novarta"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty message means success: the missing parents "yeni" and "istasyon" are both created. The
// second half places a plain file "dosya" where a parent folder is needed, so the folder cannot be
// made. The message must name that path in native separators and both ways to choose another
// folder.
TEST(ProgramFolderPreparation, CreatesAMissingFolderAndRefusesOneThatCannotBeMade)
{
    TestEnvironment env;
    const QString fresh = env.path("yeni/istasyon");
    EXPECT_EQ(prepareProgramFolder(fresh), QString());
    EXPECT_TRUE(QDir(fresh).exists());
    EXPECT_TRUE(QDir(fresh).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "the write probe is removed";

    QFile file(env.path("dosya"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString message = prepareProgramFolder(env.path("dosya/alt"));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(env.path("dosya/alt")))) << message.toStdString();
    EXPECT_TRUE(message.contains("--folder")) << message.toStdString();
    EXPECT_TRUE(message.contains("NOVARTA_FOLDER")) << message.toStdString();
}

struct DataFileCase {
    const char* name;
    bool inProgramFolder, installed;
    const char* expected;  // under the test's folder
};

class ProgramDataFileLookup : public ::testing::TestWithParam<DataFileCase> {};

// An installed board keeps its program folder in the user's data folder, where no sound was ever
// put: it plays the one installed beside its executable, unless the station put its own.
TEST_P(ProgramDataFileLookup, PrefersTheStationsCopyThenTheInstalledOne)
{
    // The executable lives in root/usr/bin, so the installed copy is looked for in
    // root/usr/share/novarta, which sits beside it. The program folder is root/istasyon.
    TestEnvironment env;
    const QString root = env.path("kok");
    // Creates the parent folders, then an empty file. An ASSERT inside the lambda returns only
    // from the lambda.
    const auto touch = [&](const QString& relative) {
        QDir().mkpath(QFileInfo(root + "/" + relative).path());
        QFile f(root + "/" + relative);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    QDir().mkpath(root + "/usr/bin");
    if (GetParam().inProgramFolder)
        touch("istasyon/siparis.wav");
    if (GetParam().installed)
        touch("usr/share/novarta/siparis.wav");
    EXPECT_EQ(programDataFile("siparis.wav", root + "/istasyon", root + "/usr/bin"), root + "/" + GetParam().expected);
}

// When neither copy exists, the path in the program folder is still returned, so the caller gets a
// path even though no such file exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramDataFileLookup,
    ::testing::Values(DataFileCase{"StationsOwnCopyFirst", true, true, "istasyon/siparis.wav"},
                      DataFileCase{"InstalledBesideTheExecutable", false, true, "usr/share/novarta/siparis.wav"},
                      DataFileCase{"NeitherNamesTheProgramFolder", false, false, "istasyon/siparis.wav"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty folder means no --folder value was taken. error is true when the parse produced a
// message.
struct OptionsCase {
    const char* name;
    QStringList arguments;
    bool help, version;
    const char* folder;
    bool error;
};

class ProgramOptionsRead : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(ProgramOptionsRead, TakesTheSuitesOptionsAndLeavesTheRest)
{
    // "prog" stands in the program-name position, so only the listed arguments are parsed as
    // options.
    const ProgramOptions o = parseProgramOptions(QStringList{"prog"} + GetParam().arguments);
    EXPECT_EQ(o.help, GetParam().help);
    EXPECT_EQ(o.version, GetParam().version);
    EXPECT_EQ(o.folder, QString::fromUtf8(GetParam().folder));
    EXPECT_EQ(!o.error.isEmpty(), GetParam().error);
}

// Unknown options such as Qt's "-platform offscreen" pass without an error, while --folder is
// still read after them. --folder with no value, or with "=" and nothing after it, sets an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramOptionsRead,
    ::testing::Values(OptionsCase{"Nothing", {}, false, false, "", false},
                      OptionsCase{"Help", {"--help"}, true, false, "", false},
                      OptionsCase{"ShortHelp", {"-h"}, true, false, "", false},
                      OptionsCase{"Version", {"--version"}, false, true, "", false},
                      OptionsCase{"FolderApart", {"--folder", "/srv/mutfak"}, false, false, "/srv/mutfak", false},
                      OptionsCase{"FolderJoined", {"--folder=/srv/bar"}, false, false, "/srv/bar", false},
                      OptionsCase{"QtOptionsLeftAlone", {"-platform", "offscreen", "--folder", "x"}, false, false, "x", false},
                      OptionsCase{"FolderWithoutValue", {"--folder"}, false, false, "", true},
                      OptionsCase{"FolderEmptyValue", {"--folder="}, false, false, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramVersion, NamesTheVersionAndTheCommit)
{
    // Expects three dot-separated numbers, then the commit as lowercase hex or the word "unknown".
    EXPECT_TRUE(programVersion().contains(QRegularExpression(R"(^\d+\.\d+\.\d+ \(commit ([0-9a-f]+|unknown)\)$)")))
        << programVersion().toStdString();
}

}  // namespace
