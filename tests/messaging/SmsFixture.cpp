#include "SmsFixture.h"

#include "session/ConfigCache.h"
#include "session/SettingRead.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <gtest/gtest.h>

SmsFixture::SmsFixture(bool fullDatabase) : s({}, fullDatabase)
{
    EXPECT_TRUE(providers.listen());
    set(SmsSetting::SoapAddress, providers.url(SmsStandIn::soapPath()));
    set(SmsSetting::PostAddress, providers.url(SmsStandIn::formPath()));
    set(SmsSetting::GatewayAddress, providers.url(SmsStandIn::gatewayPath()));
}

void SmsFixture::set(SmsSetting setting, const QString& value)
{
    storeConfig(setting, value);
}

QStringList SmsFixture::logLines(const QString& path) const
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // Section headers start with '['; a line needs a non-empty name before '=' to count, and
        // its value is trimmed.
        if (!line.startsWith('[') && equals > 0)
            lines << line.mid(equals + 1).trimmed();
    }
    return lines;
}

QStringList SmsFixture::logFiles(const QString& pattern) const
{
    QDir actions(s.env.path("Actions"));
    QStringList files;
    for (const QString& name : actions.entryList({pattern}, QDir::Files, QDir::Name))
        files << actions.filePath(name);
    return files;
}

quint16 SmsFixture::closedPort()
{
    QTcpServer probe;
    // The port is chosen by the system and released at once, so nothing listens on it.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
