/*
 * Writes copied report objects, with the styles they use, as report XML: a one-page, one-band
 * document whose band is named Clipboard. Such data is read back only when it has exactly that
 * shape. Pasting maps each copied style onto a document style, shifts the group off objects
 * already there, and gives every pasted object a new name.
 */
#include "reporting/designer/DesignClipboard.h"

#include "reporting/designer/DesignNames.h"

#include <QHash>

namespace reporting::designer {

const QString kObjectsMimeType = QStringLiteral("application/x-novarta-report-objects");

namespace {

const QString kClipboardBand = QStringLiteral("Clipboard");

// Only an exact rectangle match counts as covering; overlapping but different rectangles do not.
bool clipboardCovers(const Band& band, const QRectF& rect)
{
    for (const ReportObject& o : band.objects)
        if (o.rect == rect)
            return true;
    return false;
}

// The name the copied style goes by in the document.
QString clipboardStyleName(ReportDocument& doc, const NamedStyle& copied)
{
    // The copied name is kept when the document has a style of that name with equal settings. It
    // is also kept when no style, object or band uses the name, in which case the style is added.
    // Otherwise styleNameFor picks the name for these settings.
    if (const print::PageStyle* same = doc.style(copied.name); same && *same == copied.style)
        return copied.name;
    if (!doc.style(copied.name) && !doc.findObject(copied.name) && !doc.findBand(copied.name)) {
        doc.styles.append(copied);
        return copied.name;
    }
    return styleNameFor(doc, copied.style);
}

}  // namespace

QByteArray writeCopiedObjects(const ReportDocument& from, const QVector<ReportObject>& objects)
{
    ReportDocument clip;
    ReportPageDef page;
    Band band;
    band.name = kClipboardBand;
    band.objects = objects;
    for (const ReportObject& o : objects) {
        // Only styles the source document defines are carried, each once.
        const print::PageStyle* style = o.style.isEmpty() ? nullptr : from.style(o.style);
        if (style && !clip.style(o.style))
            clip.styles.append({o.style, *style});
    }
    page.bands << band;
    clip.pages << page;
    return writeReportXml(clip);
}

std::optional<CopiedObjects> readCopiedObjects(const QByteArray& data)
{
    const std::optional<ReportDocument> clip = readReportXml(data, nullptr);
    if (!clip || clip->pages.size() != 1 || clip->pages[0].bands.size() != 1 || clip->pages[0].bands[0].name != kClipboardBand)
        return std::nullopt;
    return CopiedObjects{clip->pages[0].bands[0].objects, clip->styles};
}

QStringList pasteObjects(ReportDocument& doc, Band& band, const CopiedObjects& copied, double step)
{
    QHash<QString, QString> styleNames;
    for (const NamedStyle& s : copied.styles)
        styleNames.insert(s.name, clipboardStyleName(doc, s));
    // A step of zero or less falls back to 20. For example, objects at (10,10) pasted over an
    // object at (10,10) move to (30,30), and move again if that spot is taken too.
    const double shift = step > 0 ? step : 20;
    QVector<ReportObject> objects = copied.objects;
    // The whole group moves together, so a pasted group keeps its arrangement.
    bool covered = true;
    while (covered) {
        covered = false;
        for (const ReportObject& o : std::as_const(objects))
            covered = covered || clipboardCovers(band, o.rect);
        if (covered)
            for (ReportObject& o : objects)
                o.rect.translate(shift, shift);
    }
    QStringList names;
    for (ReportObject o : std::as_const(objects)) {
        o.name = freeName(doc, namePrefix(o.kind));
        // A style not in the copied list keeps its name.
        o.style = styleNames.value(o.style, o.style);
        band.objects.append(o);
        names << o.name;
    }
    return names;
}

}  // namespace reporting::designer
