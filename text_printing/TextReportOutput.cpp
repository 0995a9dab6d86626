/*
 * Sends a generated text report to one destination. RunTextReport first lets AdjustListOutputType
 * rewrite the session's output type for document templates, then handles the design-editor and
 * legacy-template cases that skip generation. It then runs TextReportGenerator and passes the
 * lines and final detail rowset to output, which dispatches on RouteFor's choice. Template kinds
 * are read from the upper-cased name (.RPF document, .LST list, .RPR legacy), and three folio and
 * invoice templates take their route from a separate setting. The window, text-file and
 * spreadsheet routes go through hooks that may be unset, in which case the user sees the
 * not-available notice.
 */
#include "text_printing/TextReportOutput.h"

#include "session/SettingRead.h"
#include "text_printing/TextPrintConfig.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "platform/Translate.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "session/ConfigStore.h"
#include "platform/ProgramIdentity.h"
#include "session/SessionSettings.h"
#include "text_printing/TextOutputHooks.h"
#include "text_printing/TextPrintJob.h"
#include "text_printing/TextReportGenerator.h"
#include "text_printing/TextReportSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

bool isDocument(const QString& upper)
{
    // These are substring tests on the upper-cased name, so the extension may appear anywhere in
    // it and in any case of the original.
    return upper.contains(QLatin1String(".RPF"));
}
bool isList(const QString& upper)
{
    return upper.contains(QLatin1String(".LST"));
}
bool isLegacy(const QString& upper)
{
    return upper.contains(QLatin1String(".RPR"));
}

// These three folio and invoice templates ignore the list output type. They are matched by
// substring, so a prefixed name matches too.
bool isFolioTemplate(const QString& upper)
{
    return upper.contains(QLatin1String("TCIN.RPF")) || upper.contains(QLatin1String("FFATURA.RPF"))
        || upper.contains(QLatin1String("OZFAT.RPF"));
}

QString folioSetting()
{
    return config(TextPrintSetting::FolioOutput);
}

bool isBill(const QString& upper)
{
    // The bill layout needs all three: module number 8, a name exactly ADISYON.RPF in any case,
    // and the long-bill setting on.
    return programIdentity().ModuleNo == 8 && upper == QLatin1String("ADISYON.RPF") && configOn(TextPrintSetting::LongBillOnTmu);
}

void exportSpreadsheet(ReportRows* detail, const QString& name)
{
    // With no exporter installed the user gets the not-available notice; a missing detail passes a
    // null data set.
    if (const SpreadsheetExportFn exporter = textOutputHooks().exportToSpreadsheet)
        exporter(detail ? detail->dataSet() : nullptr, name);
    else
        showNotAvailable();
}

void toTextPrinter(const QString& name, const QStringList& lines, const QString& printer)
{
    // No printer chosen means the user cancelled, and nothing is printed.
    const std::optional<QString> chosen = ChoosePrinter(printer);
    if (!chosen)
        return;
    if (isBill(name.toUpper()))
        PrintBillDos(lines, textReportState().PageHeader1, textReportState().PageHeader2, *chosen);
    else
        PrintTextDos(lines, textReportState().PageHeader1, textReportState().PageHeader2, *chosen);
}

void toTextFile(const QStringList& lines)
{
    const auto& choose = textOutputHooks().chooseTextFile;
    if (!choose) {
        showNotAvailable();
        return;
    }
    // The chooser starts in the program's Text folder, which is created if missing; an empty
    // optional is a cancel.
    if (const std::optional<QString> path = choose(ProgramSubFolder(QStringLiteral("Text"))))
        if (!SaveTextLines(*path, lines))
            ShowMsg(*path + QStringLiteral(" ") + Translate(QStringLiteral("Kaydedilemedi")));
}

void toWindow(const QString& name, const QStringList& lines)
{
    if (const auto& show = textOutputHooks().showTextWindow)
        show(name, lines, textReportState().PageHeader1, textReportState().PageHeader2);
    else
        showNotAvailable();
}

void output(TextRoute route, const QString& name, const QStringList& lines, ReportRows* detail, const QString& printer)
{
    // The Layout and DesignedFile routes have no implementation here and show the not-available
    // notice.
    switch (route) {
    case TextRoute::None: return;
    case TextRoute::Window: toWindow(name, lines); return;
    case TextRoute::TextPrinter: toTextPrinter(name, lines, printer); return;
    case TextRoute::TextFile: toTextFile(lines); return;
    case TextRoute::Spreadsheet: exportSpreadsheet(detail, name); return;
    case TextRoute::Xml: {
        // The old fixed path on drive C became a file in the program's export folder.
        const QString path = QDir(ProgramSubFolder(QStringLiteral("EXPORT"))).filePath(QStringLiteral("XMLDosya.XML"));
        // Every XML export writes the same file name, replacing the previous export.
        if (!SaveRowsetXml(detail, path))
            ShowMsg(path + QStringLiteral(" ") + Translate(QStringLiteral("Kaydedilemedi")));
        return;
    }
    case TextRoute::Layout:
    case TextRoute::DesignedFile: showNotAvailable(); return;
    }
}

}  // namespace

void AdjustListOutputType(const QString& name)
{
    const QString upper = name.toUpper();
    // Only document templates are touched; list and other templates keep the session value.
    if (!isDocument(upper))
        return;
    // Any type except 9 becomes 0 (the window), then module 8 with direct output on forces 9. For
    // example, type 3 on module 2 becomes 0 and stays 0 for later runs.
    if (sessionSettings().ListOutputType != 9)
        sessionSettings().ListOutputType = 0;
    if (programIdentity().ModuleNo == 8 && configOn(TextPrintSetting::DirectDosOutput))
        sessionSettings().ListOutputType = 9;
}

TextRoute RouteFor(const QString& name, int listOutputType, const QString& folio)
{
    const QString upper = name.toUpper();
    // Folio setting: 1 is the text printer, 3 spreadsheet, 4 text file. 0, 2, empty or non-numeric
    // text read as the window.
    if (isFolioTemplate(upper)) {
        switch (folio.trimmed().toInt()) {
        case 1: return TextRoute::TextPrinter;
        case 3: return TextRoute::Spreadsheet;
        case 4: return TextRoute::TextFile;
        default: return TextRoute::Window;
        }
    }
    // Type table: 0 window; 1 window for documents, designed layout otherwise; 2 spreadsheet; 3
    // text file; 5 nothing for documents, designed file for lists, XML otherwise; 9 nothing for
    // lists, text printer otherwise; 4 and any other value nothing.
    switch (listOutputType) {
    case 0: return TextRoute::Window;
    case 1: return isDocument(upper) ? TextRoute::Window : TextRoute::Layout;
    case 2: return TextRoute::Spreadsheet;
    case 3: return TextRoute::TextFile;
    case 5: return isDocument(upper) ? TextRoute::None : isList(upper) ? TextRoute::DesignedFile : TextRoute::Xml;
    case 9: return isList(upper) ? TextRoute::None : TextRoute::TextPrinter;
    default: return TextRoute::None;
    }
}

bool RunTextReport(const QString& name, ReportRows* master, ReportRows* detail, const QString& printer,
                   const QString& extraCondition)
{
    // This runs first because it can change the ListOutputType read below.
    AdjustListOutputType(name);
    const QString upper = name.toUpper();
    // Type 4 on a document or list opens the template for editing once the operation password is
    // accepted. A refusal or a missing hook continues into a normal run, which RouteFor sends
    // nowhere for type 4.
    if ((isDocument(upper) || isList(upper)) && sessionSettings().ListOutputType == 4) {
        const auto& ask = textOutputHooks().askOperationPassword;
        if (ask && ask(QStringLiteral("Liste Çıktı Tasarımı"))) {
            OpenInEditor(TextReportGenerator::templatePath(name));
            return false;
        }
    }
    // Legacy templates with type 1 or 2 are not generated at all; the route gets no lines, only
    // the given detail.
    if (isLegacy(upper) && (sessionSettings().ListOutputType == 1 || sessionSettings().ListOutputType == 2)) {
        output(sessionSettings().ListOutputType == 2 ? TextRoute::Spreadsheet : TextRoute::Layout, name, {}, detail, printer);
        return true;
    }
    TextReportGenerator generator({name, master, detail, extraCondition});
    const QStringList lines = generator.generate();
    // generator.detail() is passed instead of the given detail, so a template's SQL marker
    // supplies the rows for spreadsheet and XML output.
    output(RouteFor(name, sessionSettings().ListOutputType, isFolioTemplate(upper) ? folioSetting() : QString()), name, lines,
           generator.detail(), printer);
    return true;
}

QString ProgramSubFolder(const QString& name)
{
    QDir folder(Environment::current().programFolder);
    // mkpath also creates missing parents and does nothing when the folder exists.
    folder.mkpath(name);
    return folder.filePath(name);
}

bool SaveTextLines(const QString& path, const QStringList& lines)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Every line, the last one too, ends in CR LF: two lines a and b give a, CR LF, b, CR LF.
    for (const QString& line : lines)
        file.write((line + QStringLiteral("\r\n")).toUtf8());
    return file.commit();
}

bool OpenInEditor(const QString& path)
{
    // VISUAL wins over EDITOR. The first one set is split like a shell command, so "code --wait"
    // starts code with --wait and the path. Its start result is returned without trying the next
    // variable.
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        QStringList command = QProcess::splitCommand(qEnvironmentVariable(variable));
        if (command.isEmpty())
            continue;
        const QString program = command.takeFirst();
        return QProcess::startDetached(program, command << path);
    }
    // With neither variable set, the desktop's handler for the file type opens it.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

namespace {

QString xmlType(db::FieldKind kind)
{
    using K = db::FieldKind;
    // Unlisted kinds, text kinds included, are declared as string.
    switch (kind) {
    case K::SmallInt: return QStringLiteral("i2");
    case K::Word: return QStringLiteral("ui2");
    case K::Integer:
    case K::AutoInc: return QStringLiteral("int");
    case K::LargeInt: return QStringLiteral("i8");
    case K::Float: return QStringLiteral("float");
    case K::Currency: return QStringLiteral("number");
    case K::BCD:
    case K::FMTBCD: return QStringLiteral("number");
    case K::Boolean: return QStringLiteral("boolean");
    case K::Date:
    case K::DateTime: return QStringLiteral("dateTime");
    case K::Time: return QStringLiteral("time");
    default: return QStringLiteral("string");
    }
}

QString xmlValue(const QVariant& value, db::FieldKind kind)
{
    // Dates and date-times share the full timestamp form, and a plain date gets a midnight time.
    if (kind == db::FieldKind::Date || kind == db::FieldKind::DateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // 17 significant digits keep a double exact when read back, so 0.1 is written as
    // 0.10000000000000001.
    if (db::isNumericKind(kind))
        return QString::number(value.toDouble(), 'g', 17);
    return value.toString();
}

}  // namespace

bool SaveRowsetXml(ReportRows* rows, const QString& path)
{
    QSaveFile file(path);
    // A null rows pointer returns false before any file is created.
    if (!rows || !file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("xml"));
    xml.writeNamespace(QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"), QStringLiteral("s"));
    xml.writeNamespace(QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"), QStringLiteral("dt"));
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:rowset"), QStringLiteral("rs"));
    xml.writeNamespace(QStringLiteral("#RowsetSchema"), QStringLiteral("z"));
    const QString s = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
    const QString dt = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
    const QString rs = QStringLiteral("urn:schemas-microsoft-com:rowset");
    const QString z = QStringLiteral("#RowsetSchema");
    // The schema block declares one row element with an attribute per field, numbered from 1 in
    // rs:number, each with its data type.
    xml.writeStartElement(s, QStringLiteral("Schema"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    xml.writeStartElement(s, QStringLiteral("ElementType"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    xml.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    QStringList names;
    for (int f = 0; f < rows->fieldCount(); ++f) {
        // Field names come from the data set when there is one, otherwise F0, F1 and so on by
        // position.
        const QString name = rows->dataSet() ? rows->dataSet()->field(f)->name() : QStringLiteral("F%1").arg(f);
        names << name;
        xml.writeStartElement(s, QStringLiteral("AttributeType"));
        xml.writeAttribute(QStringLiteral("name"), name);
        xml.writeAttribute(rs, QStringLiteral("number"), QString::number(f + 1));
        // writeEmptyElement leaves the element open for attributes, so the dt:type below lands on
        // datatype.
        xml.writeEmptyElement(s, QStringLiteral("datatype"));
        xml.writeAttribute(dt, QStringLiteral("type"), xmlType(rows->fieldKind(f)));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(rs, QStringLiteral("data"));
    // Walks the rows from the first. Each row is an empty z:row whose attributes are its non-null
    // values, so a null field is simply absent.
    for (rows->first(); !rows->atEnd(); rows->next()) {
        xml.writeEmptyElement(z, QStringLiteral("row"));
        for (int f = 0; f < rows->fieldCount(); ++f) {
            const QVariant value = rows->value(f);
            if (!value.isNull())
                xml.writeAttribute(names[f], xmlValue(value, rows->fieldKind(f)));
        }
    }
    // Rewinds the cursor so later users of the rows start at the first row again.
    rows->first();
    xml.writeEndElement();
    xml.writeEndElement();
    return file.commit();
}
