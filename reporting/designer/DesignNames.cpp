/*
 * Hands out names and styles for new designer parts and scans a design for the data fields it
 * reads. freeName tries numbered names until it finds one that no object, band or style has.
 * styleNameFor reuses a document style or adds one. fieldsUsed compiles each band's condition and
 * each object's texts and highlight conditions, then gathers the field nodes by data link.
 */
#include "reporting/designer/DesignNames.h"

#include "reporting/engine/Expression.h"

#include <QSet>

namespace reporting::designer {

namespace {

bool designNamesTaken(const ReportDocument& doc, const QString& name)
{
    // Styles are checked too, so a new name never matches an existing object, band or style.
    return doc.findObject(name) || doc.findBand(name) || doc.style(name);
}

void designNamesCollect(const NodePtr& root, const QString& ownLink, QMap<QString, QSet<QString>>& out)
{
    forEachNode(root, [&](const NodePtr& n) {
        if (n->kind != Node::Kind::Field)
            return;
        // A field that names no data link belongs to the band's own link; when neither is set, the
        // field is not gathered.
        const QString link = n->dataset.isEmpty() ? ownLink : n->dataset;
        if (!link.isEmpty())
            out[link].insert(n->name);
    });
}

}  // namespace

QString freeName(const ReportDocument& doc, const QString& prefix)
{
    // Counting starts at 1: with Memo1 and Memo2 taken, Memo3 is returned.
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!designNamesTaken(doc, name))
            return name;
    }
}

QString namePrefix(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text: return QStringLiteral("Memo");
    case ObjectKind::Picture: return QStringLiteral("Picture");
    case ObjectKind::Line: return QStringLiteral("Line");
    case ObjectKind::Rect: return QStringLiteral("Shape");
    case ObjectKind::CheckBox: return QStringLiteral("CheckBox");
    }
    return QStringLiteral("Object");
}

namespace {

struct DesignNamesBand {
    BandKind kind;
    const char* prefix;
    const char* caption;
};
// The order of this table is the order bandKinds returns.
const DesignNamesBand kDesignNamesBands[] = {
    {BandKind::ReportTitle, "ReportTitle", "Rapor Başlığı"},   {BandKind::ReportSummary, "ReportSummary", "Rapor Özeti"},
    {BandKind::PageHeader, "PageHeader", "Sayfa Başlığı"},     {BandKind::PageFooter, "PageFooter", "Sayfa Altlığı"},
    {BandKind::Header, "Header", "Sütun Başlığı"},             {BandKind::Footer, "Footer", "Veri Altlığı"},
    {BandKind::GroupHeader, "GroupHeader", "Grup Başlığı"},    {BandKind::GroupFooter, "GroupFooter", "Grup Altlığı"},
    {BandKind::MasterData, "MasterData", "Ana Veri"},          {BandKind::DetailData, "DetailData", "Detay Veri"},
    {BandKind::Child, "Child", "Alt Bant"},
};

const DesignNamesBand& designNamesBand(BandKind kind)
{
    for (const DesignNamesBand& b : kDesignNamesBands)
        if (b.kind == kind)
            return b;
    // Index 8 is the MasterData entry, which is the fallback for a kind not in the table.
    return kDesignNamesBands[8];
}

}  // namespace

QString bandKindCaption(BandKind kind)
{
    return QString::fromUtf8(designNamesBand(kind).caption);
}

QString bandNamePrefix(BandKind kind)
{
    return QString::fromLatin1(designNamesBand(kind).prefix);
}

QVector<BandKind> bandKinds()
{
    QVector<BandKind> kinds;
    for (const DesignNamesBand& b : kDesignNamesBands)
        kinds << b.kind;
    return kinds;
}

print::PageStyle styleOf(const ReportDocument& doc, const ReportObject& object)
{
    const print::PageStyle* named = object.style.isEmpty() ? nullptr : doc.style(object.style);
    // An empty or unknown style name gives the default style.
    return named ? *named : print::PageStyle();
}

QString styleNameFor(ReportDocument& doc, const print::PageStyle& look)
{
    for (const NamedStyle& s : std::as_const(doc.styles))
        if (s.style == look)
            return s.name;
    // A new style takes the first free Stil name, checked against objects and bands as well.
    const QString name = freeName(doc, QStringLiteral("Stil"));
    doc.styles.append({name, look});
    return name;
}

QMap<QString, QStringList> fieldsUsed(const ReportDocument& doc)
{
    QMap<QString, QSet<QString>> found;
    for (const ReportPageDef& page : doc.pages) {
        for (const Band& band : page.bands) {
            designNamesCollect(compileExpression(band.condition, nullptr), band.dataset, found);
            for (const ReportObject& o : band.objects) {
                // A check box's text is one whole expression. Other objects' texts are templates,
                // and their bracketed parts are compiled one by one.
                if (o.kind == ObjectKind::CheckBox)
                    designNamesCollect(compileExpression(o.text, nullptr), band.dataset, found);
                else
                    for (const TemplatePart& part : compileTemplate(o.text).parts)
                        designNamesCollect(part.expr, band.dataset, found);
                for (const Highlight& h : o.highlights)
                    designNamesCollect(compileExpression(h.condition, nullptr), band.dataset, found);
            }
        }
    }
    QMap<QString, QStringList> out;
    // The sets drop repeats, and each link's fields are sorted without regard to case.
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        QStringList fields(it.value().cbegin(), it.value().cend());
        fields.sort(Qt::CaseInsensitive);
        out.insert(it.key(), fields);
    }
    return out;
}

}  // namespace reporting::designer
