#pragma once
// A session on a fresh SQLite company database with the SMS providers' stand-in on loopback and
// the SMS settings pointing at it.

#include "messaging/sms/SmsConfig.h"
#include "support/SessionFixture.h"
#include "tools/sms/SmsStandIn.h"

#include <QStringList>

struct SmsFixture {
    // Without the full company database the file holds only CONFIG, which is all sending needs.
    explicit SmsFixture(bool fullDatabase = false);
    SessionFixture s;
    SmsStandIn providers;

    void set(SmsSetting setting, const QString& value);
    // The lines of an Actions/ log file, in order (the "Liste" section's values).
    QStringList logLines(const QString& path) const;
    QStringList logFiles(const QString& pattern) const;
    // A loopback port where nothing listens.
    static quint16 closedPort();
};
