#pragma once
// What the text outputs need from windows and from other subsystems, reached through hooks: the
// widgets library installs the windows at start-up, tests install doubles, and a subsystem that
// offers an output (the spreadsheet export) registers it. An empty hook means the output is not
// available in this program.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {
class DataSet;
}

using SpreadsheetExportFn = void (*)(db::DataSet* dataSet, const QString& reportName);

struct TextOutputHooks {
    // The printer dialog over the list with one entry selected (-1: none); the chosen name, or
    // nothing when cancelled.
    std::function<std::optional<QString>(const QStringList& printers, int selected)> choosePrinter;
    // The output window, modal, with the page-header lines the report left.
    std::function<void(const QString& caption, const QStringList& lines, const QString& header1, const QString& header2)>
        showTextWindow;
    // A save dialog for a text file in the folder; nothing when cancelled.
    std::function<std::optional<QString>(const QString& folder)> chooseTextFile;
    // The operation password of a right (until the rights subsystem answers, nobody passes).
    std::function<bool(const QString& right)> askOperationPassword;
    SpreadsheetExportFn exportToSpreadsheet = nullptr;
};

TextOutputHooks& textOutputHooks();
void registerSpreadsheetExport(SpreadsheetExportFn exporter);
// The outputs the session and the rights subsystem offer: the spreadsheet export and the
// operation password. Programs install them at start-up with their windows.
void installTextReportServices();

// The message of an output this program does not have.
QString notAvailableText();
void showNotAvailable();
