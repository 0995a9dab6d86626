#pragma once
// The band document of a designed report: pages of bands (titles, headers, groups, data, footers),
// bands of objects (texts with expression templates, pictures, lines, boxes, check boxes), named
// styles, variables and data links. Sizes are tenths of a millimetre.
//
// Saved as our own XML (<report version="1">). Elements this version does not know are kept as
// they were read and written back, so a design made by a newer program survives being saved here.
// Event scripts of a design are kept as text and never run.

#include "forms/print/PageModel.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>
#include <QVector>
#include <optional>

namespace reporting {

enum class BandKind {
    ReportTitle,
    ReportSummary,
    PageHeader,
    PageFooter,
    Header,  // column captions above the master data
    Footer,  // below the master data, once after its last row
    GroupHeader,
    GroupFooter,
    MasterData,
    DetailData,
    Child,
};

enum class ObjectKind { Text, Picture, Line, Rect, CheckBox };

// A style that applies to a text when its condition holds.
struct Highlight {
    QString condition;
    QString style;  // a named style of the document
    QColor fill;    // or just a fill colour
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF rect;   // within its band
    QString text;  // texts: the template ("Sayfa : [Page#]"); check boxes: the expression
    QString style;
    int align = Qt::AlignLeft | Qt::AlignVCenter;
    QString format;  // display format of the values in the template
    bool wordWrap = false;
    bool stretch = false;  // grows with a wrapped text, and its band with it
    bool visible = true;
    int frameLines = -1;  // the style's frame when -1
    QVector<Highlight> highlights;
    QByteArray picture;  // the picture's file bytes
    QStringList unknown;
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 50;
    bool stretch = false;
    bool keepTogether = false;
    bool startNewPage = false;
    bool printOnEveryPage = false;  // headers: repeated at the top of every page
    bool visible = true;
    QString condition;  // group headers: the expression whose change starts a group
    QString dataset;    // data bands: the data link they run over
    QString child;      // the child band printed right after this one
    QString masterFields;  // detail data: the fields of the master row, "A;B"
    QString detailFields;  // and the detail's fields they must equal
    QColor evenColor;      // data bands: the fill of even and odd rows
    QColor oddColor;
    QVector<ReportObject> objects;
    QStringList unknown;
};

struct ReportPageDef {
    QString name;
    QSizeF size{2100, 2970};
    QMarginsF margins{100, 100, 100, 100};
    QVector<Band> bands;
    QStringList unknown;
    QRectF printable() const;
    // A paper of the standard sizes (A4, A5, Letter ...), turned when landscape.
    void setPaper(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation = QPageLayout::Portrait);
};

struct NamedStyle {
    QString name;
    print::PageStyle style;
};

struct ReportVariable {
    QString name;
    QString value;  // an expression
};

struct DataLink {
    QString name;    // as expressions name it ("frDB", "MasterDataSet")
    QString source;  // what the host binds it to
};

struct ReportDocument {
    static constexpr int kVersion = 1;
    QVector<NamedStyle> styles;
    QVector<ReportVariable> variables;
    QVector<DataLink> links;
    QVector<ReportPageDef> pages;
    QStringList scripts;  // kept, listed, never run
    QStringList unknown;

    ReportObject* findObject(const QString& name);
    const ReportObject* findObject(const QString& name) const;
    const Band* findBand(const QString& name) const;
    Band* findBand(const QString& name);
    std::optional<QString> variable(const QString& name) const;
    const print::PageStyle* style(const QString& name) const;
};

// The document as XML.
QByteArray writeReportXml(const ReportDocument& doc);
// Reads a document; nothing and the reason for a file that is not one of ours or is of a newer
// major version.
std::optional<ReportDocument> readReportXml(const QByteArray& xml, QString* error);

// The layout a report starts from when no template file exists: title, page header with the
// conditions, column header, data with alternating rows, one group, footers and the page number.
ReportDocument builtInLayout();

}  // namespace reporting
