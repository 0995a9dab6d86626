#pragma once
// What the try-out programs share: their error type, the connection to the database a program
// folder's Database.Ini names (read exactly as the board reads it), and writes that survive a
// board or another simulator holding the SQLite file for a moment.

#include "platform/AppError.h"
#include <QString>
#include <functional>
#include <stdexcept>

namespace db {
class Connection;
}

// A failure the programs report in one line and exit on.
class ToolError : public AppError {
public:
    explicit ToolError(const QString& message) : AppError(message) {}
};

// Sets the connection string: the given one when not empty, otherwise the one the main parameter
// file of Environment::current().programFolder gives. Throws ToolError when that file is missing
// or names no database; the file is never created here, so a wrong folder is not filled with
// defaults.
void configureConnection(db::Connection& connection, const QString& explicitConnection);

// Throws ToolError when the connection is on the embedded engine and its file does not exist:
// opening would create an empty one.
void requireExistingDatabase(const db::Connection& connection);

// Runs work inside one transaction; when the database stays locked (another process writing),
// rolls back and tries again a few times before giving up with the last error.
void runInTransaction(db::Connection& connection, const std::function<void()>& work);
