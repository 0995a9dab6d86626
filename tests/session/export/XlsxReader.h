#pragma once
// Reads back a workbook the way a spreadsheet program does: unzips it (Debian's unzip) and reads
// the first sheet's cells, merged ranges and column widths, and the styles the cells point at.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

struct XlsxStyle {
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    QString fontColour;  // "RRGGBB", empty for the default
    QString fill;        // "RRGGBB" of a solid fill, empty for none
    QString border;      // style of the left border ("thin", "double"), empty for none
    QString horizontal;  // "right", "center", or empty
    bool wrap = false;
    QString numberFormat;
};

struct XlsxCell {
    QString value;  // text, or the number as written
    QString type;   // "n", "s", "inlineStr", "str", "b"
    QString formula;
    XlsxStyle style;
};

class XlsxReader {
public:
    explicit XlsxReader(const QString& path);
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    QString sheetName;
    QHash<QString, XlsxCell> cells;   // by reference, "A1"
    QStringList merged;               // "A3:E3"
    QHash<int, double> columnWidths;  // by 1-based column

    XlsxCell cell(const QString& ref) const { return cells.value(ref); }

private:
    QByteArray entry(const QString& name);
    void readStyles(const QByteArray& xml);
    void readSheet(const QByteArray& xml, const QStringList& sharedStrings);

    QString m_path;
    QString m_error;
    QVector<XlsxStyle> m_styles;
};
