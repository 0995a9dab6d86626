// Start-up and failure reporting of the try-out programs.

#include "tools/pos/ToolProgram.h"

#include "data/db/DbTypes.h"
#include "order_board/StartUp.h"
#include "platform/Environment.h"
#include "tools/pos/ToolDatabase.h"

#include <QDir>
#include <cstdio>

void installToolEnvironment(const QString& folder)
{
    // The try-out programs work on a board's station: they read the database of the board's own
    // section of Database.Ini, the one "Database Operations" writes when a station is set up.
    setOrderBoardIdentity();
    Environment env = Environment::fromSystem();
    env.programFolder = QDir(folder.isEmpty() ? QDir::currentPath() : folder).absolutePath();
    Environment::install(env);
}

int runReportingErrors(const char* program, const std::function<int()>& body)
{
    try {
        return body();
    } catch (const ToolError& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.message().toUtf8().constData());
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s: database error: %s\n", program, e.message().toUtf8().constData());
    }
    return 1;
}
