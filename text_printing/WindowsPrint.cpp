/*
 * Lays out a text report for a TextDevice page by page. PrintWindows writes each line in bold at
 * the start and after '=' rules, and switches to normal after a '-' rule. The line above a '-'
 * rule and the rule itself become the column headers. Once headers are known, each page break gets
 * a footer with the page number and a form feed, then three blank lines and the headers.
 * checkOrientation and estimatePages feed the output window's question and status text.
 */
#include "text_printing/WindowsPrint.h"

#include "platform/Translate.h"

#include <cmath>

namespace {

const QString kFooterRule = QStringLiteral(" ___________");

// Only blanks and the character, at least one of each.
bool isRuleOf(const QString& line, QChar c)
{
    bool blank = false, mark = false;
    for (const QChar ch : line) {
        if (ch == QLatin1Char(' '))
            blank = true;
        else if (ch == c)
            mark = true;
        else
            return false;
    }
    return blank && mark;
}

QString pageNumber(int i, int pageLength)
{
    // Lines are counted per page from 1: with 75 lines per page, i = 75 gives 74 / 75 + 1 = 1.
    return QStringLiteral(" Sayfa : ") + QString::number((i - 1) / pageLength + 1);
}

}  // namespace

int windowsPageLength(const WindowsPrintSettings& settings)
{
    // Integer arithmetic: 75 portrait lines give 75 * 210 / 297 = 53 in landscape.
    return settings.landscape ? settings.linesPerPage * 210 / 297 : settings.linesPerPage;
}

void PrintWindows(const QStringList& lines, TextDevice& device, const WindowsPrintSettings& settings)
{
    int pageLength = windowsPageLength(settings);
    const auto normal = [&] { device.setStyle(settings.fontName, settings.fontSize, false); };
    const auto bold = [&] { device.setStyle(settings.fontName, settings.fontSize, true); };
    bold();
    bool headerKnown = false;
    QString header1, header2;
    const int count = int(lines.size());
    for (int i = 0; i < count; ++i) {
        const QString& line = lines[i];
        // Breaks come only after a header rule was seen. The index counts over the whole report,
        // so after the first break it is tested against the shortened length, for example 72 for
        // 75 in portrait.
        if (headerKnown && pageLength > 0 && i > 0 && i % pageLength == 0) {
            device.writeLine(QString());
            bold();
            device.writeLine(kFooterRule);
            device.writeLine(pageNumber(i, pageLength) + QStringLiteral(" \f"));
            if (i != count - 1) {
                for (int k = 0; k < 3; ++k)
                    device.writeLine(QString());
                device.writeLine(header1);
                device.writeLine(header2);
            }
            normal();
            // Later pages hold three lines fewer, which leaves room for the repeated headers.
            pageLength = windowsPageLength(settings) - 3;
        }
        if (headerKnown && isRuleOf(line, QLatin1Char('=')))
            bold();
        device.writeLine(line);
        // The latest '-' rule found sets the headers used at later breaks.
        if (isRuleOf(line, QLatin1Char('-'))) {
            headerKnown = true;
            header1 = i > 0 ? lines[i - 1] : QString();
            header2 = line;
            normal();
        }
    }
    // The last page gets its footer unless its lines already reach within three of the page
    // length. Blank lines first pad it to pageLength - 2.
    if (headerKnown && pageLength > 0 && count % pageLength < pageLength - 3) {
        for (int k = count % pageLength; k < pageLength - 2; ++k)
            device.writeLine(QString());
        device.writeLine(kFooterRule);
        device.writeLine(pageNumber(count, pageLength));
    }
}

OrientationCheck checkOrientation(const QStringList& lines, bool landscape, int limit, int fontSize)
{
    int width = 0;
    for (int i = 0; i < qMin(16, int(lines.size())); ++i)
        width = qMax(width, int(lines[i].size()));
    OrientationCheck check;
    if (!landscape && width > limit) {
        check.proposal = OrientationProposal::Landscape;
        check.question = QString::number(width) + QStringLiteral(" : ")
            + Translate(QStringLiteral("Rapor genişliği çok fazla, yatay baskı yapılsın mı ?"));
    } else if (landscape && width < limit && fontSize < 10) {
        check.proposal = OrientationProposal::Portrait;
        check.question = QString::number(width) + QStringLiteral(" : ")
            + Translate(QStringLiteral("Rapor genişliği dikey baskı için uygun , dikey baskı yapılsın mı ? "));
    }
    return check;
}

int estimatePages(int lineCount, int dosLinesPerPage)
{
    const int perPage = dosLinesPerPage - 2;
    if (perPage <= 0)
        return 0;
    // nearbyint under the default rounding mode rounds halves to even: 66 lines per page leaves
    // 64, and 160 lines give 2.5, printed as 2.
    return int(std::nearbyint(double(lineCount) / perPage));
}

QString pageEstimateText(int lineCount, int dosLinesPerPage)
{
    return Translate(QStringLiteral("Satir Sayisi:")) + QString::number(lineCount) + QStringLiteral("  ")
        + Translate(QStringLiteral("Yaklaşık Sayfa Sayısı:")) + QString::number(estimatePages(lineCount, dosLinesPerPage));
}
