/*
 * Keeps one Environment for the whole process, filled from the host on first use. install
 * overwrites it, and ScopedEnvironment puts the earlier one back. fromSystem derives the computer
 * name, user name, program folder and regional formats.
 */
#include "platform/Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostInfo>

namespace {
Environment& slot()
{
    // The machine the process runs on, below every layer; tests install their own.
    static Environment env = Environment::fromSystem();
    return env;
}
}  // namespace

QString Environment::computerNameFromHost(const QString& hostName)
{
    // For "pos-04.kitchen.local" the part before the first dot, "pos-04", becomes "POS-04". Longer
    // names are cut to 15 characters.
    return hostName.section(QLatin1Char('.'), 0, 0).toUpper().left(15);
}

Environment Environment::fromSystem()
{
    Environment env;
    env.computerName = computerNameFromHost(QHostInfo::localHostName());
    // USER wins and LOGNAME is the fallback. The name is empty when neither variable is set.
    env.userName = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    // Without an application object, the application's folder cannot be asked, so the current
    // working folder is used.
    env.programFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    env.useRegionalFormats(QLocale());
    return env;
}

void Environment::useRegionalFormats(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return;
    shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    // Removing " t" drops the time-zone suffix, so "HH:mm:ss t" becomes "HH:mm:ss".
    timeFormat = locale.timeFormat(QLocale::LongFormat).remove(QLatin1String(" t")).trimmed();
    decimalSeparator = locale.decimalPoint().at(0);
}

void Environment::keepTimeZoneLoaded()
{
    // A TZ that is already set is left as it is.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

Environment& Environment::current()
{
    return slot();
}

void Environment::install(const Environment& env)
{
    slot() = env;
}

ScopedEnvironment::ScopedEnvironment(const Environment& env) : m_previous(Environment::current())
{
    Environment::install(env);
}

ScopedEnvironment::~ScopedEnvironment()
{
    Environment::install(m_previous);
}
