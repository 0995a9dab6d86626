#include "platform/Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostInfo>
#include <QLocale>

namespace {
Environment& slot()
{
    static Environment env = Environment::fromSystem();
    return env;
}
}  // namespace

QString Environment::computerNameFromHost(const QString& hostName)
{
    return hostName.section(QLatin1Char('.'), 0, 0).toUpper().left(15);
}

Environment Environment::fromSystem()
{
    Environment env;
    env.computerName = computerNameFromHost(QHostInfo::localHostName());
    env.userName = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    env.programFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QLocale locale;
    env.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    env.timeFormat = locale.timeFormat(QLocale::LongFormat).remove(QLatin1String(" t")).trimmed();
    env.decimalSeparator = locale.decimalPoint().at(0);
    return env;
}

void Environment::keepTimeZoneLoaded()
{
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
