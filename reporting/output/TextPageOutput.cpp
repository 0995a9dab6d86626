/*
 * Lays the text items of each page onto a grid of lines and fixed-width columns sized by
 * kLineUnits and kColumnUnits; lines, frames and pictures are dropped. write joins each page's
 * lines with CRLF and ends every page with a form feed. It keeps the whole text in m_text and
 * saves it as UTF-8 when a path is set. printTextPages sends such text to a printer as raw CP857
 * bytes.
 */
#include "reporting/output/TextPageOutput.h"

#include "text_printing/Iconv.h"
#include "text_printing/RawPrinter.h"

#include <QFile>
#include <cmath>

namespace reporting {

namespace {

int textColumnOf(double units)
{
    // Rounds to the nearest column; a negative position clamps to column 0.
    return std::max(0, int(std::lround(units / TextPageOutput::kColumnUnits)));
}

// Puts the text into its line at the column, over whatever was there.
void textPlace(QString& line, int column, const QString& text)
{
    // A short line is padded with spaces. A later item then overwrites any characters of an
    // earlier one it overlaps.
    if (line.size() < column + text.size())
        line = line.leftJustified(column + int(text.size()), QLatin1Char(' '));
    line.replace(column, text.size(), text);
}

}  // namespace

QStringList TextPageOutput::pageLines(const print::PageSource& source, const print::Page& page, int pageIndex)
{
    QStringList lines;
    for (const print::PageItem& item : page.items) {
        if (item.kind != print::ItemKind::Text)
            continue;
        const QRectF r = item.rect.normalized();
        // Adding half a line before the floor rounds the top to the nearest row: a top at 1.4
        // lines lands on row 1, and one at 1.6 on row 2.
        const int row = std::max(0, int(std::floor((r.top() + kLineUnits / 2) / kLineUnits)));
        const int left = textColumnOf(r.left());
        // At least one column, so a very narrow item still shows one character.
        const int width = std::max(1, textColumnOf(r.right()) - left);
        // A wrapped text prints its first line: the rows of the layout keep one line per band.
        QString text = shownText(source, page, pageIndex, item).section(QLatin1Char('\n'), 0, 0).trimmed();
        text.remove(QLatin1Char('\r'));
        if (text.isEmpty())
            continue;
        // Truncation comes first, so alignment places the cut text. For a width of 10 and a
        // 4-letter text, right alignment starts at left+6 and centring at left+3.
        if (text.size() > width)
            text.truncate(width);
        int column = left;
        if (item.flags & Qt::AlignRight)
            column = left + width - int(text.size());
        else if (item.flags & Qt::AlignHCenter)
            column = left + (width - int(text.size())) / 2;
        // Adds empty lines up to the item's row, so items may come in any order.
        while (lines.size() <= row)
            lines << QString();
        textPlace(lines[row], column, text);
    }
    for (QString& line : lines) {
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
    // After trailing spaces are trimmed, empty lines at the end are dropped. A page with no text
    // then contributes only "\r\n\f".
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool TextPageOutput::write(print::PageSource& pages, QString* error)
{
    m_text.clear();
    if (!hasPagesToWrite(pages, error))
        return false;
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (!goOn(i)) {
            m_text.clear();
            return outputFailed(error, QStringLiteral("Durduruldu."));
        }
        const print::Page page = pages.page(i);
        const QStringList lines = pageLines(pages, page, i);
        m_text += lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\f");
    }
    // With no path, m_text is the only result.
    if (m_path.isEmpty())
        return true;
    QFile file(m_path);
    const QByteArray bytes = m_text.toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return outputFailed(error, QStringLiteral("Metin dosyası yazılamıyor: %1").arg(m_path));
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return outputFailed(error, QStringLiteral("Metin dosyası yazılamıyor: %1").arg(m_path));
    }
    return true;
}

bool printTextPages(const QString& printer, const QString& documentName, const QString& text, QString* error)
{
    // Any status other than Ok fails with a reason that names the printer.
    const RawPrintStatus status = RawPrinter::current().printRaw(printer, documentName, toCp857(text));
    if (status == RawPrintStatus::Ok)
        return true;
    if (error)
        *error = QStringLiteral("Yazıcıya gönderilemedi: %1").arg(printer);
    return false;
}

}  // namespace reporting
