/*
 * Reads an .xlsx workbook back by running the unzip command for each archive entry and parsing the
 * XML with QXmlStreamReader. The constructor works in a fixed order: the workbook gives the sheet
 * name, the styles part fills m_styles, the optional shared strings are loaded, and only then is
 * sheet1 parsed. That order matters because each cell looks up its style index and shared-string
 * index in what was read before. The results land in the public sheetName, cells, merged and
 * columnWidths. Every entry that cannot be extracted adds to m_error, which ok() checks.
 */
#include "XlsxReader.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {

// Keeps the last six hex digits of the rgb attribute, uppercased, so an ARGB value such as
// ff004080 becomes 004080; a missing attribute gives an empty string.
QString rgbOf(const QXmlStreamReader& xml)
{
    return xml.attributes().value(QLatin1String("rgb")).toString().right(6).toUpper();
}

QString attr(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name)).toString();
}

// Each si opens a new entry and every t beneath it is appended, so rich text split over several
// runs becomes one string; a t before any si is ignored. The position in the list is the index a
// cell of type s refers to.
QStringList readSharedStrings(const QByteArray& data)
{
    QStringList strings;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("si"))
            strings << QString();
        else if (xml.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += xml.readElementText();
    }
    return strings;
}

}  // namespace

XlsxReader::XlsxReader(const QString& path) : m_path(path)
{
    const QByteArray workbook = entry(QStringLiteral("xl/workbook.xml"));
    QXmlStreamReader book(workbook);
    while (!book.atEnd())
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == QLatin1String("sheet") && sheetName.isEmpty())
            sheetName = attr(book, "name");
    readStyles(entry(QStringLiteral("xl/styles.xml")));
    QStringList shared;
    // Shared strings are optional, so the archive is listed first and a non-zero exit is read as
    // absence; calling entry() directly would record an error for a workbook whose strings are all
    // inline.
    if (QProcess::execute(QStringLiteral("unzip"),
                          {QStringLiteral("-qq"), QStringLiteral("-l"), path, QStringLiteral("xl/sharedStrings.xml")})
        == 0)
        shared = readSharedStrings(entry(QStringLiteral("xl/sharedStrings.xml")));
    readSheet(entry(QStringLiteral("xl/worksheets/sheet1.xml")), shared);
}

// unzip -p writes the entry's bytes to standard output, and the call waits up to 60 seconds. A
// non-zero exit or empty output appends a message ending in "; " to m_error, but the data,
// possibly empty, is still returned.
QByteArray XlsxReader::entry(const QString& name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), m_path, name});
    unzip.waitForFinished(60000);
    const QByteArray data = unzip.readAllStandardOutput();
    if (unzip.exitCode() != 0 || data.isEmpty())
        m_error += QStringLiteral("no %1 in %2; ").arg(name, m_path);
    return data;
}

void XlsxReader::readStyles(const QByteArray& data)
{
    struct Font {
        QString name;
        double size = 0;
        bool bold = false;
        QString colour;
    };
    QVector<Font> fonts;
    QStringList fills, borders;
    QHash<int, QString> numberFormats;
    QXmlStreamReader xml(data);
    // section holds the last container element seen, so the child elements below are assigned to
    // fonts, fills, borders or cellXfs by order alone; xf elements under cellStyleXfs match no
    // branch and are skipped.
    QString section;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("fonts") || name == QLatin1String("fills") || name == QLatin1String("borders")
            || name == QLatin1String("cellXfs") || name == QLatin1String("cellStyleXfs"))
            section = name.toString();
        else if (name == QLatin1String("numFmt"))
            numberFormats.insert(attr(xml, "numFmtId").toInt(), attr(xml, "formatCode"));
        else if (section == QLatin1String("fonts") && name == QLatin1String("font"))
            fonts << Font{};
        else if (section == QLatin1String("fonts") && name == QLatin1String("sz"))
            fonts.last().size = attr(xml, "val").toDouble();
        else if (section == QLatin1String("fonts") && name == QLatin1String("b"))
            fonts.last().bold = true;
        else if (section == QLatin1String("fonts") && name == QLatin1String("color"))
            fonts.last().colour = rgbOf(xml);
        else if (section == QLatin1String("fonts") && name == QLatin1String("name"))
            fonts.last().name = attr(xml, "val");
        else if (section == QLatin1String("fills") && name == QLatin1String("fill"))
            fills << QString();
        else if (section == QLatin1String("fills") && name == QLatin1String("fgColor"))
            fills.last() = rgbOf(xml);
        else if (section == QLatin1String("borders") && name == QLatin1String("border"))
            borders << QString();
        else if (section == QLatin1String("borders") && name == QLatin1String("left"))
            borders.last() = attr(xml, "style");
        else if (section == QLatin1String("cellXfs") && name == QLatin1String("xf")) {
            // Each cellXfs xf becomes the style at the next index, which is what a cell's s
            // attribute counts. Font, fill and border ids are positions in the lists built above;
            // an id past their end yields a default value, leaving the field empty or zero.
            XlsxStyle style;
            const Font font = fonts.value(attr(xml, "fontId").toInt());
            style.fontName = font.name;
            style.fontSize = font.size;
            style.bold = font.bold;
            style.fontColour = font.colour;
            style.fill = fills.value(attr(xml, "fillId").toInt());
            style.border = borders.value(attr(xml, "borderId").toInt());
            style.numberFormat = numberFormats.value(attr(xml, "numFmtId").toInt());
            m_styles << style;
        } else if (section == QLatin1String("cellXfs") && name == QLatin1String("alignment")) {
            m_styles.last().horizontal = attr(xml, "horizontal");
            m_styles.last().wrap = attr(xml, "wrapText") == QLatin1String("1");
        }
    }
}

void XlsxReader::readSheet(const QByteArray& data, const QStringList& sharedStrings)
{
    QXmlStreamReader xml(data);
    XlsxCell* current = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("c")) {
            current = &cells[attr(xml, "r")];
            current->type = attr(xml, "t").isEmpty() ? QStringLiteral("n") : attr(xml, "t");
            // A missing s attribute converts to 0 and picks the first style; an index past
            // m_styles gives a default XlsxStyle.
            current->style = m_styles.value(attr(xml, "s").toInt());
        } else if (name == QLatin1String("v") && current) {
            const QString v = xml.readElementText();
            // For shared-string cells the value is an index, so 3 selects the fourth entry; other
            // types keep the text as written, so numbers are compared as their digits.
            current->value = current->type == QLatin1String("s") ? sharedStrings.value(v.toInt()) : v;
        } else if (name == QLatin1String("t") && current) {
            current->value += xml.readElementText();
        } else if (name == QLatin1String("f") && current) {
            current->formula = xml.readElementText();
        } else if (name == QLatin1String("mergeCell")) {
            merged << attr(xml, "ref");
        } else if (name == QLatin1String("col")) {
            // A col element covers the inclusive range min to max, so min 2 and max 4 give columns
            // 2, 3 and 4 the same width.
            for (int c = attr(xml, "min").toInt(); c <= attr(xml, "max").toInt(); ++c)
                columnWidths.insert(c, attr(xml, "width").toDouble());
        }
    }
}
