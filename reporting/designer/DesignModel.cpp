/*
 * Holds the designed document, its undo and redo stacks, and the selection. Every change goes
 * through edit, which stores a full copy of the document as it was before the change. Undo and
 * redo move such copies between the two stacks. After each change or restore, dropMissingSelection
 * prunes the selected names and the current band. Object commands read the selected rectangles,
 * compute new ones with the geometry functions, and write them back through setRects or edit. Band
 * commands work on the first page, where new bands are placed by their print rank.
 */
#include "reporting/designer/DesignModel.h"

#include "reporting/designer/DesignClipboard.h"
#include "reporting/designer/DesignNames.h"

namespace reporting::designer {

namespace {

// Where a band kind goes among the bands: the order the paginator prints them in.
int designModelRank(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle: return 0;
    case BandKind::PageHeader: return 1;
    case BandKind::Header: return 2;
    case BandKind::GroupHeader: return 3;
    case BandKind::MasterData: return 4;
    case BandKind::DetailData: return 5;
    case BandKind::Child: return 6;
    case BandKind::GroupFooter: return 7;
    case BandKind::Footer: return 8;
    case BandKind::ReportSummary: return 9;
    case BandKind::PageFooter: return 10;
    }
    // Kinds outside the switch rank with the master data.
    return 4;
}

bool designModelIsData(BandKind kind)
{
    return kind == BandKind::MasterData || kind == BandKind::DetailData;
}

// The page and place of the named band; -1 when there is none.
std::pair<int, int> designModelBandAt(const ReportDocument& doc, const QString& name)
{
    for (int p = 0; p < doc.pages.size(); ++p)
        for (int b = 0; b < doc.pages[p].bands.size(); ++b)
            if (doc.pages[p].bands[b].name.compare(name, Qt::CaseInsensitive) == 0)
                return {p, b};
    return {-1, -1};
}

}  // namespace

DesignModel::DesignModel(ReportDocument doc, QObject* parent) : QObject(parent)
{
    replaceDocument(std::move(doc));
}

void DesignModel::replaceDocument(ReportDocument doc)
{
    // page() reads pages.at(0), so the model is never left holding a document without a page.
    if (doc.pages.isEmpty()) {
        ReportPageDef page;
        page.name = QStringLiteral("Page1");
        doc.pages << page;
    }
    m_doc = std::move(doc);
    m_undo.clear();
    m_redo.clear();
    m_savedAt = 0;
    m_selection.clear();
    // The first band of the first page becomes current; the name is empty when that page has no
    // bands.
    m_currentBand = page().bands.isEmpty() ? QString() : page().bands.first().name;
    emit documentChanged();
    emit selectionChanged();
}

void DesignModel::edit(const QString& label, const std::function<void(ReportDocument&)>& change, const QString& mergeKey)
{
    ReportDocument before = m_doc;
    change(m_doc);
    // A change that leaves the document as it was (a box set to the value it had) is no step.
    if (writeReportXml(before) == writeReportXml(m_doc))
        return;
    // A merge keeps the older step's before-document, so the whole run undoes at once. It needs an
    // empty redo stack and must not start from the saved depth: merging there would change the
    // document without changing the undo depth, and isModified would read false.
    const bool merge = !mergeKey.isEmpty() && !m_undo.isEmpty() && m_undo.last().mergeKey == mergeKey && m_redo.isEmpty()
                    && m_savedAt != m_undo.size();
    // Example: saved at depth 3, undone to depth 1, then edited. The redo steps holding the saved
    // document are cleared below, so the depth can never match again until the next save.
    if (m_savedAt > m_undo.size())
        m_savedAt = -1;  // the saved document was undone and is now out of reach
    if (!merge)
        m_undo.append({label, mergeKey, std::move(before)});
    m_redo.clear();
    // The selection is pruned before listeners are told of the change.
    dropMissingSelection();
    emit documentChanged();
}

QString DesignModel::undoLabel() const
{
    return m_undo.isEmpty() ? QString() : m_undo.last().label;
}

QString DesignModel::redoLabel() const
{
    return m_redo.isEmpty() ? QString() : m_redo.last().label;
}

void DesignModel::restore(QVector<Step>& from, QVector<Step>& to)
{
    if (from.isEmpty())
        return;
    Step step = from.takeLast();
    // The current document goes onto the other stack with no merge key, so a later nudge never
    // merges into a step made by undo or redo.
    to.append({step.label, {}, m_doc});
    m_doc = std::move(step.before);
    dropMissingSelection();
    emit documentChanged();
}

void DesignModel::undo()
{
    restore(m_undo, m_redo);
}

void DesignModel::redo()
{
    restore(m_redo, m_undo);
}

void DesignModel::markSaved()
{
    m_savedAt = m_undo.size();
    // A nudge after saving starts a step of its own, so undo can come back to the saved state.
    if (!m_undo.isEmpty())
        m_undo.last().mergeKey.clear();
}

void DesignModel::dropMissingSelection()
{
    QStringList kept;
    for (const QString& name : std::as_const(m_selection))
        if (m_doc.findObject(name))
            kept << name;
    // A current band that no longer exists falls back to the first band of the first page.
    const bool bandGone = !m_currentBand.isEmpty() && !m_doc.findBand(m_currentBand);
    if (bandGone)
        m_currentBand = page().bands.isEmpty() ? QString() : page().bands.first().name;
    if (kept != m_selection || bandGone) {
        m_selection = kept;
        emit selectionChanged();
    }
}

void DesignModel::setSelection(const QStringList& names)
{
    QStringList kept;
    for (const QString& name : names)
        if (m_doc.findObject(name) && !kept.contains(name))
            kept << name;
    if (!kept.isEmpty())
        m_currentBand = bandOf(kept.first());
    if (kept == m_selection)
        return;
    m_selection = kept;
    emit selectionChanged();
}

void DesignModel::setCurrentBand(const QString& name)
{
    if (name == m_currentBand || !m_doc.findBand(name))
        return;
    m_currentBand = name;
    emit selectionChanged();
}

QString DesignModel::bandOf(const QString& objectName) const
{
    for (const ReportPageDef& p : m_doc.pages)
        for (const Band& b : p.bands)
            for (const ReportObject& o : b.objects)
                if (o.name.compare(objectName, Qt::CaseInsensitive) == 0)
                    return b.name;
    return {};
}

QString DesignModel::addObject(ObjectKind kind, const QString& band, const QRectF& rect, const QString& text)
{
    // An unknown band gives an empty name and no step.
    if (!m_doc.findBand(band))
        return {};
    ReportObject o;
    o.kind = kind;
    o.name = freeName(m_doc, namePrefix(kind));
    // The top left corner is snapped first, then the right and bottom edges, both to the current
    // grid step.
    o.rect = snappedSize(snappedPosition(rect, m_gridStep), m_gridStep);
    o.text = text;
    // Rectangle objects start with every frame line set.
    if (kind == ObjectKind::Rect)
        o.frameLines = print::FrameAll;
    edit(QStringLiteral("Nesne ekle"), [&](ReportDocument& doc) { doc.findBand(band)->objects.append(o); });
    // Selected after the edit, since setSelection keeps only names found in the document.
    setSelection({o.name});
    return o.name;
}

void DesignModel::setRects(const QHash<QString, QRectF>& rects, const QString& label)
{
    bool differs = false;
    // Names not in the document are skipped here and in the edit.
    for (auto it = rects.cbegin(); it != rects.cend(); ++it)
        if (const ReportObject* o = m_doc.findObject(it.key()))
            differs = differs || o->rect != it.value();
    if (!differs)
        return;  // a click without a move is no step
    edit(label, [&](ReportDocument& doc) {
        for (auto it = rects.cbegin(); it != rects.cend(); ++it)
            if (ReportObject* o = doc.findObject(it.key()))
                o->rect = it.value();
    });
}

QVector<QRectF> DesignModel::selectedRects() const
{
    QVector<QRectF> rects;
    for (const QString& name : m_selection)
        rects << m_doc.findObject(name)->rect;
    return rects;
}

void DesignModel::setSelectedRects(const QVector<QRectF>& rects, const QString& label)
{
    QHash<QString, QRectF> byName;
    // The rects are paired with the selection by position, in the order selectedRects returns
    // them.
    for (int i = 0; i < m_selection.size(); ++i)
        byName.insert(m_selection[i], rects[i]);
    setRects(byName, label);
}

void DesignModel::nudgeSelection(QPointF move, QSizeF grow)
{
    if (m_selection.isEmpty())
        return;
    QVector<QRectF> rects = selectedRects();
    for (QRectF& r : rects) {
        r.translate(move);
        // The top left corner is kept at 0 or more and each side at 1 or more, so a nudge never
        // gives a negative position or a side below 1.
        r.moveTopLeft(QPointF(std::max(0.0, r.left()), std::max(0.0, r.top())));
        r.setSize(QSizeF(std::max(1.0, r.width() + grow.width()), std::max(1.0, r.height() + grow.height())));
    }
    QHash<QString, QRectF> byName;
    for (int i = 0; i < m_selection.size(); ++i)
        byName.insert(m_selection[i], rects[i]);
    // Moves and resizes have different merge keys, so switching between them starts a new step.
    // Example: three presses moving by (1, 0) merge into one undo step of 3 units.
    const bool moving = grow.isNull();
    edit(moving ? QStringLiteral("Taşı") : QStringLiteral("Boyutlandır"), [&](ReportDocument& doc) {
        for (auto it = byName.cbegin(); it != byName.cend(); ++it)
            doc.findObject(it.key())->rect = it.value();
    }, moving ? QStringLiteral("nudge-move") : QStringLiteral("nudge-size"));
}

void DesignModel::alignSelection(AlignEdge edge)
{
    if (m_selection.size() < 2)
        return;
    // The first selected object is the reference, so it stays where it is. Fewer than two objects
    // give nothing to line up.
    setSelectedRects(aligned(selectedRects(), m_doc.findObject(m_selection.first())->rect, edge), QStringLiteral("Hizala"));
}

void DesignModel::sizeSelection(SizeMatch match)
{
    if (m_selection.size() < 2)
        return;
    setSelectedRects(sized(selectedRects(), m_doc.findObject(m_selection.first())->rect, match), QStringLiteral("Aynı boyut"));
}

void DesignModel::editSelection(const QString& label, const std::function<void(ReportObject&)>& change)
{
    if (m_selection.isEmpty())
        return;
    const QStringList names = m_selection;
    edit(label, [&](ReportDocument& doc) {
        for (const QString& name : names)
            change(*doc.findObject(name));
    });
}

void DesignModel::editSelectionLook(const QString& label, const std::function<void(print::PageStyle&)>& change)
{
    if (m_selection.isEmpty())
        return;
    const QStringList names = m_selection;
    edit(label, [&](ReportDocument& doc) {
        for (const QString& name : names) {
            // styleNameFor may append a style to doc inside this step, so a new style is undone
            // together with the change.
            print::PageStyle look = styleOf(doc, *doc.findObject(name));
            change(look);
            const QString style = styleNameFor(doc, look);
            doc.findObject(name)->style = style;
        }
    });
}

void DesignModel::deleteSelection()
{
    if (m_selection.isEmpty())
        return;
    const QStringList names = m_selection;
    edit(QStringLiteral("Sil"), [&](ReportDocument& doc) {
        for (ReportPageDef& p : doc.pages)
            for (Band& b : p.bands)
                b.objects.removeIf([&](const ReportObject& o) { return names.contains(o.name, Qt::CaseInsensitive); });
    });
}

QByteArray DesignModel::copySelection() const
{
    QVector<ReportObject> objects;
    for (const QString& name : m_selection)
        objects << *m_doc.findObject(name);
    return objects.isEmpty() ? QByteArray() : writeCopiedObjects(m_doc, objects);
}

bool DesignModel::paste(const QByteArray& copied, const QString& band)
{
    const std::optional<CopiedObjects> objects = readCopiedObjects(copied);
    // Unreadable bytes, no objects or an unknown band give false, and no step is made.
    if (!objects || objects->objects.isEmpty() || !m_doc.findBand(band))
        return false;
    QStringList names;
    edit(QStringLiteral("Yapıştır"), [&](ReportDocument& doc) {
        // The names pasteObjects hands out are captured inside the change and selected after it.
        names = pasteObjects(doc, *doc.findBand(band), *objects, m_gridStep);
    });
    setSelection(names);
    return true;
}

QString DesignModel::addBand(BandKind kind)
{
    Band band;
    band.kind = kind;
    band.name = freeName(m_doc, bandNamePrefix(kind));
    // Data bands are tied to the document's first data link when it has one.
    if (designModelIsData(kind) && !m_doc.links.isEmpty())
        band.dataset = m_doc.links.first().name;
    const QVector<Band>& bands = page().bands;
    int at = 0;
    // The band goes after the last band whose rank is not above its own. Example: with PageHeader,
    // MasterData and PageFooter (ranks 1, 4, 10), a GroupFooter (rank 7) gets at = 2, just before
    // the page footer.
    for (int i = 0; i < bands.size(); ++i)
        if (designModelRank(bands[i].kind) <= designModelRank(kind))
            at = i + 1;
    // New bands are always inserted on the first page.
    edit(QStringLiteral("Bant ekle"), [&](ReportDocument& doc) { doc.pages[0].bands.insert(at, band); });
    setCurrentBand(band.name);
    return band.name;
}

void DesignModel::removeBand(const QString& name)
{
    // Band names match without regard to case across all pages; p is -1 when none does.
    const auto [p, b] = designModelBandAt(m_doc, name);
    if (p < 0)
        return;
    edit(QStringLiteral("Bant sil"), [&](ReportDocument& doc) { doc.pages[p].bands.removeAt(b); });
}

void DesignModel::moveBand(const QString& name, int by)
{
    const auto [p, b] = designModelBandAt(m_doc, name);
    const int to = b + by;
    // Example: a band at place 2 with by = -1 goes to place 1. A move past either end, or by 0,
    // makes no step.
    if (p < 0 || to < 0 || to >= m_doc.pages[p].bands.size() || by == 0)
        return;
    edit(QStringLiteral("Bant taşı"), [&](ReportDocument& doc) { doc.pages[p].bands.move(b, to); });
}

void DesignModel::editBand(const QString& name, const QString& label, const std::function<void(Band&)>& change)
{
    if (!m_doc.findBand(name))
        return;
    edit(label, [&](ReportDocument& doc) { change(*doc.findBand(name)); });
}

void DesignModel::setPageLayout(const QSizeF& size, const QMarginsF& margins)
{
    // Only the first page's size and margins are compared and set.
    if (page().size == size && page().margins == margins)
        return;
    edit(QStringLiteral("Sayfa ayarları"), [&](ReportDocument& doc) {
        doc.pages[0].size = size;
        doc.pages[0].margins = margins;
    });
}

}  // namespace reporting::designer
