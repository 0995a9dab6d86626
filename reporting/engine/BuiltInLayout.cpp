/*
 * Builds the default report design in code: six named styles, one data link and a single 2100 by
 * 2970 page. Its bands run in order: report title, page header, column header, group header,
 * master data, group footer, footer and page footer. Small helpers fill in a style, a text object
 * and a band. Every object's width is taken from the page's printable width, so the layout follows
 * the size and margins set on the page before it.
 */
#include "reporting/engine/BandDocument.h"

namespace reporting {

namespace {

// The layout's type sizes are the designer's pixel heights at 96 dots per inch.
constexpr double pointsOfPixels(double pixels)
{
    // For example, 16 pixels give 12 points and 13 pixels give 9.75.
    return pixels * 72.0 / 96.0;
}

NamedStyle namedStyle(const char* name, double pixels, bool bold, QColor color = Qt::black, int frame = 0, double frameWidth = 1)
{
    // Every style is Arial and has no frame unless frame arguments are passed.
    NamedStyle s;
    s.name = QString::fromUtf8(name);
    s.style.family = QStringLiteral("Arial");
    s.style.pointSize = pointsOfPixels(pixels);
    s.style.bold = bold;
    s.style.color = color;
    s.style.frameLines = frame;
    s.style.frameWidth = frameWidth * 2.54;  // pixels of the designer
    return s;
}

ReportObject text(const char* name, QRectF rect, const QString& value, const char* style, int align = Qt::AlignLeft | Qt::AlignVCenter)
{
    ReportObject o;
    o.name = QString::fromUtf8(name);
    o.rect = rect;
    o.text = value;
    o.style = QString::fromUtf8(style);
    o.align = align;
    return o;
}

Band band(BandKind kind, const char* name, double height, QVector<ReportObject> objects)
{
    Band b;
    b.kind = kind;
    b.name = QString::fromUtf8(name);
    b.height = height;
    b.objects = std::move(objects);
    return b;
}

}  // namespace

ReportDocument builtInLayout()
{
    ReportDocument doc;
    doc.styles = {
        namedStyle("Title", 16, true, Qt::white),
        namedStyle("Header", 13, true, QColor(0x80, 0, 0)),
        namedStyle("Group header", 13, true),
        namedStyle("Data", 13, false),
        namedStyle("Group footer", 13, true),
        namedStyle("Header line", 13, false, Qt::black, print::FrameBottom, 2),
    };
    doc.styles[0].style.fill = QColor(0x80, 0, 0);  // white type needs a ground to be read on
    doc.links = {{QStringLiteral("frDB"), QStringLiteral("frDB")}};

    ReportPageDef page;
    page.name = QStringLiteral("Page1");
    page.size = QSizeF(2100, 2970);
    page.margins = QMarginsF(100, 100, 100, 100);
    // The printable width is 1900 here: 2100 less two margins of 100. The objects below are laid
    // out in fractions of it: halves of 950 in the title and thirds of about 633.3 in the page
    // footer.
    const double w = page.printable().width();
    constexpr int right = Qt::AlignRight | Qt::AlignVCenter;
    constexpr int centre = Qt::AlignCenter;

    page.bands << band(BandKind::ReportTitle, "ReportTitle1", 200,
                       {text("Memo1", QRectF(0, 80, w, 90), QStringLiteral("Report"), "Title", centre),
                        text("Unvan1", QRectF(0, 0, w / 2, 70), QStringLiteral("Novarta"), "Data"),
                        text("Memo5", QRectF(w / 2, 0, w / 2, 70), QStringLiteral("[Date] [Time]"), "Data", right)});
    page.bands << band(BandKind::PageHeader, "PageHeader1", 60, {text("Kosullar", QRectF(0, 0, w, 60), QString(), "Data")});
    page.bands << band(BandKind::Header, "Header1", 60, {});
    // The column header band has no objects yet and is set to repeat on every page.
    page.bands.last().printOnEveryPage = true;
    page.bands << band(BandKind::GroupHeader, "GroupHeader1", 60, {text("GMemo", QRectF(0, 0, w, 60), QString(), "Group header")});
    Band data = band(BandKind::MasterData, "MasterData1", 50, {text("Memo4", QRectF(0, 0, w, 50), QString(), "Data")});
    data.dataset = QStringLiteral("frDB");
    // The expression parser reads this as an angle-bracket reference to the line number. mod of
    // two whole numbers gives 1 on odd lines, which is true, and 0 on even ones, so odd lines get
    // the light fill.
    data.objects[0].highlights.append({QStringLiteral("<Line#> mod 2"), QString(), QColor(0xF0, 0xF0, 0xF0)});
    page.bands << data;
    page.bands << band(BandKind::GroupFooter, "GroupFooter1", 60, {text("Memo2", QRectF(0, 0, w, 60), QString(), "Group footer")});
    page.bands << band(BandKind::Footer, "Footer1", 60, {text("Memo3", QRectF(0, 0, w, 60), QString(), "Group footer")});
    page.bands << band(BandKind::PageFooter, "PageFooter1", 60,
                       {text("Yetkili", QRectF(0, 0, w / 3, 60), QStringLiteral("Yetkili"), "Data"),
                        text("Memo34", QRectF(w / 3, 0, w / 3, 60), QString(), "Data", centre),
                        text("Memo36", QRectF(2 * w / 3, 0, w / 3, 60), QStringLiteral(" [Page#]"), "Data", right)});
    doc.pages = {page};
    return doc;
}

}  // namespace reporting
