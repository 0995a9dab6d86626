/*
 * Implements the lookups of a report document and its saving and loading as XML. Writing walks the
 * document from the top: styles, variables, data links and scripts, then pages with their bands
 * and objects. At each level the elements this code does not know are written last, copied back
 * token by token. Reading mirrors this: each read function takes its own element's children with
 * readNextStartElement, turns known names into fields, and captures everything else as raw XML
 * text in that level's unknown list. Kind names go through two small tables, so the tables, the
 * writers and the readers must agree on every element and attribute name.
 */
#include "reporting/engine/BandDocument.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace reporting {

// The area inside the margins, in the page's own units. For the default 2100 by 2970 page with
// margins of 100, this is 1900 by 2770, starting at (100, 100).
QRectF ReportPageDef::printable() const
{
    return QRectF(QPointF(0, 0), size).marginsRemoved(margins);
}

void ReportPageDef::setPaper(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation)
{
    // The standard paper's size comes in millimetres and is scaled to document units. Landscape
    // swaps width and height; the margins are not changed.
    const QSizeF mm = QPageSize::size(paper, QPageSize::Millimeter);
    const QSizeF units = mm * print::kUnitsPerMm;
    size = orientation == QPageLayout::Landscape ? units.transposed() : units;
}

const ReportObject* ReportDocument::findObject(const QString& name) const
{
    // Searches pages, then bands, then objects, and returns the first object whose name matches
    // without regard to case. The pointer points into the vectors and is no longer good once any
    // of them changes.
    for (const ReportPageDef& page : pages)
        for (const Band& band : page.bands)
            for (const ReportObject& o : band.objects)
                if (o.name.compare(name, Qt::CaseInsensitive) == 0)
                    return &o;
    return nullptr;
}

// The writable lookups find the place first and then detach only the page, band and object on the
// way to it: a copy of the document (an undo step) shares the rest and must not see the change.
ReportObject* ReportDocument::findObject(const QString& name)
{
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // Searching through a const view keeps the loops from detaching every page of a shared
        // document; only the indexing in the return statement is non-const.
        const QVector<Band>& bands = std::as_const(pages)[p].bands;
        for (qsizetype b = 0; b < bands.size(); ++b)
            for (qsizetype o = 0; o < bands[b].objects.size(); ++o)
                if (bands[b].objects[o].name.compare(name, Qt::CaseInsensitive) == 0)
                    return &pages[p].bands[b].objects[o];
    }
    return nullptr;
}

const Band* ReportDocument::findBand(const QString& name) const
{
    // Uses the same order and case-insensitive match as findObject, so when names are duplicated
    // the first band on the earliest page wins.
    for (const ReportPageDef& page : pages)
        for (const Band& band : page.bands)
            if (band.name.compare(name, Qt::CaseInsensitive) == 0)
                return &band;
    return nullptr;
}

Band* ReportDocument::findBand(const QString& name)
{
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QVector<Band>& bands = std::as_const(pages)[p].bands;
        for (qsizetype b = 0; b < bands.size(); ++b)
            if (bands[b].name.compare(name, Qt::CaseInsensitive) == 0)
                return &pages[p].bands[b];
    }
    return nullptr;
}

std::optional<QString> ReportDocument::variable(const QString& name) const
{
    // An empty optional means there is no variable of that name. A variable whose value expression
    // is empty still returns an empty string.
    for (const ReportVariable& v : variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return v.value;
    return std::nullopt;
}

const print::PageStyle* ReportDocument::style(const QString& name) const
{
    // Returns the first style whose name matches without regard to case, or null. The pointer is
    // to the style inside the vector.
    for (const NamedStyle& s : styles)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s.style;
    return nullptr;
}

namespace {

struct KindName {
    BandKind kind;
    const char* name;
};
// Band kinds and the names they are saved under. bandKindName and bandKindOf both search this
// table, so a kind missing here is written with an empty kind and is read back as an unknown
// element rather than a band.
constexpr KindName kBandKinds[] = {
    {BandKind::ReportTitle, "ReportTitle"}, {BandKind::ReportSummary, "ReportSummary"}, {BandKind::PageHeader, "PageHeader"},
    {BandKind::PageFooter, "PageFooter"},   {BandKind::Header, "Header"},               {BandKind::Footer, "Footer"},
    {BandKind::GroupHeader, "GroupHeader"}, {BandKind::GroupFooter, "GroupFooter"},     {BandKind::MasterData, "MasterData"},
    {BandKind::DetailData, "DetailData"},   {BandKind::Child, "Child"},
};

struct ObjectName {
    ObjectKind kind;
    const char* name;
};
// Object kinds and their element names. The element name itself marks the kind, because readBand
// picks the object reader by element name.
constexpr ObjectName kObjectKinds[] = {
    {ObjectKind::Text, "text"}, {ObjectKind::Picture, "picture"}, {ObjectKind::Line, "line"},
    {ObjectKind::Rect, "rect"}, {ObjectKind::CheckBox, "checkbox"},
};

QString bandKindName(BandKind kind)
{
    for (const KindName& k : kBandKinds)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return {};
}

std::optional<BandKind> bandKindOf(QStringView name)
{
    // Names must match exactly, case included: "masterdata" is not a band kind.
    for (const KindName& k : kBandKinds)
        if (name == QLatin1String(k.name))
            return k.kind;
    return std::nullopt;
}

std::optional<ObjectKind> objectKindOf(QStringView name)
{
    for (const ObjectName& k : kObjectKinds)
        if (name == QLatin1String(k.name))
            return k.kind;
    return std::nullopt;
}

QString objectKindName(ObjectKind kind)
{
    for (const ObjectName& k : kObjectKinds)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return {};
}

QString num(double v)
{
    // Writes up to ten significant digits without trailing zeros, so 2100 is written as "2100" and
    // 1900.0/3 as "633.3333333".
    return QString::number(v, 'g', 10);
}

QString colorText(const QColor& c)
{
    // An invalid colour gives an empty text, which the band writer then leaves out. An opaque
    // colour is written as #rrggbb and one with any transparency as #aarrggbb.
    return c.isValid() ? c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb) : QString();
}

// ---- writing

void writeUnknown(QXmlStreamWriter& w, const QStringList& unknown)
{
    for (const QString& raw : unknown) {
        // Kept elements are copied token by token, so their own text is written exactly as read.
        QXmlStreamReader r(raw);
        while (!r.atEnd()) {
            r.readNext();
            // Each kept element was captured on its own, so its reader also reports a document
            // start and end. Writing those would put an XML declaration in the middle of the
            // output.
            if (r.isStartDocument() || r.isEndDocument())
                continue;
            w.writeCurrentToken(r);
        }
    }
}

void writeStyle(QXmlStreamWriter& w, const NamedStyle& s)
{
    w.writeStartElement("style");
    w.writeAttribute("name", s.name);
    w.writeAttribute("font", s.style.family);
    w.writeAttribute("size", num(s.style.pointSize));
    // Flags are written only when set; readStyle treats a missing flag as false, so a round trip
    // keeps them.
    if (s.style.bold)
        w.writeAttribute("bold", "1");
    if (s.style.italic)
        w.writeAttribute("italic", "1");
    if (s.style.underline)
        w.writeAttribute("underline", "1");
    w.writeAttribute("color", colorText(s.style.color));
    if (s.style.fill.isValid())
        w.writeAttribute("fill", colorText(s.style.fill));
    // The three frame attributes go out only when the style has frame lines. On reading, an absent
    // frame becomes 0, while width and colour keep the PageStyle defaults.
    if (s.style.frameLines) {
        w.writeAttribute("frame", QString::number(s.style.frameLines));
        w.writeAttribute("frameWidth", num(s.style.frameWidth));
        w.writeAttribute("frameColor", colorText(s.style.frameColor));
    }
    w.writeEndElement();
}

void writeObject(QXmlStreamWriter& w, const ReportObject& o)
{
    // The element name is the object's kind ("text", "picture" ...), which is what readBand
    // dispatches on.
    w.writeStartElement(objectKindName(o.kind));
    w.writeAttribute("name", o.name);
    w.writeAttribute("left", num(o.rect.left()));
    w.writeAttribute("top", num(o.rect.top()));
    w.writeAttribute("width", num(o.rect.width()));
    w.writeAttribute("height", num(o.rect.height()));
    if (!o.style.isEmpty())
        w.writeAttribute("style", o.style);
    w.writeAttribute("align", QString::number(o.align));
    if (!o.format.isEmpty())
        w.writeAttribute("format", o.format);
    if (o.wordWrap)
        w.writeAttribute("wrap", "1");
    if (o.stretch)
        w.writeAttribute("stretch", "1");
    if (!o.visible)
        w.writeAttribute("visible", "0");
    // A value of -1, meaning use the style's frame, is left out, because readObject reads a
    // missing frame as -1.
    if (o.frameLines >= 0)
        w.writeAttribute("frame", QString::number(o.frameLines));
    for (const Highlight& h : o.highlights) {
        w.writeStartElement("highlight");
        w.writeAttribute("condition", h.condition);
        if (!h.style.isEmpty())
            w.writeAttribute("style", h.style);
        if (h.fill.isValid())
            w.writeAttribute("fill", colorText(h.fill));
        w.writeEndElement();
    }
    // Picture bytes are stored as Base64 text in a <data> child, which readObject decodes with
    // fromBase64.
    if (!o.picture.isEmpty())
        w.writeTextElement("data", QString::fromLatin1(o.picture.toBase64()));
    if (!o.text.isEmpty())
        w.writeTextElement("value", o.text);
    // Kept elements always come after the known children, so on a save they move to the end of the
    // object, whatever their place in the file.
    writeUnknown(w, o.unknown);
    w.writeEndElement();
}

void writeBand(QXmlStreamWriter& w, const Band& b)
{
    w.writeStartElement("band");
    w.writeAttribute("kind", bandKindName(b.kind));
    w.writeAttribute("name", b.name);
    w.writeAttribute("height", num(b.height));
    // Boolean attributes appear only when true, matching flagAttr's default of false. visible,
    // whose default is true, is written only when false.
    auto flag = [&](const char* name, bool on) {
        if (on)
            w.writeAttribute(name, "1");
    };
    flag("stretch", b.stretch);
    flag("keepTogether", b.keepTogether);
    flag("startNewPage", b.startNewPage);
    flag("printOnEveryPage", b.printOnEveryPage);
    if (!b.visible)
        w.writeAttribute("visible", "0");
    // Empty texts are left out. Colours go through here too, so an invalid colour, which colorText
    // turns into an empty text, writes nothing and reads back as invalid.
    auto text = [&](const char* name, const QString& value) {
        if (!value.isEmpty())
            w.writeAttribute(name, value);
    };
    text("condition", b.condition);
    text("dataset", b.dataset);
    text("child", b.child);
    text("masterFields", b.masterFields);
    text("detailFields", b.detailFields);
    text("evenColor", colorText(b.evenColor));
    text("oddColor", colorText(b.oddColor));
    for (const ReportObject& o : b.objects)
        writeObject(w, o);
    writeUnknown(w, b.unknown);
    w.writeEndElement();
}

void writePage(QXmlStreamWriter& w, const ReportPageDef& p)
{
    w.writeStartElement("page");
    w.writeAttribute("name", p.name);
    w.writeAttribute("width", num(p.size.width()));
    w.writeAttribute("height", num(p.size.height()));
    w.writeAttribute("left", num(p.margins.left()));
    w.writeAttribute("top", num(p.margins.top()));
    w.writeAttribute("right", num(p.margins.right()));
    w.writeAttribute("bottom", num(p.margins.bottom()));
    // Bands are written in vector order, and readPage restores that order by appending.
    for (const Band& b : p.bands)
        writeBand(w, b);
    writeUnknown(w, p.unknown);
    w.writeEndElement();
}

// ---- reading

// The element the reader stands on, with everything in it, as XML text.
QString captureElement(QXmlStreamReader& r)
{
    QString raw;
    QXmlStreamWriter w(&raw);
    // The reader must stand on a start element: the first round raises depth to 1. The loop ends
    // after writing the end element that brings depth back to 0; for example, <x><y/></x> counts
    // 1, 2, 1, 0.
    int depth = 0;
    do {
        if (r.isStartElement())
            ++depth;
        else if (r.isEndElement())
            --depth;
        w.writeCurrentToken(r);
        // Breaking here leaves the reader on the captured element's end tag, so the caller's next
        // readNextStartElement moves on to the following sibling.
        if (depth == 0)
            break;
        r.readNext();
    } while (!r.atEnd());
    return raw;
}

double numAttr(const QXmlStreamAttributes& a, const char* name, double fallback = 0)
{
    // A missing attribute, or one that is not a number, gives the fallback; for example,
    // width="abc" reads as 0 unless another fallback is passed.
    bool ok = false;
    const double v = a.value(QLatin1String(name)).toDouble(&ok);
    return ok ? v : fallback;
}

bool flagAttr(const QXmlStreamAttributes& a, const char* name, bool fallback = false)
{
    // An absent or empty attribute gives the fallback. Any text other than "1" is false, so
    // visible="0" and visible="yes" both read as false.
    const auto v = a.value(QLatin1String(name));
    return v.isEmpty() ? fallback : v == QLatin1String("1");
}

QString textAttr(const QXmlStreamAttributes& a, const char* name)
{
    return a.value(QLatin1String(name)).toString();
}

QColor colorAttr(const QXmlStreamAttributes& a, const char* name)
{
    // An empty attribute gives an invalid colour, and so does a text QColor cannot parse.
    const QString text = textAttr(a, name);
    return text.isEmpty() ? QColor() : QColor(text);
}

NamedStyle readStyle(QXmlStreamReader& r)
{
    const QXmlStreamAttributes a = r.attributes();
    NamedStyle s;
    s.name = textAttr(a, "name");
    // Absent attributes keep a new PageStyle's defaults for font family, size, colour, frame width
    // and frame colour. The flags default to off and the fill to no colour.
    s.style.family = textAttr(a, "font").isEmpty() ? s.style.family : textAttr(a, "font");
    s.style.pointSize = numAttr(a, "size", s.style.pointSize);
    s.style.bold = flagAttr(a, "bold");
    s.style.italic = flagAttr(a, "italic");
    s.style.underline = flagAttr(a, "underline");
    if (colorAttr(a, "color").isValid())
        s.style.color = colorAttr(a, "color");
    s.style.fill = colorAttr(a, "fill");
    s.style.frameLines = int(numAttr(a, "frame"));
    s.style.frameWidth = numAttr(a, "frameWidth", s.style.frameWidth);
    if (colorAttr(a, "frameColor").isValid())
        s.style.frameColor = colorAttr(a, "frameColor");
    // Children of a style element are not read; skipping moves the reader to the style's end tag.
    r.skipCurrentElement();
    return s;
}

ReportObject readObject(QXmlStreamReader& r, ObjectKind kind)
{
    const QXmlStreamAttributes a = r.attributes();
    ReportObject o;
    o.kind = kind;
    o.name = textAttr(a, "name");
    o.rect = QRectF(numAttr(a, "left"), numAttr(a, "top"), numAttr(a, "width"), numAttr(a, "height"));
    o.style = textAttr(a, "style");
    // Alignment is saved as the integer of Qt's alignment flags. Without the attribute it stays
    // left and vertically centred.
    o.align = int(numAttr(a, "align", o.align));
    o.format = textAttr(a, "format");
    o.wordWrap = flagAttr(a, "wrap");
    o.stretch = flagAttr(a, "stretch");
    o.visible = flagAttr(a, "visible", true);
    o.frameLines = int(numAttr(a, "frame", -1));
    // Each child is read up to its own end tag, so the loop steps from sibling to sibling.
    // Highlights keep their order, a later <value> or <data> replaces an earlier one, and anything
    // else is kept raw.
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("highlight")) {
            const QXmlStreamAttributes h = r.attributes();
            o.highlights.append({textAttr(h, "condition"), textAttr(h, "style"), colorAttr(h, "fill")});
            r.skipCurrentElement();
        } else if (r.name() == QLatin1String("value")) {
            o.text = r.readElementText();
        } else if (r.name() == QLatin1String("data")) {
            o.picture = QByteArray::fromBase64(r.readElementText().toLatin1());
        } else {
            o.unknown << captureElement(r);
        }
    }
    return o;
}

Band readBand(QXmlStreamReader& r, BandKind kind)
{
    const QXmlStreamAttributes a = r.attributes();
    Band b;
    b.kind = kind;
    b.name = textAttr(a, "name");
    b.height = numAttr(a, "height", b.height);
    b.stretch = flagAttr(a, "stretch");
    b.keepTogether = flagAttr(a, "keepTogether");
    b.startNewPage = flagAttr(a, "startNewPage");
    b.printOnEveryPage = flagAttr(a, "printOnEveryPage");
    b.visible = flagAttr(a, "visible", true);
    b.condition = textAttr(a, "condition");
    b.dataset = textAttr(a, "dataset");
    b.child = textAttr(a, "child");
    b.masterFields = textAttr(a, "masterFields");
    b.detailFields = textAttr(a, "detailFields");
    b.evenColor = colorAttr(a, "evenColor");
    b.oddColor = colorAttr(a, "oddColor");
    while (r.readNextStartElement()) {
        // Any child named like an object kind becomes an object. Other children, including ones a
        // newer version adds, are kept raw in the order they appear.
        if (const auto k = objectKindOf(r.name()))
            b.objects.append(readObject(r, *k));
        else
            b.unknown << captureElement(r);
    }
    return b;
}

ReportPageDef readPage(QXmlStreamReader& r)
{
    const QXmlStreamAttributes a = r.attributes();
    ReportPageDef p;
    p.name = textAttr(a, "name");
    // A missing size attribute falls back to the default page (2100 by 2970), and each missing
    // margin falls back to 100.
    p.size = QSizeF(numAttr(a, "width", p.size.width()), numAttr(a, "height", p.size.height()));
    p.margins = QMarginsF(numAttr(a, "left", 100), numAttr(a, "top", 100), numAttr(a, "right", 100), numAttr(a, "bottom", 100));
    while (r.readNextStartElement()) {
        // A band whose kind attribute names no known kind is captured as raw XML instead of being
        // read, so it is written back unchanged.
        const auto kind = r.name() == QLatin1String("band") ? bandKindOf(r.attributes().value(QLatin1String("kind")))
                                                             : std::nullopt;
        if (kind)
            p.bands.append(readBand(r, *kind));
        else
            p.unknown << captureElement(r);
    }
    return p;
}

void readDocumentBody(QXmlStreamReader& r, ReportDocument& doc)
{
    // The body is read in one pass over sibling elements. Styles, variables, links, scripts and
    // pages are appended in file order, so duplicates are kept and the lookups return the first.
    while (r.readNextStartElement()) {
        const auto name = r.name();
        if (name == QLatin1String("style")) {
            doc.styles.append(readStyle(r));
        } else if (name == QLatin1String("variable")) {
            doc.variables.append({textAttr(r.attributes(), "name"), textAttr(r.attributes(), "value")});
            r.skipCurrentElement();
        } else if (name == QLatin1String("datalink")) {
            doc.links.append({textAttr(r.attributes(), "name"), textAttr(r.attributes(), "source")});
            r.skipCurrentElement();
        } else if (name == QLatin1String("script")) {
            // A script's body is taken as plain text.
            doc.scripts << r.readElementText();
        } else if (name == QLatin1String("page")) {
            doc.pages.append(readPage(r));
        } else {
            doc.unknown << captureElement(r);
        }
    }
}

}  // namespace

QByteArray writeReportXml(const ReportDocument& doc)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // No indentation: elements kept from a newer program are written back exactly as they came.
    w.writeStartDocument();
    w.writeStartElement("report");
    // The version is written as a whole number; readReportXml compares only the part before the
    // first dot.
    w.writeAttribute("version", QString::number(ReportDocument::kVersion));
    for (const NamedStyle& s : doc.styles)
        writeStyle(w, s);
    for (const ReportVariable& v : doc.variables) {
        w.writeStartElement("variable");
        w.writeAttribute("name", v.name);
        w.writeAttribute("value", v.value);
        w.writeEndElement();
    }
    for (const DataLink& l : doc.links) {
        w.writeStartElement("datalink");
        w.writeAttribute("name", l.name);
        w.writeAttribute("source", l.source);
        w.writeEndElement();
    }
    for (const QString& s : doc.scripts)
        w.writeTextElement("script", s);
    for (const ReportPageDef& p : doc.pages)
        writePage(w, p);
    // Unknown top-level elements follow the pages, whatever their place in the file that was read.
    writeUnknown(w, doc.unknown);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

std::optional<ReportDocument> readReportXml(const QByteArray& xml, QString* error)
{
    // Sets the caller's error text only when a pointer is given, and turns every failure into an
    // empty result.
    auto fail = [&](const QString& why) -> std::optional<ReportDocument> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QXmlStreamReader r(xml);
    // The first start element must be <report>. An empty or malformed file fails here with the
    // reader's own message.
    if (!r.readNextStartElement())
        return fail(QStringLiteral("Rapor tasarımı okunamadı: %1").arg(r.errorString()));
    if (r.name() != QLatin1String("report"))
        return fail(QStringLiteral("Bu dosya bu programın rapor tasarımı değil (%1); açılamaz.").arg(r.name().toString()));
    // Only the major part counts. "2.3" gives 2 and is refused while kVersion is 1; "1.7" gives 1
    // and is read. A missing or unparsable version gives 0 and is read.
    const int version = r.attributes().value(QLatin1String("version")).toString().section('.', 0, 0).toInt();
    if (version > ReportDocument::kVersion)
        return fail(QStringLiteral("Rapor tasarımı programın daha yeni bir sürümüyle kaydedilmiş (sürüm %1); programı güncelleyiniz.")
                        .arg(version));
    ReportDocument doc;
    readDocumentBody(r, doc);
    // A reader error inside the body stops the read loops early. The partial document is dropped,
    // and the message carries the line number.
    if (r.hasError())
        return fail(QStringLiteral("Rapor tasarımı okunamadı: %1 (satır %2)").arg(r.errorString()).arg(r.lineNumber()));
    return doc;
}

}  // namespace reporting
