#pragma once
// Process-wide identity of the running program of the suite, fixed once at start-up.

#include <QString>

extern QString ProgramIniSection;  // section of the local parameter file for this program
extern QString ProgramCode;        // PROGNAME of configuration rows
extern int ModuleNo;               // module number inside the suite

inline const QString& applicationTitle()
{
    static const QString title = QStringLiteral("Novarta Sipariş");
    return title;
}
