/*
 * Runs outside programs and returns their standard output; pdftotext runs in layout mode and
 * writes to standard output ("-").
 */
#include "support/OutsideReaders.h"

#include <QProcess>

QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& path, int first, int last)
{
    QStringList args{"-layout"};
    // A bound of zero or less is left out, so pdftotext starts at page one or runs to the last
    // page.
    if (first > 0)
        args << "-f" << QString::number(first);
    if (last > 0)
        args << "-l" << QString::number(last);
    return runTool("pdftotext", args << path << "-");
}
