#pragma once
// Files read back by programs that are not ours (poppler's pdftotext and friends).

#include <QString>
#include <QStringList>

// The tool's standard output, or a text saying that it failed.
QString runTool(const QString& program, const QStringList& args);
// The text of a PDF document's pages (pdftotext -layout), pages from `first` to `last` (1-based).
QString pdfText(const QString& path, int first = 0, int last = 0);
