/*
 * Builds a banded report document from a grid design and page settings. It produces a title, a
 * page header with the column captions, a header and a footer for each grouped column, a master
 * data band, a totals footer, a summary and a page footer. BandBuilder collects the bands and
 * records a placement at its running y as each one is added; the caller advances y by hand after
 * each section. Column widths are scaled so the visible columns fill the printable width, and the
 * column positions found for the data band are reused for the group footers.
 */
#include "reporting/design/GridBandReport.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <deque>
#include <cmath>

namespace reporting {

// Serves both as the dataset name of the data band and as the prefix of every field reference.
const QString kMasterDataSet = QStringLiteral("MasterDataSet");

namespace {

const QString kMasterBand = QStringLiteral("MasterData1");
const QString kPageOfPages = QStringLiteral("Sayfa : [Page#]/[TotalPages#]");
// A header or footer band shorter than one line of text would cut its texts off.
constexpr double kGbMinTextBand = 20;

// Converts millimetres to units at 96 per inch. For example, 210 mm gives about 793.7.
constexpr double unitsOfMm(double mm)
{
    return mm * 96.0 / 25.4;
}

QRectF tenths(double x, double y, double w, double h)
{
    return {tenthsOfUnits(x), tenthsOfUnits(y), tenthsOfUnits(w), tenthsOfUnits(h)};
}

class BandBuilder {
public:
    BandBuilder(GridBandReport& out, const GridBandOptions& options) : m_out(out), m_dot(options.type == GridBandDotMatrix) {}

    bool dotMatrix() const { return m_dot; }
    // This is the running vertical position of the next band. add records a band at it but never
    // moves it, so the caller adds each section's height and spacing.
    double y = 0;

    Band& add(BandKind kind, const QString& name, double height, bool stretch = false)
    {
        Band b;
        b.kind = kind;
        b.name = name;
        b.height = tenthsOfUnits(height);
        b.stretch = stretch;
        m_bands.push_back(b);
        // The placement keeps its height in units, while the band keeps its height in tenths.
        m_out.placements.append({name, y, height});
        return m_bands.back();
    }
    void grow(Band& band, double units)
    {
        band.height += tenthsOfUnits(units);
        // Placements are matched by name, so every placement with this band's name grows.
        for (GridBandPlacement& p : m_out.placements)
            if (p.name == band.name)
                p.height += units;
    }
    ReportObject& text(Band& band, const QString& name, QRectF units, const QString& value, const QString& style,
                       int align = Qt::AlignLeft | Qt::AlignVCenter)
    {
        ReportObject o;
        o.kind = ObjectKind::Text;
        o.name = name;
        o.rect = tenths(units.x(), units.y(), units.width(), units.height());
        o.text = value;
        o.style = style;
        o.align = align;
        o.wordWrap = false;
        band.objects.append(o);
        // The returned reference points into the band's object list and stays valid only until the
        // next object is added to that band. For this reason callers set stretch or format right
        // away.
        return band.objects.last();
    }
    // The bands keep the order in which they were added.
    QVector<Band> take() { return QVector<Band>(m_bands.begin(), m_bands.end()); }

private:
    GridBandReport& m_out;
    bool m_dot;
    std::deque<Band> m_bands;  // references to earlier bands stay valid while more are added
};

NamedStyle gbStyle(const char* name, const QString& family, double size, bool bold, int frame = 0)
{
    NamedStyle s;
    s.name = QString::fromLatin1(name);
    s.style.family = family;
    s.style.pointSize = size;
    s.style.bold = bold;
    s.style.frameLines = frame;
    return s;
}

QString fieldRef(const QString& field)
{
    // For example, field Tutar gives MasterDataSet."Tutar".
    return kMasterDataSet + QStringLiteral(".\"") + field + u'"';
}

// Builds a summary expression; an unknown kind gives an empty text. For example, SUM over Tutar
// gives [SUM(<MasterDataSet."Tutar">,MasterData1)], while COUNT names only the band:
// [COUNT(MasterData1)].
QString aggregate(int kind, const QString& field, const QString& band)
{
    const char* name = nullptr;
    switch (kind) {
    case SummarySum: name = "SUM"; break;
    case SummaryMin: name = "MIN"; break;
    case SummaryMax: name = "MAX"; break;
    case SummaryAverage: name = "AVG"; break;
    case SummaryCount: return QStringLiteral("[COUNT(") + band + QStringLiteral(")]");
    default: return {};
    }
    return u'[' + QLatin1String(name) + QStringLiteral("(<") + fieldRef(field) + QStringLiteral(">,") + band
        + QStringLiteral(")]");
}

int alignmentOf(const GridDesignColumn& c)
{
    // Grid alignment 1 maps to right, 2 to centre and any other value to left, each centred
    // vertically.
    switch (c.alignment) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QString valueFormat(const GridDesignColumn& c)
{
    // Date columns keep the grid's display format. Currency columns have it adapted by
    // bandNumberFormat. All other columns get no format.
    if (c.properties == kDateEditor)
        return c.displayFormat;
    if (c.properties == kCurrencyEditor)
        return bandNumberFormat(c.displayFormat);
    return {};
}

QVector<const GridDesignColumn*> groupedColumns(const GridDesign& grid)
{
    QVector<const GridDesignColumn*> grouped;
    for (const GridDesignColumn& c : grid.columns)
        if (c.groupIndex >= 0)
            grouped << &c;
    // The stable sort orders the groups by group index and keeps the grid's column order among
    // equal indexes. The pointers point into grid.columns and are valid only while the grid lives.
    std::stable_sort(grouped.begin(), grouped.end(), [](auto* a, auto* b) { return a->groupIndex < b->groupIndex; });
    return grouped;
}

double headerBandHeight(int size)
{
    // The band height is half of a hundredth of the size, but never less than one text line. For
    // example, 6000 gives 30, and 2000 gives 10, which is raised to 20.
    return std::max(size / 100.0 / 2.0, kGbMinTextBand);
}

}  // namespace

QString bandNumberFormat(const QString& gridFormat)
{
    QString format = gridFormat;
    // Only the bare ",0.00" form: "#,##0.00" itself contains ",0.00" after its "#".
    if (format.startsWith(QLatin1String(",0.00")))
        format.replace(0, 5, QStringLiteral("#,##0.00"));
    return format;
}

GridBandReport ACreateFRDesingExecute(const GridDesign& grid, const PageDesign& pageDesign, const GridBandOptions& options)
{
    GridBandReport out;
    BandBuilder b(out, options);
    // This spacing is added to y after the title, the page header and the summary: 53 on dot
    // matrix and 105 otherwise. Dot matrix also switches the font family to Courier New.
    const double grow = b.dotMatrix() ? 53 : 105;
    const QString family = b.dotMatrix() ? QStringLiteral("Courier New") : QStringLiteral("Arial");
    ReportDocument& doc = out.document;
    doc.styles = {gbStyle("Text", family, 8, false), gbStyle("Bold", family, 8, true), gbStyle("Caption", family, 16, true),
                  gbStyle("Header", family, 8, true, print::FrameBottom), gbStyle("Footer", family, 8, true, print::FrameTop)};
    doc.links = {{kMasterDataSet, kMasterDataSet}};

    // 2. the page
    ReportPageDef page;
    page.name = b.dotMatrix() ? QStringLiteral("DotMatrixPage1") : QStringLiteral("Page1");
    const QSizeF paper = pageDesign.landscape ? QSizeF(297, 210) : QSizeF(210, 297);
    // The page size is ten times the paper size in millimetres, so a portrait page gives 2100 by
    // 2970.
    page.size = paper * 10;
    const double left = pageDesign.marginLeft / 1000.0, right = pageDesign.marginRight / 1000.0;
    page.margins = QMarginsF(left * 10, pageDesign.marginTop / 100.0, right * 10, pageDesign.marginBottom / 100.0);
    const double pageWidth = unitsOfMm(paper.width());
    const double textWidth = pageWidth - 4 * (left + right);

    // 3. report title
    Band& title = b.add(BandKind::ReportTitle, QStringLiteral("ReportTitle1"), 50, true);
    double x = 0;
    QImageReader logo(options.logoFile);
    // A logo is used only when a path is given, the file exists and its image size can be read.
    // Otherwise the firm's title text takes its place.
    if (!options.logoFile.isEmpty() && QFileInfo::exists(options.logoFile) && logo.size().isValid()) {
        ReportObject picture;
        picture.kind = ObjectKind::Picture;
        picture.name = QStringLiteral("Logo");
        // The picture takes the image's pixel size in units. If the file cannot be opened its
        // bytes stay empty, but the picture is still added.
        picture.rect = tenths(0, 0, logo.size().width(), logo.size().height());
        QFile file(options.logoFile);
        if (file.open(QIODevice::ReadOnly))
            picture.picture = file.readAll();
        title.objects.append(picture);
        b.grow(title, logo.size().height());
        // The caption is placed below the logo's height plus 2.
        x = logo.size().height() + 2;
    } else {
        b.text(title, QStringLiteral("FirmaUnvani"), {0, 49, textWidth, 20}, QStringLiteral("[FirmaUnvanı]"),
               QStringLiteral("Text"))
            .stretch = true;
        b.grow(title, 20);
        x = 0;
    }
    // This is the title band's height after growing, in units, so the date and time text spans the
    // whole band.
    const double titleHeight = title.height / tenthsOfUnits(1);
    const QString dateTime = QStringLiteral("[Date] [Time]");
    // An empty right header falls back to the date and time.
    b.text(title, QStringLiteral("TarihSaat"), {0, 0, textWidth, titleHeight},
           pageDesign.headerRight.isEmpty() ? dateTime : pageDesign.headerRight, QStringLiteral("Bold"),
           Qt::AlignRight | Qt::AlignVCenter);
    b.text(title, QStringLiteral("Baslik"), {0, x, textWidth, 32}, options.caption, QStringLiteral("Caption"), Qt::AlignCenter);
    b.text(title, QStringLiteral("FiltreMetni"), {0, 27, textWidth, 20}, QStringLiteral("[ReportFilterText]"),
           QStringLiteral("Text"))
        .stretch = true;
    b.y += grow;

    // 4. page header, with the column captions under its texts
    const double headerHeight = headerBandHeight(pageDesign.headerSize);
    Band& header = b.add(BandKind::PageHeader, QStringLiteral("PageHeader1"), headerHeight, true);
    b.text(header, QStringLiteral("BaslikSol"), {0, 0, textWidth, headerHeight}, pageDesign.headerLeft, QStringLiteral("Bold"));
    b.text(header, QStringLiteral("BaslikOrta"), {0, 0, textWidth, headerHeight}, pageDesign.headerCentre, QStringLiteral("Bold"),
           Qt::AlignCenter);
    // For example, a header height of 30 with normal spacing advances y by 135.
    b.y += std::floor(headerHeight) + grow;

    // 5. group headers
    const QVector<const GridDesignColumn*> grouped = groupedColumns(grid);
    for (int g = 0; g < grouped.size(); ++g) {
        // On dot matrix, group header bands are 40 high and y advances 50. Otherwise the band is
        // 30 high and y advances 30.
        const double h = b.dotMatrix() ? 40 : 30;
        Band& band = b.add(BandKind::GroupHeader, QStringLiteral("GroupHeader%1").arg(g + 1), h);
        // Group headers follow the group-index order, and each one's condition is its grouped
        // field's reference.
        band.condition = fieldRef(grouped[g]->fieldName);
        b.text(band, QStringLiteral("GrupBaslik%1").arg(g + 1), {0, 2, pageWidth / 2, h - 8},
               grouped[g]->caption + QStringLiteral(" : [") + fieldRef(grouped[g]->fieldName) + u']', QStringLiteral("Bold"));
        b.y += b.dotMatrix() ? 50 : 30;
    }

    // 6. data and its footer
    Band& data = b.add(BandKind::MasterData, kMasterBand, 20);
    data.dataset = kMasterDataSet;
    b.y += 23;
    Band& footer = b.add(BandKind::Footer, QStringLiteral("Footer1"), b.dotMatrix() ? 40 : 20);
    {
        ReportObject line;
        line.kind = ObjectKind::Line;
        line.name = QStringLiteral("FooterLine");
        line.rect = tenths(0, 0, textWidth, 0);
        footer.objects.append(line);
    }

    // 7. scale: the printable width in screen pixels over the visible columns' widths
    QVector<const GridDesignColumn*> visible;
    int widths = 0;
    for (const GridDesignColumn& c : grid.columns) {
        // Grouped columns are left out of the captions, the data, the footer and the scale; they
        // appear only in group headers.
        if (c.visible && c.groupIndex < 0) {
            visible << &c;
            widths += c.width;
        }
    }
    const double printableCm = (paper.width() - left - right) / 10.0;
    // For example, portrait paper with zero margins gives 21 cm. At 96 dpi that is round(793.7) =
    // 794 pixels, so columns whose widths total 397 get a scale of 2. With no visible width the
    // scale stays 1.
    out.scale = widths > 0 ? std::round(printableCm * options.screenDpi / 2.54) / widths : 1;

    // 8. the columns
    QHash<QString, double> columnX;
    x = 0;
    const double captionTop = headerHeight;
    for (int i = 0; i < visible.size(); ++i) {
        const GridDesignColumn& c = *visible[i];
        const double width = c.width * out.scale;
        // Captions are inset by 2 wherever they meet a neighbour. For three columns of scaled
        // width 100, the captions span 0–98, 102–200 and 202–302.
        const double shownLeft = x + (i > 0 ? 2 : 0);
        const double shownWidth = width - (i + 1 < visible.size() ? 2 : 0);
        b.text(header, QStringLiteral("Baslik_") + c.fieldName, {shownLeft, captionTop, shownWidth, 20}, c.caption,
               QStringLiteral("Header"), alignmentOf(c));
        // The left edge is stored floored so that group-footer sums line up with the floored
        // footer sums.
        columnX.insert(c.fieldName, std::floor(x));
        ReportObject& value = b.text(data, QStringLiteral("Veri_") + c.fieldName, {x, 0, width, 20},
                                     u'[' + fieldRef(c.fieldName) + u']', QStringLiteral("Text"), alignmentOf(c));
        value.format = valueFormat(c);
        const int kind = c.summaries[SummaryFooter].kind;
        if (kind != SummaryNone) {
            ReportObject& sum = b.text(
                footer, QStringLiteral("Dip_") + c.fieldName, {std::floor(x), 0, width, 20},
                aggregate(kind, c.fieldName, kMasterBand), QStringLiteral("Footer"),
                (b.dotMatrix() ? Qt::AlignBottom : Qt::AlignVCenter) | (alignmentOf(c) & Qt::AlignHorizontal_Mask));
            sum.format = valueFormat(c);
        }
        x += width;
    }
    // The header grows by one 20-high row for the captions placed at captionTop, below its own
    // texts.
    b.grow(header, 20);
    b.y += 23;

    // 9. group footers: the group-footer summaries of every column
    for (int g = 0; g < grouped.size(); ++g) {
        Band& band = b.add(BandKind::GroupFooter, QStringLiteral("GroupFooter%1").arg(g + 1), 20);
        for (const GridDesignColumn* c : visible) {
            const int kind = c->summaries[SummaryGroupFooter].kind;
            if (kind == SummaryNone)
                continue;
            // Group-footer sums reuse the data band's left edges and scaled widths. Like the
            // footer totals, their aggregates name the master data band.
            ReportObject& sum = b.text(band, QStringLiteral("GrupDip%1_").arg(g + 1) + c->fieldName,
                                       {columnX.value(c->fieldName), 0, c->width * out.scale, 20},
                                       aggregate(kind, c->fieldName, kMasterBand), QStringLiteral("Footer"), alignmentOf(*c));
            sum.format = valueFormat(*c);
        }
        b.y += 23;
    }

    // 10. report summary
    const double footerHeight = headerBandHeight(pageDesign.footerSize);
    Band& summary = b.add(BandKind::ReportSummary, QStringLiteral("ReportSummary1"), footerHeight, true);
    // This shows the number of records of the data band's dataset.
    b.text(summary, QStringLiteral("Listelenen"), {0, 0, textWidth, footerHeight},
           QStringLiteral("Listelenen [MasterData1.Dataset.RecordCount]"), QStringLiteral("Bold"));
    b.y += std::floor(footerHeight) + grow;

    // 11. page footer
    Band& pageFooter = b.add(BandKind::PageFooter, QStringLiteral("PageFooter1"), footerHeight, true);
    b.text(pageFooter, QStringLiteral("AltSol"), {0, 0, textWidth, footerHeight}, pageDesign.footerLeft, QStringLiteral("Bold"));
    b.text(pageFooter, QStringLiteral("AltOrta"), {0, 0, textWidth, footerHeight}, pageDesign.footerCentre,
           QStringLiteral("Bold"), Qt::AlignCenter);
    b.text(pageFooter, QStringLiteral("AltSag"), {0, 0, textWidth, footerHeight},
           pageDesign.footerRight.isEmpty() ? kPageOfPages : pageDesign.footerRight, QStringLiteral("Bold"),
           Qt::AlignRight | Qt::AlignVCenter);

    // The page receives the bands in the order they were added.
    page.bands = b.take();
    doc.pages = {page};
    return out;
}

}  // namespace reporting
