/*
 * Makes report lines into a raw printer job: paginate adds the condensed mark, form-feed page
 * breaks with repeated headers and a closing form feed, with paginateText and paginateBill
 * supplying the break rule; printerBytes ends lines with CR LF and encodes them; printJob sends
 * the bytes through the session's TTranPrn. A two-slip bill is cut at its form feeds and sent slip
 * by slip.
 */
#include "text_printing/TextPrintJob.h"

#include "session/SettingRead.h"
#include "text_printing/TextPrintConfig.h"

#include "text_printing/Iconv.h"
#include "text_printing/RawPrinter.h"
#include "text_printing/TTranPrn.h"
#include "text_printing/TextOutputHooks.h"
#include "platform/NumberText.h"
#include "platform/Translate.h"
#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "session/ConfigStore.h"

#include <QDir>
#include <QTemporaryFile>
#include <cstdlib>
#include <functional>

namespace {

const QChar kFormFeed = QLatin1Char('\f');
const QString kLineEnd = QStringLiteral("\r\n");

bool isHeaderRule(const QString& line)
{
    return line.contains(QLatin1String("-- --")) || line.contains(QLatin1String("--  --"));
}

// The shared walk of both prints; breakAt decides the page breaks, pageCommand follows each form feed.
QStringList paginate(QStringList lines, QString header1, QString header2, const TextPageSettings& settings,
                     const std::function<bool(int)>& breakAt, const QString& pageCommand)
{
    if (lines.isEmpty())
        return lines;
    if (settings.condensed)
        lines[0] += QChar(15);
    const bool headersGiven = !header1.isEmpty() || !header2.isEmpty();
    bool headersKnown = headersGiven;
    for (int i = 0; i < lines.size(); ++i) {
        // Without passed headers, the first rule at index 3 or later becomes header2 and the line
        // above it header1.
        if (!headersKnown && i > 2 && isHeaderRule(lines[i])) {
            header1 = lines[i - 1];
            header2 = lines[i];
            headersKnown = true;
        }
        // Breaks are counted over the growing list, repeated headers included, and never fall on
        // the first or last line; linesPerPage 0 or less turns paging off.
        if (settings.linesPerPage > 0 && i > 0 && i != lines.size() - 1 && breakAt(i)) {
            lines[i] += kFormFeed + pageCommand;
            if (headersKnown) {
                lines.insert(i + 1, header1);
                lines.insert(i + 2, header2);
            }
        }
    }
    // The closing form feed is its own line, so it too gets CR LF.
    if (settings.finalFormFeed)
        lines << QString(kFormFeed);
    return lines;
}

// Writes the job to a temporary file that lives only while the session printer sends it.
void printJob(const QByteArray& bytes, const QString& printer)
{
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("DokumXXXXXX.Txt")));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        ShowMsg(QStringLiteral("Error:OpenFile!"));
        return;
    }
    // Closing does not delete the temporary file; it stays until file leaves scope, after Print
    // has read it by name.
    file.close();
    WaitCursorScope cursor;
    TTranPrn& prn = TTranPrn::session();
    // Only these two fields are set; the session instance's other fields keep what earlier callers
    // left.
    prn.FileName = file.fileName();
    prn.PrinterName = printer;
    prn.Print();
}

}  // namespace

TextPageSettings TextPageSettings::read()
{
    TextPageSettings s;
    s.condensed = configOn(TextPrintSetting::DosCondensedCommand);
    // An unreadable count gives 0, so no page breaks.
    s.linesPerPage = toIntOr(config(TextPrintSetting::DosLinesPerPage), 0);
    s.finalFormFeed = configOn(TextPrintSetting::FinalFormFeed);
    return s;
}

BillSettings BillSettings::read()
{
    BillSettings s;
    s.firstPageItems = toIntOr(config(TextPrintSetting::BillFirstPageItems), 40);
    s.twoSlips = configOn(TextPrintSetting::BillTwoSlips);
    return s;
}

QString billPageCommand()
{
    return QString(QChar(27)) + QChar(99) + QChar(48) + QChar(4);
}

QStringList paginateText(QStringList lines, const QString& header1, const QString& header2, const TextPageSettings& settings)
{
    // 55 lines per page gives every 54 and breaks after indexes 54, 108 and so on; 1 gives 0 and
    // no breaks.
    const int every = settings.linesPerPage - 1;
    return paginate(std::move(lines), header1, header2, settings, [every](int i) { return every > 0 && i % every == 0; }, {});
}

QStringList paginateBill(QStringList lines, const QString& header1, const QString& header2, const TextPageSettings& settings,
                         int firstPageItems)
{
    // The first slip holds firstPageItems lines; the later ones are shorter by the offset. A first
    // slip shorter than the offset still breaks every |firstPageItems - offset| lines after it.
    int offset = 0;
    // With 40 the first break is at index 40; offset 15 then makes the length 25, with breaks at
    // 60, 85, 110. With 15 the length becomes 0 after the first break, so no more follow.
    const auto breakAt = [&offset, firstPageItems](int i) {
        const int length = std::abs(firstPageItems - offset);
        if (length == 0 || (i + offset) % length != 0)
            return false;
        offset = 15;
        return true;
    };
    return paginate(std::move(lines), header1, header2, settings, breakAt, billPageCommand());
}

QByteArray printerBytes(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + kLineEnd;
    return toCp857(text);
}

QStringList billSlips(const QString& text)
{
    QStringList parts;
    QString rest = text;
    for (int ff = int(rest.indexOf(kFormFeed)); ff >= 0; ff = int(rest.indexOf(kFormFeed))) {
        parts << rest.left(ff + 1);
        rest.remove(0, ff + 1);
    }
    // The old print dropped what followed the last form feed; it is part of the bill.
    if (!rest.trimmed().isEmpty())
        parts << rest;
    for (int p = 1; p < parts.size(); ++p) {
        const int firstLineEnd = int(parts[p].indexOf(kLineEnd));
        // A later slip's first line is what followed its form feed, the page command after
        // paginateBill, so the blank lines come after it and before the repeated headers.
        parts[p].insert(firstLineEnd < 0 ? int(parts[p].size()) : firstLineEnd + 2, kLineEnd.repeated(11));
    }
    return parts;
}

std::optional<QString> ChoosePrinter(const QString& reportPrinterName)
{
    RawPrinter& printer = RawPrinter::current();
    const QStringList names = listablePrinters(printer.printerNames());
    const int proposed = findProposedPrinter(names, reportPrinterName);
    if (proposed >= 0)
        return names[proposed];
    const auto& choose = textOutputHooks().choosePrinter;
    if (!choose) {
        showNotAvailable();
        return std::nullopt;
    }
    // indexOf gives -1 when the default printer is not listed, meaning nothing selected.
    return choose(names, int(names.indexOf(printer.defaultPrinter())));
}

void PrintTextDos(const QStringList& lines, const QString& header1, const QString& header2, const QString& printer)
{
    if (lines.isEmpty())
        return;
    printJob(printerBytes(paginateText(lines, header1, header2, TextPageSettings::read())), printer);
}

void PrintBillDos(const QStringList& lines, const QString& header1, const QString& header2, const QString& printer)
{
    if (lines.isEmpty())
        return;
    const TextPageSettings page = TextPageSettings::read();
    const BillSettings bill = BillSettings::read();
    const QStringList ready = paginateBill(lines, header1, header2, page, bill.firstPageItems);
    if (!bill.twoSlips) {
        printJob(printerBytes(ready), printer);
        return;
    }
    QString text;
    // The same CR LF join as printerBytes, kept as text so billSlips can cut it at form feeds
    // before encoding.
    for (const QString& line : ready)
        text += line + kLineEnd;
    const QStringList slips = billSlips(text);
    for (int s = 0; s < slips.size(); ++s) {
        // A message is shown before each slip after the first, each slip being its own print job.
        if (s > 0)
            ShowMsg(Translate(QStringLiteral("2. Adisyonu Taktiktan Sonra TAMAM a basiniz...")));
        printJob(toCp857(slips[s]), printer);
    }
}
