#pragma once
// Workbooks read back by a reader that is not ours: openpyxl under Debian's python3 (the python3
// first on PATH may lack Debian's modules). tools/setup.sh installs python3-openpyxl.

#include <QJsonValue>
#include <QString>

inline constexpr const char* kNoPythonForWorkbooks =
    "python3 is missing at /usr/bin/python3 (tools/setup.sh installs it with python3-openpyxl)";

bool PythonForWorkbooksPresent();
// The value of a Python expression over `sheet`, the workbook's first sheet opened with cached
// values (dates read back as "YYYY-MM-DD HH:MM:SS"). A failure of the reader leaves its text in
// failure and gives an undefined value.
QJsonValue ReadWithOpenpyxl(const QString& path, const QString& expression, QString* failure);
