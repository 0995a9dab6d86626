/*
 * Exports a list's dataset to a spreadsheet, tab-separated text, HTML, XML and clipboard text.
 * exportColumnsOf turns the grid layout into visible, non-secret columns with captions. bound then
 * drops secret names again and any column the dataset has no field for, so each writer walks one
 * checked column list. Text, HTML and clipboard output use each field's display text, XML uses the
 * stored value, and files go through writeFile.
 */
#include "forms/grid/ListExport.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "platform/LogCategories.h"
#include "session/export/SpreadsheetExport.h"
#include "session/export/SpreadsheetNames.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace grid {

namespace {

// The columns the dataset has, with their fields.
struct BoundColumn {
    ExportColumn column;
    const db::Field* field;
};

QVector<BoundColumn> bound(const db::DataSet& dataSet, const QVector<ExportColumn>& columns)
{
    QVector<BoundColumn> result;
    for (const ExportColumn& column : columns) {
        // Repeating the secret-name check here keeps those fields out of a column list from any
        // source.
        if (IsSecretFieldName(column.field))
            continue;
        if (const db::Field* field = dataSet.findField(column.field))
            result << BoundColumn{column, field};
    }
    return result;
}

QString displayText(const db::DataSet& dataSet, int row, const db::Field* field)
{
    return db::valueText(dataSet.valueAt(row, field->index()), field->kind(), field->def().displayFormat);
}

// One cell of a tab-separated line: tabs and line breaks would split it.
QString plainCell(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString tabSeparated(const db::DataSet& dataSet, const QVector<BoundColumn>& columns, const QVector<int>& rows, bool withHeaders)
{
    QStringList lines;
    if (withHeaders) {
        QStringList cells;
        for (const BoundColumn& c : columns)
            cells << plainCell(c.column.caption);
        lines << cells.join(QLatin1Char('\t'));
    }
    for (int row : rows) {
        QStringList cells;
        for (const BoundColumn& c : columns)
            cells << plainCell(displayText(dataSet, row, c.field));
        lines << cells.join(QLatin1Char('\t'));
    }
    // Lines are joined with CRLF and have no final line break; ExportListToText adds one.
    return lines.join(QStringLiteral("\r\n"));
}

QVector<int> allRows(const db::DataSet& dataSet)
{
    QVector<int> rows;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        rows << row;
    return rows;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    // Opening, writing every byte and committing must all succeed, or the target keeps its old
    // content and a warning names the path and the error.
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit())
        return true;
    qCWarning(lcForms) << "list export not written:" << path << file.errorString();
    return false;
}

// The stored value, not the display text: dates in ISO form, numbers with ".".
QString xmlValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(Qt::ISODate);
    // Date-times carry seconds and no time zone, times use the 24-hour form, and a bool becomes 1
    // or 0.
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return value.toString();
    }
}

}  // namespace

QVector<ExportColumn> exportColumnsOf(const GridLayout& layout)
{
    QVector<ExportColumn> columns;
    for (const GridColumnLayout& column : layout.columns) {
        // A column without a caption is titled with its field name.
        if (column.visible && !IsSecretFieldName(column.field))
            columns << ExportColumn{column.field, column.caption.isEmpty() ? column.field : column.caption};
    }
    return columns;
}

QString ExportGridToSpreadsheet(db::DataSet& dataSet, const GridLayout& layout, const QString& title)
{
    // Restores visibility when the scope ends, also when the export throws, and only for the
    // fields this call hid.
    struct HiddenForExport {
        db::DataSet& dataSet;
        QVector<int> hidden;
        ~HiddenForExport()
        {
            for (int field : hidden)
                dataSet.field(field)->def().visible = true;
        }
    } scope{dataSet, {}};
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        db::FieldDef& def = dataSet.field(i)->def();
        const GridColumnLayout* column = layout.column(def.name);
        // Only fields that are visible in the dataset and hidden in the layout are touched: a
        // field hidden by the design stays hidden afterwards, and a field the layout does not list
        // keeps its state. Example: the dataset shows A, B, C and the layout hides B, so B is
        // hidden for the export and shown again afterwards.
        if (def.visible && column && !column->visible) {
            def.visible = false;
            scope.hidden << i;
        }
    }
    return ExportToSpreadsheet(dataSet, title);
}

bool ExportListToText(const QString& path, const db::DataSet& dataSet, const QVector<ExportColumn>& columns)
{
    return writeFile(path,
                     (tabSeparated(dataSet, bound(dataSet, columns), allRows(dataSet), true) + QStringLiteral("\r\n")).toUtf8());
}

bool ExportListToHtml(const QString& path, const db::DataSet& dataSet, const QVector<ExportColumn>& columns, const QString& title)
{
    const QVector<BoundColumn> cols = bound(dataSet, columns);
    // The title, captions and cell texts are HTML-escaped; the page declares UTF-8 to match the
    // toUtf8 encoding below.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") + title.toHtmlEscaped()
        + QStringLiteral("</title>\n</head>\n<body>\n<h1>") + title.toHtmlEscaped()
        + QStringLiteral("</h1>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>");
    for (const BoundColumn& c : cols)
        html += QStringLiteral("<th>") + c.column.caption.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n");
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (const BoundColumn& c : cols)
            html += QStringLiteral("<td>") + displayText(dataSet, row, c.field).toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return writeFile(path, html.toUtf8());
}

bool ExportListToXml(const QString& path, const db::DataSet& dataSet, const QVector<ExportColumn>& columns, const QString& title)
{
    const QVector<BoundColumn> cols = bound(dataSet, columns);
    QByteArray content;
    QXmlStreamWriter xml(&content);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Liste"));
    xml.writeAttribute(QStringLiteral("Baslik"), title);
    xml.writeStartElement(QStringLiteral("Kolonlar"));
    for (const BoundColumn& c : cols) {
        xml.writeEmptyElement(QStringLiteral("Kolon"));
        xml.writeAttribute(QStringLiteral("Alan"), c.column.field);
        xml.writeAttribute(QStringLiteral("Baslik"), c.column.caption);
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Kayitlar"));
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        xml.writeStartElement(QStringLiteral("Kayit"));
        for (const BoundColumn& c : cols) {
            const QVariant value = dataSet.valueAt(row, c.field->index());
            xml.writeStartElement(QStringLiteral("Deger"));
            xml.writeAttribute(QStringLiteral("Alan"), c.column.field);
            // A null or invalid value gets Bos="1" and no text, which sets it apart from an empty
            // string, which gets neither.
            if (!value.isValid() || value.isNull())
                xml.writeAttribute(QStringLiteral("Bos"), QStringLiteral("1"));
            else
                xml.writeCharacters(xmlValue(value));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return writeFile(path, content);
}

QString ListClipboardText(const db::DataSet& dataSet, const QVector<ExportColumn>& columns, const QVector<int>& rows,
                          bool withHeaders)
{
    // rows holds the dataset row indexes to copy, in the order given; the text has no trailing
    // line break.
    return tabSeparated(dataSet, bound(dataSet, columns), rows, withHeaders);
}

}  // namespace grid
