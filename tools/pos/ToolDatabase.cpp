// Connection set-up and transactional writes of the try-out programs.

#include "tools/pos/ToolDatabase.h"

#include "data/db/Connection.h"
#include "session/ConnectionParams.h"
#include "session/SessionState.h"
#include "session/LocalParams.h"

#include <QFileInfo>
#include <QThread>

namespace {
// SQLite already waits for a lock up to its own busy time-out per statement; a few whole-transaction
// retries on top ride out a board that holds the file through a long refresh.
constexpr int kAttempts = 4;
constexpr int kPauseMs = 200;
}  // namespace

void configureConnection(db::Connection& connection, const QString& explicitConnection)
{
    if (!explicitConnection.isEmpty()) {
        connection.setConnectionString(explicitConnection);
        return;
    }
    const QString iniFile = paramFilePath(mainParamFileBase());
    if (!QFileInfo::exists(iniFile))
        throw ToolError(
            QStringLiteral("%1 not found: run novarta-demo-setup for this folder, or give --connection").arg(iniFile));
    ReadConnectionParams();
    if (!SetConnString(&connection,
                       connectionParams().DatabaseOverride.isEmpty() ? connectionParams().DatabaseName
                                                                     : connectionParams().DatabaseOverride))
        throw ToolError(QStringLiteral("%1 names no database (see README, \"Trying it\")").arg(iniFile));
}

void requireExistingDatabase(const db::Connection& connection)
{
    const QString file = connection.dialect().databaseFile(connection.connectionString());
    if (!file.isEmpty() && !QFileInfo::exists(file))
        throw ToolError(QStringLiteral("database file %1 does not exist: run novarta-demo-setup first").arg(file));
}

void runInTransaction(db::Connection& connection, const std::function<void()>& work)
{
    for (int attempt = 1;; ++attempt) {
        try {
            connection.beginTrans();
            work();
            connection.commitTrans();
            return;
        } catch (const db::DbError& e) {
            connection.rollbackTrans();
            if (e.kind() != db::ErrorKind::Busy || attempt == kAttempts)
                throw;
        } catch (...) {
            connection.rollbackTrans();
            throw;
        }
        QThread::msleep(kPauseMs * attempt);
    }
}
