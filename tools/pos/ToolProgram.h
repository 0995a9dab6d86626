#pragma once
// Start-up shared by the try-out programs: the environment with a chosen program folder, and the
// one-line report of a failure.

#include <QString>
#include <functional>

// Installs the system environment with programFolder set to folder (empty: the current
// directory), made absolute so that relative database paths resolve as the board resolves them.
void installToolEnvironment(const QString& folder);

// Runs body and turns ToolError / db::DbError into a message on stderr and exit code 1.
int runReportingErrors(const char* program, const std::function<int()>& body);
