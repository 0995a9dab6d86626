#pragma once
// Rows pasted from a spreadsheet into a standard list: the clipboard text as cells, the header line
// matched to the grid's columns, and the import of every line as a new row of the list.

#include <QString>
#include <QStringList>
#include <QVector>

class TDDSet;

struct CutCell {
    int line = 0;  // 1-based, as the user counts the pasted lines
    int column = 0;
    friend bool operator==(const CutCell&, const CutCell&) = default;
};

struct ClipboardTable {
    QVector<QStringList> lines;  // cells of each non-empty line
    QVector<CutCell> cut;        // cells longer than the limit, kept shortened
};

constexpr int kClipboardCellLimit = 100;

// Lines at LF (a CR before it is dropped), cells at TAB; empty lines are skipped.
ClipboardTable parseClipboard(const QString& text, int cellLimit = kClipboardCellLimit);

// A grid column the cells can go into.
struct ImportColumn {
    QString field;
    QString caption;
};

// For each header cell the index of the column whose caption or field name it names (ignoring
// case), -1 when none.
QVector<int> matchHeaders(const QStringList& headers, const QVector<ImportColumn>& columns);

// "Aşağıdaki alanlar bulunamadı. ..." followed by ", [name]" for each unmatched header; empty when all matched.
QString unmatchedHeadersQuestion(const QStringList& headers, const QVector<int>& match);

// The message naming the cut cells; empty when none was cut.
QString cutCellsMessage(const QVector<CutCell>& cut);

// The whole import (confirmations, header question, progress) of the clipboard text into the list,
// in one transaction of the list's connection: a failing row undoes the rows before it.
// columns: the grid's visible columns in order. Returns the number of rows imported.
int AExceldenOku(TDDSet& list, const QString& clipboardText, const QVector<ImportColumn>& columns);
