// Tests of the local parameter file reader/writer: lookups as the suite's programs make them,
// rewrites that touch one line only, safe writes, and files that are damaged or from older programs.

#include "platform/IniFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Reads the file back as raw bytes, so comparisons see line ends, byte order marks and encoding
// exactly as stored. A missing or unopenable file gives an empty array.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes verbatim and truncates any earlier content. ASSERT_TRUE in a void helper
// returns only from this helper, so a failed open fails the calling test but does not stop it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Each test gets its own environment folder. ini() builds a new IniFile on every call, so each
// check shows what a new reader finds on disk, not what one object may have kept.
class IniFileTest : public ::testing::Test {
protected:
    QString iniPath() const { return env.path(QStringLiteral("Database.Ini")); }
    IniFile ini() const { return IniFile(iniPath()); }
    void givenFile(const QByteArray& bytes) { writeBytes(iniPath(), bytes); }

    // Supplies the folder under which iniPath() places the file for this test only.
    TestEnvironment env;
};

// ---- lookups ---------------------------------------------------------------------------------

const QByteArray kSample =
    "Orphan=before any section\n"
    "; Bağlantı ayarları\n"
    "[Database]\n"
    "SQL Server 2000=1\n"
    "\n"
    "[SQL Server Params]\n"
    "Server Name=SRV\\SQLEXPRESS\n"
    "Veri Tabanı Dosyası=DB\\NOVARTA.MDB\n"
    "Login Name=\n"
    "Formül=a=b\n"
    "  Boşluklu  = değer \n"
    ";Yorum=gizli\n"
    "bir satır eşitsiz\n"
    "[POS]\n"
    "Veri Tabanı Dosyası=DB\\POS.MDB\n"
    "[Database]\n"
    "SQL Server 2000=0\n"
    "Yalnız İkinci Blokta=evet\n";

// One lookup case, whose name becomes the test name through the lambda below. An expected value of
// std::nullopt means the key must be absent. QString() means the key is present with an empty
// value, and the two must not be confused.
struct Lookup {
    const char* name;
    QString section;
    QString key;
    std::optional<QString> expected;
};

class IniLookup : public IniFileTest, public ::testing::WithParamInterface<Lookup> {};

// Every case writes kSample afresh and asks a new reader for one section and key pair.
TEST_P(IniLookup, FindsWhatTheOtherProgramsFind)
{
    givenFile(kSample);
    EXPECT_EQ(ini().value(GetParam().section, GetParam().key), GetParam().expected);
}

// Traced through kSample: "Formül=a=b" splits at the first '=' only, giving "a=b". "  Boşluklu  =
// değer " trims the key to "Boşluklu" but keeps " değer " with its spaces. Matching ignores case
// for Turkish letters too, so "FORMÜL" finds "Formül". "[Database]" appears twice: "SQL Server
// 2000" answers 1 from the first block, while a key written only in the second block is still
// found. A key above every header is not found even under an empty section name.
INSTANTIATE_TEST_SUITE_P(
    Sample, IniLookup,
    ::testing::Values(Lookup{"BackslashesRaw", "SQL Server Params", "Server Name", QStringLiteral("SRV\\SQLEXPRESS")},
                      Lookup{"SectionAndKeyIgnoreCase", "sql server params", "SERVER NAME", QStringLiteral("SRV\\SQLEXPRESS")},
                      Lookup{"TurkishKey", "SQL Server Params", "Veri Tabanı Dosyası", QStringLiteral("DB\\NOVARTA.MDB")},
                      Lookup{"TurkishKeyOtherCase", "pos", "veri tabanı dosyası", QStringLiteral("DB\\POS.MDB")},
                      Lookup{"PresentEmptyValue", "SQL Server Params", "Login Name", QString()},
                      Lookup{"ValueIsAfterFirstEquals", "SQL Server Params", "FORMÜL", QStringLiteral("a=b")},
                      Lookup{"KeyTrimmedValueAsWritten", "SQL Server Params", "BOŞLUKLU", QStringLiteral(" değer ")},
                      Lookup{"CommentIsNoKey", "SQL Server Params", ";Yorum", std::nullopt},
                      Lookup{"CommentedKeyIsAbsent", "SQL Server Params", "Yorum", std::nullopt},
                      Lookup{"LineWithoutEqualsIsNoKey", "SQL Server Params", "bir satır eşitsiz", std::nullopt},
                      Lookup{"KeyBeforeAnySectionIgnored", "", "Orphan", std::nullopt},
                      Lookup{"KeyOfAnotherSectionNotFound", "Database", "Server Name", std::nullopt},
                      Lookup{"FirstOccurrenceWins", "Database", "SQL Server 2000", QStringLiteral("1")},
                      Lookup{"RepeatedSectionIsSearched", "DATABASE", "Yalnız İkinci Blokta", QStringLiteral("evet")},
                      Lookup{"MissingSection", "Mutfak", "Server Name", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// With no file on disk, value() gives std::nullopt. With a third argument it gives that fallback
// instead. Reading must not create the file.
TEST_F(IniFileTest, MissingFileHasNoKeysAndGivesTheFallback)
{
    EXPECT_EQ(ini().value("Database", "SQL Server 2000"), std::nullopt);
    EXPECT_EQ(ini().value("Database", "SQL Server 2000", "1"), "1");
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// One IniFile object reads twice around an outside rewrite and must see 0 the second time, so a
// reader may not cache the file's content between calls.
TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow)
{
    givenFile("[Database]\nSQL Server 2000=1\n");
    const IniFile file = ini();
    ASSERT_EQ(file.value("Database", "SQL Server 2000"), "1");
    givenFile("[Database]\nSQL Server 2000=0\n");  // another process rewrote it
    EXPECT_EQ(file.value("Database", "SQL Server 2000"), "0");
}

// ---- rewrites --------------------------------------------------------------------------------

const QByteArray kSmall =
    "; ayarlar\n"
    "[Database]\n"
    "SQL Server 2000=1\n"
    "; son\n"
    "\n"
    "[POS]\n"
    "Yazıcı=LPT1\n";

// Here expected holds the bytes of the whole file after the write, so a change to any other line,
// comment or blank line fails the case.
struct Rewrite {
    const char* name;
    QString section;
    QString key;
    QString value;
    QByteArray expected;
};

class IniRewrite : public IniFileTest, public ::testing::WithParamInterface<Rewrite> {};

TEST_P(IniRewrite, ChangesOnlyTheKeyWritten)
{
    givenFile(kSmall);
    ASSERT_TRUE(ini().setValue(GetParam().section, GetParam().key, GetParam().value));
    EXPECT_EQ(readBytes(iniPath()), GetParam().expected);
}

// Traced on kSmall: writing "sql server 2000" rewrites the line under the file's own spelling "SQL
// Server 2000=0". A new key in [Database] goes directly after "SQL Server 2000=1", before the ";
// son" comment and the blank line. An unknown section is appended at the end as
// "[Mutfak]\nZil=1\n". Each CR and LF in a value becomes one space, so "a\r\n[Database]\n..." is
// stored as "a  [Database] ..." on one line.
INSTANTIATE_TEST_SUITE_P(
    Small, IniRewrite,
    ::testing::Values(Rewrite{"ReplacesInPlaceKeepingTheFilesSpelling", "database", "sql server 2000", "0",
                              "; ayarlar\n[Database]\nSQL Server 2000=0\n; son\n\n[POS]\nYazıcı=LPT1\n"},
                      Rewrite{"AppendsNewKeyAfterTheLastKeyOfItsSection", "Database", "Server Name", "SRV\\SQL",
                              "; ayarlar\n[Database]\nSQL Server 2000=1\nServer Name=SRV\\SQL\n; son\n\n[POS]\nYazıcı=LPT1\n"},
                      Rewrite{"TurkishKeyAndBackslashesWrittenRaw", "POS", "Veri Tabanı Dosyası", "DB\\NOVARTA.MDB",
                              "; ayarlar\n[Database]\nSQL Server 2000=1\n; son\n\n[POS]\nYazıcı=LPT1\n"
                              "Veri Tabanı Dosyası=DB\\NOVARTA.MDB\n"},
                      Rewrite{"AppendsNewSectionAtTheEnd", "Mutfak", "Zil", "1",
                              "; ayarlar\n[Database]\nSQL Server 2000=1\n; son\n\n[POS]\nYazıcı=LPT1\n[Mutfak]\nZil=1\n"},
                      Rewrite{"LineBreaksInTheValueCannotForgeLines", "POS", "Not", "a\r\n[Database]\nSQL Server 2000=9",
                              "; ayarlar\n[Database]\nSQL Server 2000=1\n; son\n\n[POS]\nYazıcı=LPT1\n"
                              "Not=a  [Database] SQL Server 2000=9\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Removal matches section and key ignoring case. Removing a key that is already gone still returns
// true and changes nothing. A comment line cannot be removed by naming it as a key; the final
// bytes show "; son" still in place.
TEST_F(IniFileTest, RemovingAKeyDropsOnlyItsLine)
{
    givenFile(kSmall);
    ASSERT_TRUE(ini().removeKey("pos", "yazıcı"));
    EXPECT_EQ(readBytes(iniPath()), "; ayarlar\n[Database]\nSQL Server 2000=1\n; son\n\n[POS]\n");
    EXPECT_TRUE(ini().removeKey("POS", "Yazıcı"));      // already gone
    EXPECT_TRUE(ini().removeKey("Database", "; son"));  // a comment is no key
    EXPECT_EQ(readBytes(iniPath()), "; ayarlar\n[Database]\nSQL Server 2000=1\n; son\n\n[POS]\n");
}

// Removing from a file that does not exist counts as success and must not leave an empty file
// behind.
TEST_F(IniFileTest, RemovingFromAMissingFileCreatesNothing)
{
    EXPECT_TRUE(ini().removeKey("Database", "SQL Server 2000"));
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// A new file holds exactly the header line and the key line, with LF ends and no byte order mark.
TEST_F(IniFileTest, WritingCreatesTheFile)
{
    ASSERT_TRUE(ini().setValue("SQL Server Params", "Server Name", "SRV\\SQLEXPRESS"));
    EXPECT_EQ(readBytes(iniPath()), "[SQL Server Params]\nServer Name=SRV\\SQLEXPRESS\n");
}

// When setValue returns, the folder must hold only Database.Ini, with no temporary or backup file.
// Hidden and System are listed too, so dot-files also count. New readers must see both the changed
// value and the untouched one.
TEST_F(IniFileTest, WriteIsCompleteOnReturnAndLeavesNoTemporaryFile)
{
    givenFile(kSmall);
    ASSERT_TRUE(ini().setValue("Database", "SQL Server 2000", "0"));
    EXPECT_EQ(QDir(env.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({"Database.Ini"}));
    EXPECT_EQ(IniFile(iniPath()).value("Database", "SQL Server 2000"), "0");
    EXPECT_EQ(IniFile(iniPath()).value("POS", "Yazıcı"), "LPT1");
}

// The byte order mark stays at the start, and the added line takes the file's CRLF ending. The CR
// is not part of the value read back.
TEST_F(IniFileTest, KeepsByteOrderMarkAndWindowsLineEnds)
{
    givenFile("\xEF\xBB\xBF[Database]\r\nSQL Server 2000=1\r\n");
    ASSERT_EQ(ini().value("Database", "SQL Server 2000"), "1");  // no CR in the value
    ASSERT_TRUE(ini().setValue("Database", "Server Name", "SRV"));
    EXPECT_EQ(readBytes(iniPath()), "\xEF\xBB\xBF[Database]\r\nSQL Server 2000=1\r\nServer Name=SRV\r\n");
}

TEST_F(IniFileTest, FileOfAnOlderProgramIsStoredBackAsUtf8)
{
    // The literal is split after each hex escape because a following letter such as 'a' is a hex
    // digit and would otherwise be read into the escape. The expected bytes show the whole file,
    // not only the new line, stored back as UTF-8.
    givenFile(
        "[POS]\nVeri Taban\xFD Dosyas\xFD=DB\\A\xF0"
        "a\xE7.MDB\n");
    ASSERT_TRUE(ini().setValue("POS", "Zil", "1"));
    EXPECT_EQ(readBytes(iniPath()), "[POS]\nVeri Tabanı Dosyası=DB\\Ağaç.MDB\nZil=1\n");
}

// A directory sits where the file should be. Reads find nothing, while setValue and removeKey both
// report failure. This differs from a missing file, where removeKey returns true. The directory
// must survive.
TEST_F(IniFileTest, UnreadableFileIsNeitherReadNorOverwritten)
{
    ASSERT_TRUE(QDir(env.path()).mkdir("Database.Ini"));
    EXPECT_EQ(ini().value("Database", "SQL Server 2000"), std::nullopt);
    EXPECT_FALSE(ini().setValue("Database", "SQL Server 2000", "1"));
    EXPECT_FALSE(ini().removeKey("Database", "SQL Server 2000"));
    EXPECT_TRUE(QFileInfo(iniPath()).isDir());
}

// The parent folder "yok" does not exist, and the write must fail rather than create folders.
TEST_F(IniFileTest, WriteIntoMissingFolderFails)
{
    EXPECT_FALSE(IniFile(env.path("yok/Database.Ini")).setValue("Database", "SQL Server 2000", "1"));
}

// ---- many keys of a section at once -----------------------------------------------------------

// A section in two blocks with a comment after the first block's keys.
const QByteArray kTwoBlocks =
    "[Grid]\n"
    "ColumnCount=2\n"
    "Column1=A,80,1,A\n"
    "; son\n"
    "[POS]\n"
    "Yazıcı=LPT1\n"
    "[grid]\n"
    "Column2=B,80,1,B\n";

// A batch for section Grid. values are applied in order, and a repeated key takes its later value.
// removed lists keys to delete, including ones that may not exist.
struct Batch {
    const char* name;
    IniFile::KeyValues values;
    QStringList removed;
};

class IniBatch : public IniFileTest, public ::testing::WithParamInterface<Batch> {};

// One rewrite leaves the file exactly as the same writes made one key at a time would.
TEST_P(IniBatch, OneRewriteEqualsTheKeysWrittenOneByOne)
{
    // The reference result comes first. Each write, then each removal, is made by its own call on
    // a freshly written file. The file is then reset and updateSection must reach the same bytes
    // in one call, so it must apply writes before removals just as this loop does.
    givenFile(kTwoBlocks);
    for (const auto& [key, value] : GetParam().values)
        ASSERT_TRUE(ini().setValue("Grid", key, value));
    for (const QString& key : GetParam().removed)
        ASSERT_TRUE(ini().removeKey("Grid", key));
    const QByteArray oneByOne = readBytes(iniPath());

    givenFile(kTwoBlocks);
    ASSERT_TRUE(ini().updateSection("Grid", GetParam().values, GetParam().removed));
    EXPECT_EQ(readBytes(iniPath()), oneByOne);
}

// Cases over kTwoBlocks, where "[grid]" is the same section as "[Grid]". "columncount" replaces a
// line in the first block and "COLUMN2" one in the second. Column3 is written twice, so it ends as
// "C2". Removing the absent "Column9" is no error. The last case must flatten line breaks exactly
// as setValue does.
INSTANTIATE_TEST_SUITE_P(
    Sections, IniBatch,
    ::testing::Values(Batch{"ReplacesInBothBlocks", {{"columncount", "3"}, {"COLUMN2", "B,90,0,B"}}, {}},
                      Batch{"NewKeysInOrderAfterTheFirstBlock", {{"Column3", "C"}, {"Column4", "D"}, {"Column3", "C2"}}, {}},
                      Batch{"RemovesFromEitherBlock", {{"ColumnCount", "0"}}, {"Column1", "column2", "Column9"}},
                      Batch{"MixedWritesAndRemovals", {{"ColumnCount", "1"}, {"Sort1", "A DESC"}}, {"Column2"}},
                      Batch{"LineBreaksCannotForgeLines", {{"Not", "a\n[POS]\nYazıcı=COM1"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A section read once must answer every key exactly as a single value() call does, including the
// comment-like ";Yorum" and the absent "Yok". Keys from both [Database] blocks are merged, but the
// first block's value wins.
TEST_F(IniFileTest, SectionReadAtOnceAnswersAsSingleLookups)
{
    givenFile(kSample);
    const std::optional<IniSection> params = ini().section("sql server params");
    ASSERT_TRUE(params);
    for (const QString key : {"Server Name", "veri tabanı dosyası", "Login Name", "Formül", "Boşluklu", ";Yorum", "Yok"})
        EXPECT_EQ(params->value(key), ini().value("SQL Server Params", key)) << key.toStdString();
    EXPECT_EQ(ini().section("Database")->value("Yalnız İkinci Blokta"), "evet");
    EXPECT_EQ(ini().section("Database")->value("SQL Server 2000"), "1");  // the first block answers
    // The section "Yok" is absent from kSample, and a key looked up through it must give no value.
    EXPECT_EQ(ini().section("Yok")->value("Server Name"), std::nullopt);
}

// An update that only removes keys, against a file that does not exist, succeeds and must not
// create the file.
TEST_F(IniFileTest, NothingToRemoveLeavesTheFileAlone)
{
    EXPECT_TRUE(ini().updateSection("Grid", {}, {"Column1"}));
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// ---- encodings and damaged files ------------------------------------------------------------

// Bytes that are not UTF-8 and hold no section header, with NULs and line breaks among them.
QByteArray garbage()
{
    // Fixed seed: the 4096 bytes come out the same on every run, so a failure can be reproduced.
    QByteArray bytes;
    quint32 state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23 of the state as the byte.
        const char byte = char((state >> 16) & 0xFF);
        // Every '[' is replaced, so no line in the garbage can start a section header; only an
        // appended "[A]" can.
        bytes += byte == '[' ? '\xFF' : byte;
    }
    return bytes;
}

// A damaged-file case. The key is always looked up in section [A], and expected follows the same
// nullopt-versus-empty rule as Lookup.
struct Damaged {
    const char* name;
    QByteArray bytes;
    QString key;  // in section [A]
    std::optional<QString> expected;
};

class IniDamaged : public IniFileTest, public ::testing::WithParamInterface<Damaged> {};

// After reading what it can, the reader must still accept a write of a new key. That write must
// leave the readable key's value unchanged.
TEST_P(IniDamaged, ReadsWhatCanBeReadAndStillTakesAWrite)
{
    givenFile(GetParam().bytes);
    EXPECT_EQ(ini().value("A", GetParam().key), GetParam().expected);

    ASSERT_TRUE(ini().setValue("A", "yeni", "1"));
    EXPECT_EQ(ini().value("A", "yeni"), "1");
    EXPECT_EQ(ini().value("A", GetParam().key), GetParam().expected);
}

// Some cases: "NulBytes" passes the length 13 explicitly, because building a QByteArray from a
// plain char pointer stops at the first NUL. "CutAfterEquals" ends with "k=" and no line break,
// and must read as present and empty. "CutInsideALetter" ends in a broken multibyte sequence on
// another line, which must not spoil k. "OneLegacyLineLeavesUtf8LinesAlone" mixes one non-UTF-8
// line with UTF-8 lines.
INSTANTIATE_TEST_SUITE_P(
    Files, IniDamaged,
    ::testing::Values(Damaged{"Utf8", "[A]\nk=Ağaç\n", "k", QStringLiteral("Ağaç")},
                      Damaged{"Utf8WithByteOrderMark", "\xEF\xBB\xBF[A]\nk=Ağaç\n", "k", QStringLiteral("Ağaç")},
                      Damaged{"Windows1254Value",
                              "[A]\nk=A\xF0"
                              "a\xE7\n",
                              "k", QStringLiteral("Ağaç")},
                      Damaged{"Windows1254Key",
                              "[A]\n\xDE"
                              "ifre=gizli\n",
                              "Şifre", QStringLiteral("gizli")},
                      Damaged{"OneLegacyLineLeavesUtf8LinesAlone", "[A]\nx=\xFD\nk=Ağaç\n", "k", QStringLiteral("Ağaç")},
                      Damaged{"Empty", "", "k", std::nullopt}, Damaged{"OnlyLineBreaks", "\n\r\n\n", "k", std::nullopt},
                      Damaged{"BinaryGarbage", garbage(), "k", std::nullopt},
                      Damaged{"GarbageBeforeASection", garbage() + "\n[A]\nk=v\n", "k", QStringLiteral("v")},
                      Damaged{"NulBytes", QByteArray("[A]\nk=v\n\0\0=\0\n", 13), "k", QStringLiteral("v")},
                      Damaged{"CutInsideAKey", "[A]\nk=v\nSer", "k", QStringLiteral("v")},
                      Damaged{"CutAfterEquals", "[A]\nk=", "k", QString()},
                      Damaged{"CutInsideALetter", "[A]\nk=Ağaç\nm=A\xC4", "k", QStringLiteral("Ağaç")},
                      Damaged{"CutInsideAHeader", "[A]\nk=v\n[B", "k", QStringLiteral("v")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
