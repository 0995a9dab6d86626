#pragma once
// Identity of the running program of the suite, fixed once at start-up.

#include <QString>

struct ProgramIdentity {
    QString ProgramIniSection;  // section of the local parameter file for this program
    QString ProgramCode;        // PROGNAME of configuration rows
    int ModuleNo = 0;           // module number inside the suite
};
// The program that runs is one per process, and the layers below the session (the database
// creation among them) read it; so it is a value of the process.
ProgramIdentity& programIdentity();

// The point-of-sale module: ProgramIniSection "POS", ProgramCode "ROVU", ModuleNo 8. The board is
// that module; the administrators' program of a station takes the same identity, so that it reads
// the same Database.Ini section, CONFIG rows and module rights.
void setPosModuleIdentity();

// Whether a window system is there for a QApplication (which aborts without one).
bool displayAvailable();
// Tells on stderr how to start the program without a desktop.
void explainMissingDisplay(const char* program);

inline const QString& applicationTitle()
{
    static const QString title = QStringLiteral("Novarta Sipariş");
    return title;
}
