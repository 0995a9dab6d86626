#pragma once
// Where a text report goes: the output window, the text printer, a text file, a spreadsheet, an XML
// file or a designed report, decided by the template's kind and the session's output type.

#include "text_printing/ReportRows.h"

#include <QString>
#include <QStringList>

enum class TextRoute { None, Window, TextPrinter, TextFile, Spreadsheet, Layout, Xml, DesignedFile };

// Step one of every run: document templates print on the order board's text printer when the
// setting says so, else on screen; the change stays for the rest of the session.
void AdjustListOutputType(const QString& name);
// The output of a template kind for an output type (and the folio setting of folio and invoice
// templates, "0".."4").
TextRoute RouteFor(const QString& name, int listOutputType, const QString& folioSetting);

// Builds the report of the template and sends it to its output. False when the template was opened
// for editing instead. The extra condition goes behind the outer WHERE of the SQL markers.
bool RunTextReport(const QString& name, ReportRows* master, ReportRows* detail, const QString& printer,
                   const QString& extraCondition = QString());

// Lines as text files of the suite are written: UTF-8, CR LF after every line.
bool SaveTextLines(const QString& path, const QStringList& lines);
// The template in the user's editor ($VISUAL, $EDITOR, else the desktop's handler).
bool OpenInEditor(const QString& path);
// The detail rows in the rowset XML format the old data files used.
bool SaveRowsetXml(ReportRows* rows, const QString& path);
// Program folder + the sub-folder, created when missing.
QString ProgramSubFolder(const QString& name);
