// The phone book's rules: importing account cards, the mail and web links, and the OPT lists.

#include "SmsFixture.h"

#include "data/SqlHelpers.h"
#include "data/dataset/DataSet.h"
#include "messaging/sms/PhoneBook.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Reads the contact names in insertion order (by COUNTER) and turns a NULL name into "<NULL>", so
// a nameless contact shows in the list and cannot be mistaken for an empty name. The dataset is
// owned by the unique_ptr and freed on return.
QStringList contactNames()
{
    std::unique_ptr<db::DataSet> q(NewOpenQuery("SELECT ADISOYADI FROM REHBER ORDER BY COUNTER"));
    QStringList names;
    for (int row = 0; row < q->recordCount(); ++row)
        names << (q->valueAt(row, 0).isNull() ? QStringLiteral("<NULL>") : q->valueAt(row, 0).toString());
    return names;
}

// A contact without a name once made the import add nobody; an account without a title is
// never imported, so it cannot come back at each import.
TEST(PhoneBook, ImportAddsTheAccountsMissingEvenWithANamelessContact)
{
    SmsFixture f(true);
    // The test makes the account card table itself, with the columns the import copies into the
    // phone book.
    RunSQL("CREATE TABLE QMUH_HESAP (UNVANI NVARCHAR(100), ADRES1 NVARCHAR(50), ADRES2 NVARCHAR(50), EMAIL NVARCHAR(50), "
           "GSM NVARCHAR(14), FAX NVARCHAR(20), TEL1 NVARCHAR(20), TEL2 NVARCHAR(20), GRUBU NVARCHAR(30), STATUSU NVARCHAR(40))");
    // A contact with no name comes before the accounts. This is the row the import has to get
    // past.
    RunSQL("INSERT INTO REHBER (ADISOYADI, CEPTEL) VALUES (NULL, '0500')");
    RunSQL("INSERT INTO REHBER (ADISOYADI, CEPTEL) VALUES ('Ali Kaya', '0501')");
    // 'Ali Kaya' is already a contact. His card has a different GSM (0599 against 0501), yet the
    // expected list holds his name once, so a second contact is not added for the same name.
    RunSQL("INSERT INTO QMUH_HESAP (UNVANI, GSM, EMAIL, GRUBU, STATUSU) VALUES ('Ali Kaya', '0599', 'a@x', 'VIP', 'A')");
    RunSQL("INSERT INTO QMUH_HESAP (UNVANI, GSM, EMAIL, GRUBU, STATUSU) VALUES ('Veli Can', '0502', 'v@x', 'BASIN', 'B')");
    // An account with a NULL title. The expected lists never hold a third new name for it, neither
    // now nor after the second import.
    RunSQL("INSERT INTO QMUH_HESAP (UNVANI, GSM) VALUES (NULL, '0503')");

    ImportAccountCards();
    // The two existing contacts stay in their order, and only 'Veli Can' is added after them.
    EXPECT_EQ(contactNames(), (QStringList{"<NULL>", "Ali Kaya", "Veli Can"}));
    std::unique_ptr<db::DataSet> veli(
        NewOpenQuery("SELECT CEPTEL, EMAIL, GRUBU, ISADRES3 FROM REHBER WHERE ADISOYADI='Veli Can'"));
    ASSERT_EQ(veli->recordCount(), 1);
    QStringList values;
    for (int i = 0; i < 4; ++i)
        values << veli->valueAt(0, i).toString();
    // Traced for Veli: GSM '0502' goes to CEPTEL, EMAIL to EMAIL, GRUBU 'BASIN' to GRUBU, and
    // STATUSU 'B' to ISADRES3.
    EXPECT_EQ(values, (QStringList{"0502", "v@x", "BASIN", "B"}));

    // Veli is now a contact and the untitled account is still skipped, so the count stays at
    // three.
    ImportAccountCards();
    EXPECT_EQ(contactNames().size(), 3) << "a second import adds nothing";
    // No dialog may have been shown. On failure the texts are printed joined by '|'.
    EXPECT_TRUE(f.s.dialogs.texts().isEmpty()) << f.s.dialogs.texts().join('|').toStdString();
}

TEST(PhoneBook, MailLinks)
{
    // Empty entries are dropped and spaces are trimmed. Every kept address is followed by ';',
    // including the last one.
    EXPECT_EQ(bulkMailto({"a@x.com", "", " b@y.com "}), "mailto:a@x.com;b@y.com;");
    // With only blank addresses the result is an empty string, not a bare "mailto:".
    EXPECT_EQ(bulkMailto({"", " "}), "");
    // The body is UTF-8 percent-encoded. For example ş becomes %C5%9F, Ö becomes %C3%96 and a
    // space becomes %20. The & becomes %26, so it cannot start a second query field.
    EXPECT_EQ(contactMailto("a@x.com", "Ayşe Öz & Co"), "mailto:a@x.com?body=Ay%C5%9Fe%20%C3%96z%20%26%20Co");
}

TEST(PhoneBook, OnlyWebAddressesAreOpened)
{
    const struct {
        const char* web;
        std::optional<QString> opened;
    } cases[] = {
        {"www.otel.example", QString("http://www.otel.example")},
        {"https://otel.example/menu", QString("https://otel.example/menu")},
        {"  http://otel.example ", QString("http://otel.example")},
        {"", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"--help", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(webAddressOf(QString::fromUtf8(c.web)), c.opened) << c.web;
}

TEST(PhoneBook, OptListsComeFromTheOptFolderTheProgramFolderOrTheBuiltInList)
{
    SmsFixture f;
    // Missing everywhere: the built-in list, also written for the next time.
    EXPECT_EQ(LoadOptList("TelGrup.txt", builtInGroups()), builtInGroups());
    // The first load found no file anywhere, so it wrote the built-in list to the OPT path. That
    // file must now exist and hold a built-in entry.
    QFile written(optListPath("TelGrup.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains("ÖĞRETMEN"));

    // Only in the program folder: copied into OPT.
    QFile own(f.s.env.path("Cins.txt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // CRLF line ends with a trailing blank line. The load below yields only the two names, so
    // blank lines are dropped and the line ends are stripped.
    own.write("Erkek\r\nKadın\r\n\r\n");
    own.close();
    EXPECT_EQ(LoadOptList("Cins.txt", builtInGenders()), (QStringList{"Erkek", "Kadın"}));
    // The list read from the program folder was copied into OPT.
    EXPECT_TRUE(QFile::exists(optListPath("Cins.txt")));

    // OPT's own file wins over the program folder's.
    QFile opt(optListPath("Cins.txt"));
    ASSERT_TRUE(opt.open(QIODevice::WriteOnly));
    opt.write("Bay\n");
    opt.close();
    // The one-line OPT file now wins over the program folder's two-line file.
    EXPECT_EQ(LoadOptList("Cins.txt", builtInGenders()), QStringList{"Bay"});
}

}  // namespace
