/*
 * Places action logs in the "Actions" folder of the program folder, creating that folder on every
 * lookup, and appends each event to the log's "Liste" section through IniFile under a key that is
 * not yet used.
 */
#include "platform/ActionLog.h"

#include "platform/Environment.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>

namespace {

QDir actionsFolder()
{
    const QDir program(Environment::current().programFolder);
    program.mkpath(QStringLiteral("Actions"));
    return QDir(program.filePath(QStringLiteral("Actions")));
}

const QString kSection = QStringLiteral("Liste");

}  // namespace

ActionLog::ActionLog(const QString& fileName) : m_path(actionsFolder().filePath(fileName)) {}

ActionLog ActionLog::createNew(const QString& prefix, const QString& suffix)
{
    const QDir folder = actionsFolder();
    const QString stamp = Environment::current().now().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"));
    ActionLog log;
    // Up to 999 names are tried: the first one bare, then with "-2", "-3" and so on. NewOnly makes
    // open fail when the file already exists, so a name claimed by a log started at the same
    // moment moves on to the next number.
    for (int n = 1; n < 1000; ++n) {
        const QString name = prefix + stamp + (n > 1 ? QLatin1Char('-') + QString::number(n) : QString()) + suffix;
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            log.m_path = file.fileName();
            break;
        }
        if (!file.exists())
            break;  // not a name taken but a folder that cannot be written: the log stays invalid
    }
    return log;
}

bool ActionLog::write(const QString& line) const
{
    if (m_path.isEmpty())
        return false;
    const IniFile file(m_path);
    const std::optional<IniSection> lines = file.section(kSection);
    // When the section cannot be had, nothing is written and the call reports failure.
    if (!lines)
        return false;
    // The key counts n upward from 1 past every key of the same second that the section read above
    // already holds.
    const QString key = freeActionKey(Environment::current().now(), [&](const QString& k) { return lines->value(k).has_value(); });
    return file.setValue(kSection, key, line);
}
