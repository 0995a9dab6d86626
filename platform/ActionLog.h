#pragma once
// The action logs under the program folder's "Actions" folder: INI files whose section "Liste"
// holds one line per event, keyed by the date-time of the event. Two events in the same second
// get keys of their own ("… (1)", "… (2)"), so no line overwrites another.

#include <QDateTime>
#include <QString>

class ActionLog {
public:
    // A log file of that name in the Actions folder (created when missing).
    explicit ActionLog(const QString& fileName);
    // A new file "<prefix><date-time with milliseconds>[-n]<suffix>" that no other log has used:
    // the name is claimed when it is created, so two logs started at once get two files.
    static ActionLog createNew(const QString& prefix, const QString& suffix);

    const QString& path() const { return m_path; }
    bool valid() const { return !m_path.isEmpty(); }
    // Appends the line under a key no earlier line of the file has; false when it could not be written.
    bool write(const QString& line) const;

private:
    ActionLog() = default;
    QString m_path;
};

// The key of an event: "dd.MM.yyyy HH:mm:ss (n)" with the smallest n from 1 that the section does
// not use yet; taken(key) answers whether a key is in use.
template <typename Taken>
QString freeActionKey(const QDateTime& at, Taken taken)
{
    const QString stamp = at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    for (int n = 1;; ++n) {
        const QString key = stamp + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
        if (!taken(key))
            return key;
    }
}
