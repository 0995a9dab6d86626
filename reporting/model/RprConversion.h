#pragma once
// A legacy text report file (".rpr") turned into a report definition's parts: its statement, its
// caption and a grid layout from the column rulers of its page layout.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace reporting {

struct RprConversion {
    QString sql;         // the first line, without its ORDER BY
    QString caption;     // the last title line
    QString rprName;     // the file name without folder
    QByteArray gridDesign;  // UTF-8 layout; empty when the file has no ruler
};

// From the file's lines. A ruler on the last line has no line of field references under it: an
// AppError, and nothing is converted.
RprConversion convertRprLines(const QStringList& lines, const QString& fileName);
// Reads the file (UTF-8, or the older programs' Turkish code page); an AppError when it cannot.
RprConversion convertRprFile(const QString& path);

}  // namespace reporting
