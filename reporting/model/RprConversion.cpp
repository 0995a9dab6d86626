/*
 * Converts a legacy .rpr text report. The first line is the SQL statement, cut before ORDER BY,
 * and any later line containing a title word becomes the caption. Each later line containing "--"
 * is a ruler whose dash runs mark the columns. For each run, the text in the same span on the line
 * below names the field and the span on the line above gives the caption. addRulerColumns writes
 * these as INI lines that GridDesign::load reads.
 */
#include "reporting/model/RprConversion.h"

#include "platform/AppError.h"
#include "text_printing/Iconv.h"

#include <QFile>
#include <QFileInfo>

namespace reporting {

namespace {

bool isTitleLine(const QString& line)
{
    static const QStringList words = {QStringLiteral("L İ S T E S İ"), QStringLiteral("R A P O R U"), QStringLiteral("LISTESI"),
                                      QStringLiteral("LİSTESİ"),       QStringLiteral("RAPORU"),      QStringLiteral("REPORT"),
                                      QStringLiteral("LIST")};
    // Words are matched against the upper-cased line, so "Satış raporu" matches RAPORU.
    const QString upper = line.toUpper();
    for (const QString& word : words)
        if (upper.contains(word))
            return true;
    return false;
}

// The field a cell of the reference line names: "^", "+", "~" and "[" mark where it starts, ":"
// and "]" where it ends (a width or a closing bracket follows).
QString fieldReference(QString text)
{
    // Each start marker in turn drops everything up to its first occurrence, and each end marker
    // drops everything after it: "  ^MUSTERI:20" gives "MUSTERI:20" and then "MUSTERI".
    for (const QChar start : {u'^', u'+', u'~', u'['}) {
        const qsizetype at = text.indexOf(start);
        if (at >= 0)
            text = text.mid(at + 1);
    }
    for (const QChar end : {u':', u']'}) {
        const qsizetype at = text.indexOf(end);
        if (at >= 0)
            text = text.left(at);
    }
    return text.trimmed();
}

void addRulerColumns(const QStringList& lines, int ruler, QStringList& layout)
{
    if (ruler + 1 >= lines.size())
        throw AppError(QStringLiteral("Rpr dosyasının son satırı bir sütun çizgisi; altında alan satırı yok."));
    const QString& rulerLine = lines[ruler];
    const QString& above = lines[ruler - 1];
    const QString& below = lines[ruler + 1];
    // Runs are split at single blanks from the first "--", and start advances by the run plus its
    // blank. "---- ---" gives spans 0..4 and 5..8; a double blank makes an empty run that moves
    // start by one.
    qsizetype start = rulerLine.indexOf(QStringLiteral("--"));
    for (const QString& run : rulerLine.mid(start).split(u' ')) {
        const QString reference = fieldReference(below.mid(start, run.size()));
        if (!reference.isEmpty()) {
            layout << u'[' + reference + u']';
            // Both numbers are the growing line count: the first column gets Index 2 and ID 3, the
            // second 8 and 9. They only rise and moveTo puts a past-the-end Index last, so load
            // keeps the ruler order.
            layout << QStringLiteral("Index=") + QString::number(layout.size() + 1);
            layout << QStringLiteral("ID=") + QString::number(layout.size() + 1);
            layout << QStringLiteral("Caption=") + above.mid(start, run.size()).trimmed();
            layout << QStringLiteral("FieldName=") + reference;
            layout << QStringLiteral("Visible=1");
        }
        start += run.size() + 1;
    }
}

}  // namespace

RprConversion convertRprLines(const QStringList& lines, const QString& fileName)
{
    RprConversion out;
    out.rprName = QFileInfo(fileName).fileName();
    if (lines.isEmpty())
        return out;
    out.sql = lines[0];
    const qsizetype orderBy = out.sql.toUpper().indexOf(QStringLiteral("ORDER BY"));
    if (orderBy >= 0)
        out.sql.truncate(orderBy);
    QStringList layout;
    // A ruler line is never checked as a title, and a later title line replaces an earlier one.
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("--")))
            addRulerColumns(lines, i, layout);
        else if (isTitleLine(lines[i]))
            out.caption = lines[i].trimmed();
    }
    if (!layout.isEmpty())
        out.gridDesign = QByteArray("\xEF\xBB\xBF") + layout.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    return out;
}

RprConversion convertRprFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Rpr dosyası okunamadı: ") + path);
    // The text is split on LF and a trailing CR is then stripped, so LF and CRLF files give the
    // same lines.
    QStringList lines = decodeTemplateText(file.readAll()).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return convertRprLines(lines, path);
}

}  // namespace reporting
