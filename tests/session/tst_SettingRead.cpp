// The declared settings: every subsystem's table together names each stored setting once, and a
// setting read by its name comes from (and, when missing, is written to) its own row of CONFIG.

#include "data/DataConfig.h"
#include "data/TNovartaDB.h"
#include "forms/FormsConfig.h"
#include "localisation/LocalisationConfig.h"
#include "messaging/sms/SmsConfig.h"
#include "order_board/BoardConfig.h"
#include "reporting/library/ReportingConfig.h"
#include "session/SessionConfig.h"
#include "session/SettingRead.h"
#include "session/mail/MailConfig.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"
#include "text_printing/TextPrintConfig.h"
#include "users/UsersConfig.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

struct Declared {
    const char* table;
    std::span<const SettingEntry> entries;
};

std::vector<Declared> allTables()
{
    return {{"data", SettingTable<DataSetting>::entries()},
            {"session", SettingTable<SessionSetting>::entries()},
            {"mail", SettingTable<MailSetting>::entries()},
            {"users", SettingTable<UsersSetting>::entries()},
            {"localisation", SettingTable<LocalisationSetting>::entries()},
            {"forms", SettingTable<FormsSetting>::entries()},
            {"order_board", SettingTable<BoardSetting>::entries()},
            {"text_printing", SettingTable<TextPrintSetting>::entries()},
            {"messaging", SettingTable<SmsSetting>::entries()},
            {"reporting", SettingTable<ReportingSetting>::entries()}};
}

QVector<QVector<QVariant>> storedRows(SessionFixture& s)
{
    return s.db().query("SELECT SECTIONSTR, KEYNAME, VALUESTR FROM CONFIG ORDER BY CONFIGID").rows;
}

}  // namespace

// A row of CONFIG is found whatever the case of its section and key (the server compares them so):
// the same place, section and key declared twice with the same default is one setting written
// down twice. Two windows that give one stored setting different defaults keep an entry each.
TEST(SettingTables, NoSettingIsDeclaredTwice)
{
    QHash<QString, QString> seen;
    for (const Declared& table : allTables()) {
        for (const SettingEntry& e : table.entries) {
            EXPECT_NE(QString::fromUtf8(e.section).trimmed(), QString()) << table.table << " " << e.key;
            EXPECT_NE(QString::fromUtf8(e.key).trimmed(), QString()) << table.table << " " << e.section;
            const QString name = QStringLiteral("%1|%2|%3|%4")
                                     .arg(int(e.place))
                                     .arg(e.sectionText().toUpper(), e.keyText().toUpper(),
                                          e.defaultText ? e.defaultValue() : QStringLiteral("<computed>"));
            EXPECT_FALSE(seen.contains(name)) << e.section << " / " << e.key << " in " << table.table << " and "
                                              << seen.value(name).toStdString();
            seen.insert(name, QString::fromUtf8(table.table));
        }
    }
}

TEST(SettingRead, AMissingRowTakesItsDefaultAndWritesIt)
{
    SessionFixture s;
    EXPECT_EQ(config(SessionSetting::ListRecordCount), "1000");
    EXPECT_EQ(storedRows(s), (QVector<QVector<QVariant>>{{"DataSet", "Listelerde Std Kayit Sayisi", "1000"}}));
}

TEST(SettingRead, AWorkstationSettingLivesInTheComputersSection)
{
    SessionFixture s;
    storeConfig(BoardSetting::StartStation, "2");
    EXPECT_EQ(config(BoardSetting::StartStation), "2");
    const auto rows = storedRows(s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), "KITCHEN1-Siparis");
}

TEST(SettingRead, AKeyMadeForOneUserIsFilledIn)
{
    SessionFixture s;
    storeConfig(UsersSetting::LastUserOfAccount, "ALI", "kasiyer");
    EXPECT_EQ(config(UsersSetting::LastUserOfAccount, "kasiyer"), "ALI");
    EXPECT_EQ(config(UsersSetting::LastUserOfAccount, "garson"), "");
    EXPECT_EQ(storedRows(s).value(0).value(1).toString(), "kasiyer Son Kullanici");
}

TEST(SettingRead, AStoredTextThatIsNoNumberGivesTheDefaultsNumber)
{
    SessionFixture s;
    storeConfig(BoardSetting::HeaderFontSize, "büyük");
    EXPECT_EQ(configInt(BoardSetting::HeaderFontSize), 14);
    storeConfig(BoardSetting::HeaderFontSize, " 18 ");
    EXPECT_EQ(configInt(BoardSetting::HeaderFontSize), 18);
}
