/*
 * Creates the process-wide Qt core application only when none exists, reads UTF-8 text files, and
 * builds a TestEnvironment. The TestEnvironment gives a fixed clock, user, computer name and
 * formats, with its program folder set to its own temporary directory, and installs them through a
 * ScopedEnvironment that the object holds.
 */
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

void ensureCoreApplication()
{
    // Returns early when an application already exists, so a QApplication made earlier by the
    // widget tests is kept.
    if (QCoreApplication::instance())
        return;
    Environment::keepTimeZoneLoaded();
    // These are static because QCoreApplication keeps referring to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

QString readTextFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TestEnvironment::TestEnvironment()
{
    ensureCoreApplication();
    env.clock = [] { return QDateTime(QDate(2026, 12, 14), QTime(19, 30, 15)); };
    env.computerName = QStringLiteral("KITCHEN1");
    env.userName = QStringLiteral("cook");
    env.programFolder = m_dir.path();
    env.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    env.timeFormat = QStringLiteral("HH:mm:ss");
    env.decimalSeparator = QLatin1Char(',');
    m_scope = std::make_unique<ScopedEnvironment>(env);
}

QString TestEnvironment::path(const QString& relative) const
{
    return relative.isEmpty() ? m_dir.path() : QDir(m_dir.path()).filePath(relative);
}
