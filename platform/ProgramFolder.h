#pragma once
// Where a program of the suite keeps its folder files (Database.Ini, DB/, Errors/, Tnm/), and the
// options every program answers before it opens a window.

#include <QString>
#include <QStringList>

// The program folder, in this order: the one given (--folder, else NOVARTA_FOLDER); the
// executable's folder when it holds a Database.Ini, so build folders and copied program folders
// work as they always have; otherwise the user's data folder shared by the programs
// (XDG_DATA_HOME, else ~/.local/share, then "novarta").
QString chooseProgramFolder(const QString& given, const QString& executableFolder, const QString& dataHome,
                            const QString& home);

// Creates the folder when missing and checks that a file can be written there. Empty when it can;
// otherwise a message naming the folder and the ways to give another one.
QString prepareProgramFolder(const QString& folder);

// A file the programs ship, such as the new-order sound: the program folder's own copy when it has
// one (a station may put its own sound there), else the one installed with the programs
// (<executable folder>/../share/novarta), else the program folder's path, so that a message about a
// missing file names the place a station would put it.
QString programDataFile(const QString& name, const QString& programFolder, const QString& executableFolder);
// The same for this process: its program folder and its executable's folder.
QString programDataFile(const QString& name);

struct ProgramOptions {
    bool help = false;
    bool version = false;
    QString folder;  // --folder DIR or --folder=DIR
    QString error;   // an option that lacks its value
};
// Reads the suite's own options and leaves every other argument (Qt's among them) alone.
ProgramOptions parseProgramOptions(const QStringList& arguments);

// The text --help prints for a program.
QString programHelp(const QString& program, const QString& summary);

// Answers --help, --version and a malformed option on the standard streams before any window is
// made (they work without a display). Returns the exit code to end with, or -1 to go on.
int answerProgramOptions(int argc, char** argv, const char* program, const char* summary);

// The folder of this process: chooseProgramFolder over its arguments, environment and executable.
QString programFolderOfProcess(const QStringList& arguments, const QString& executableFolder);

// Installs the folder of this process into the environment in force and prepares it. False, after
// telling the user (a message box and the standard error), when it cannot be used.
bool installProgramFolderOfProcess(const QStringList& arguments, const QString& executableFolder);
