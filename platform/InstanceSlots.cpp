#include "platform/InstanceSlots.h"

#include <QDir>
#include <QLockFile>

InstanceSlots::InstanceSlots(QString folder, QString program) : m_folder(std::move(folder)), m_program(std::move(program)) {}

InstanceSlots::~InstanceSlots() = default;

int InstanceSlots::take(int limit)
{
    QDir().mkpath(m_folder);
    for (int n = 0; n < limit; ++n) {
        auto lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QStringLiteral("%1-%2.lock").arg(m_program).arg(n)));
        lock->setStaleLockTime(0);  // only a live holder keeps its number
        if (lock->tryLock(0)) {
            m_held.push_back(std::move(lock));
            return n;
        }
    }
    return -1;
}

int runningInstanceNumber(const QString& program)
{
    // Held until the process ends (the slot is the process's); the lock files' folder is per user.
    static InstanceSlots held(QDir::tempPath() + QStringLiteral("/novarta-instances"), program);
    static const int number = held.take();
    return number;
}
