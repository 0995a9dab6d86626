#pragma once
// What every benchmark of the board sets up: the order board's identity, a temporary program
// folder as the environment's, and the session pointed at an embedded database file in it.

#include "order_board/SoundPlayer.h"
#include "order_board/StartUp.h"
#include "platform/Environment.h"
#include "session/ConnectionParams.h"
#include "session/SessionState.h"

#include <QTemporaryDir>

// Returns the database file's path; the session creates it on its first connection.
inline QString prepareBenchSession(const QTemporaryDir& folder, const QString& databaseFile)
{
    Environment env = Environment::fromSystem();
    env.programFolder = folder.path();
    Environment::install(env);
    setOrderBoardIdentity();
    const QString file = folder.filePath(databaseFile);
    connectionParams().CompanyConnString = QStringLiteral("Provider=SQLite;Data Source=") + file;
    return file;
}

// The board rings into nothing during a benchmark; the rings are counted.
class SilentSound final : public SoundPlayer {
public:
    void play(const QString&) override { ++plays; }
    int plays = 0;
};
