#pragma once
// Which of the programs running at once on this machine this one is: the first free number, held
// for as long as its holder lives through a lock file per number, so that the number of a program
// that ends (or dies) is free again for the next one.

#include <QString>
#include <memory>
#include <vector>

class QLockFile;

class InstanceSlots {
public:
    // Lock files "<program>-<n>.lock" in the folder.
    InstanceSlots(QString folder, QString program);
    ~InstanceSlots();

    // The lowest number no running holder has; -1 when all `limit` numbers are taken.
    int take(int limit = 16);

private:
    QString m_folder;
    QString m_program;
    std::vector<std::unique_ptr<QLockFile>> m_held;
};

// This process's number among the running programs of its name (0 for the first), taken once.
int runningInstanceNumber(const QString& program);
