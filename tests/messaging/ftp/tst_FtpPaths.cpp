// Where items live on the site and here, the transfer lists callers pass, the site's address and
// its listings: the parts of a transfer that need no server.

#include "messaging/ftp/FtpClient.h"
#include "messaging/ftp/FtpPaths.h"

#include <gtest/gtest.h>

namespace {

// A module number and a program code, with the remote base folder they are expected to give.
struct BaseCase {
    const char* name;
    int module;
    const char* code;
    const char* base;
};

class FtpRemoteBase : public ::testing::TestWithParam<BaseCase> {};

TEST_P(FtpRemoteBase, FollowsModuleAndProgramCode)
{
    EXPECT_EQ(ftpRemoteBase(GetParam().module, QString::fromUtf8(GetParam().code)), QString::fromUtf8(GetParam().base));
}

// Modules 1, 16 and 128 each have their own base, 4 and 8 share one; the code TEKNIK overrides
// module 8; any other module uses the code plus "/", not doubled, and a code already ending in "/"
// gets no second slash.
INSTANTIATE_TEST_SUITE_P(
    Modules, FtpRemoteBase,
    ::testing::Values(BaseCase{"Hotel", 1, "NOVARTA", "NovartaV4/"}, BaseCase{"Four", 4, "X", "Lurvan/Lurvan/"},
                      BaseCase{"Board", 8, "ROVU", "Lurvan/Lurvan/"}, BaseCase{"Sixteen", 16, "V", "VORSAv4/VORSAv4/"},
                      BaseCase{"Staff", 128, "P", "Personel/Personel/"},
                      BaseCase{"TechnicalOverModule", 8, "TEKNIK", "TeknikServis/TeknikServis/"},
                      // Any other module: the program code as a folder of its own.
                      BaseCase{"OtherModule", 2, "MUHASEBE", "MUHASEBE/"}, BaseCase{"CodeWithSlash", 3, "ABC/", "ABC/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FtpTransferList, EntriesTakeTheirFolderOrTheDefaultAndMapToBothSides)
{
    // Entries split on ';', trimmed (" Cari.fr3 ") and empty ones dropped (";;" and the trailing
    // ';'), leaving 3; forward slashes in a folder become backslashes.
    const TransferList list = parseTransferList("FR3\\Fatura.fr3; Cari.fr3 ;;Alt/Ic\\Not.txt;", "RAPOR");
    ASSERT_EQ(list.items.size(), 3);
    EXPECT_TRUE(list.refused.isEmpty());
    EXPECT_EQ(list.items[0].folder, "FR3\\");
    EXPECT_EQ(list.items[1].folder, "RAPOR\\") << "the default folder ends with \\";
    EXPECT_EQ(list.items[1].name, "Cari.fr3");
    EXPECT_EQ(list.items[2].folder, "Alt\\Ic\\");
    // The remote path joins the base with the folder turned to '/' and the name; the local path
    // joins the program folder with '/' in the same way.
    EXPECT_EQ(remotePathOf("NovartaV4/", list.items[0]), "NovartaV4/FR3/Fatura.fr3");
    EXPECT_EQ(remotePathOf("Lurvan/Lurvan/", list.items[2]), "Lurvan/Lurvan/Alt/Ic/Not.txt");
    EXPECT_EQ(localPathOf("/opt/novarta", list.items[2]), "/opt/novarta/Alt/Ic/Not.txt");
    // An empty default folder puts an entry without a folder at the root of the program folder.
    EXPECT_EQ(localPathOf("/opt/novarta", parseTransferList("Kok.txt", QString()).items.value(0)), "/opt/novarta/Kok.txt");
}

TEST(FtpTransferList, MoreThanTwentyEntriesKeepTheFirstTwentyAndNameTheRest)
{
    QStringList entries;
    for (int i = 1; i <= 23; ++i)
        entries << QStringLiteral("FR3\\R%1.fr3").arg(i);
    const TransferList list = parseTransferList(entries.join(';'), QString());
    // 23 entries: the first kMaxTransferEntries are kept (R1 to R20, so 20), the other 3 are
    // refused by name.
    ASSERT_EQ(list.items.size(), kMaxTransferEntries);
    EXPECT_EQ(list.items.first().name, "R1.fr3");
    EXPECT_EQ(list.items.last().name, "R20.fr3");
    ASSERT_EQ(list.refused.size(), 3);
    EXPECT_TRUE(list.refused[0].startsWith("FR3\\R21.fr3 aktarılmadı")) << list.refused[0].toStdString();
}

struct RefusedCase {
    const char* name;
    QString entry;
};

class FtpRefusedEntry : public ::testing::TestWithParam<RefusedCase> {};

// An entry is never cut or followed out of its base folder: the wrong file would be fetched or
// overwritten.
TEST_P(FtpRefusedEntry, IsLeftOutWithItsReason)
{
    // One good entry comes first, so each case must leave exactly one item and exactly one
    // refusal.
    const TransferList list = parseTransferList("FR3\\Iyi.fr3;" + GetParam().entry, QString());
    ASSERT_EQ(list.items.size(), 1);
    ASSERT_EQ(list.refused.size(), 1);
    // The reason starts with the trimmed entry.
    EXPECT_TRUE(list.refused[0].startsWith(GetParam().entry.trimmed() + " aktarılmadı")) << list.refused[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FtpRefusedEntry,
    ::testing::Values(RefusedCase{"LongerThanAHundred", "FR3\\" + QString(97, 'a') + ".fr3"},
                      RefusedCase{"ParentFolder", "..\\..\\etc\\passwd"}, RefusedCase{"InnerParent", "FR3\\..\\..\\x.fr3"},
                      RefusedCase{"Rooted", "\\etc\\passwd"}, RefusedCase{"Drive", "C:\\Windows\\x.ini"},
                      RefusedCase{"FolderOnly", "FR3\\"}, RefusedCase{"LineBreak", "FR3\\a\r\nDELE b.fr3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FtpTransferList, EntryOfExactlyAHundredCharactersIsKept)
{
    // 4 + 92 + 4 = 100 characters, the limit itself, which is still accepted.
    const QString entry = "FR3\\" + QString(92, 'b') + ".fr3";
    ASSERT_EQ(entry.size(), kMaxTransferEntryLength);
    EXPECT_EQ(parseTransferList(entry, QString()).items.size(), 1);
}

TEST(FtpTimeStamp, DayMonthYearThenTwentyFourHourTime)
{
    // Day, month and year, then hours, minutes and seconds on a 24-hour clock, each padded to two
    // digits and joined as the backups' stamp.
    EXPECT_EQ(ftpTimeStamp(QDateTime(QDate(2026, 3, 7), QTime(21, 5, 9))), "07_03_2026__21_05_09");
}

struct HostCase {
    const char* name;
    const char* text;
    bool ok;
    const char* host;
    int port;
    // Expected URL of the test path; the last two cases expect an empty one.
    const char* url;  // of "FR3/Ç ş.fr3"
};

class FtpSiteAddress : public ::testing::TestWithParam<HostCase> {};

TEST_P(FtpSiteAddress, HostAndPortOfTheSetting)
{
    QString host;
    int port = 0;
    // Without a colon the port is 21; a port above 65535 (70000) makes splitHost fail; a bracketed
    // IPv6 address comes back without its brackets.
    ASSERT_EQ(FtpClient::splitHost(QString::fromUtf8(GetParam().text), &host, &port), GetParam().ok);
    if (!GetParam().ok)
        return;
    EXPECT_EQ(host, QString::fromUtf8(GetParam().host));
    EXPECT_EQ(port, GetParam().port);
    FtpSite site;
    site.host = host;
    site.port = port;
    // urlOf percent-encodes the path as UTF-8 (a space becomes %20) and puts brackets back around
    // an IPv6 host.
    EXPECT_EQ(FtpClient::urlOf(site, QString::fromUtf8("NovartaV4/FR3/Ç ş.fr3")), QByteArray(GetParam().url));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FtpSiteAddress,
    ::testing::Values(
        HostCase{"Name", "ftp.example.com", true, "ftp.example.com", 21,
                 "ftp://ftp.example.com:21/NovartaV4/FR3/%C3%87%20%C5%9F.fr3"},
        HostCase{"NameAndPort", "127.0.0.1:2121", true, "127.0.0.1", 2121, "ftp://127.0.0.1:2121/NovartaV4/FR3/%C3%87%20%C5%9F.fr3"},
        HostCase{"IPv6", "[::1]:2121", true, "::1", 2121, "ftp://[::1]:2121/NovartaV4/FR3/%C3%87%20%C5%9F.fr3"},
        HostCase{"PortTooLarge", "host:70000", false, "", 0, ""}, HostCase{"UserInHost", "user@host", true, "user@host", 21, ""},
        HostCase{"PathInHost", "host/x", true, "host/x", 21, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FtpListing, MachineAndClassicListingsGiveFilesAndFolders)
{
    const QByteArray mlsd = "type=cdir;modify=20261217;perm=el; .\r\n"
                            "type=pdir;modify=20261217;perm=el; ..\r\n"
                            "type=file;size=6;modify=20261217; Fatura 1.fr3\r\n"
                            "Type=Dir;modify=20261217; Alt\r\n"
                            "type=OS.unix=symlink;size=1; link\r\n";
    // MLSD facts are read case-insensitively ("Type=Dir"); current, parent and symlink entries are
    // dropped; the name is everything after the first space, inner spaces kept.
    const QList<FtpEntry> machine = FtpClient::parseListing(mlsd, true);
    ASSERT_EQ(machine.size(), 2);
    EXPECT_EQ(machine[0].name, "Fatura 1.fr3");
    EXPECT_FALSE(machine[0].folder);
    EXPECT_EQ(machine[1].name, "Alt");
    EXPECT_TRUE(machine[1].folder);

    const QByteArray list = "drwxr-xr-x   2 ftp ftp  4096 Dec 17 22:42 Alt Klasör\r\n"
                            "-rw-r--r--   1 ftp ftp     6 Dec 17 22:42 a b.fr3\r\n"
                            "lrwxrwxrwx   1 ftp ftp     6 Dec 17 22:42 l -> a\r\n"
                            "total 8\r\n";
    // In a classic listing the symlink and the "total" line are dropped, and names keep their
    // spaces.
    const QList<FtpEntry> classic = FtpClient::parseListing(list, false);
    ASSERT_EQ(classic.size(), 2);
    EXPECT_EQ(classic[0].name, "Alt Klasör");
    EXPECT_TRUE(classic[0].folder);
    EXPECT_EQ(classic[1].name, "a b.fr3");
    EXPECT_FALSE(classic[1].folder);
}

}  // namespace
