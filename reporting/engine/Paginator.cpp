/*
 * Turns a report design and its data links into pages, one band instance at a time. plan()
 * compiles every visible band and object once and pairs group footers with headers. groupPass()
 * then marks, for each master row, the group levels that start there. countPage() lays out pages
 * without output to find where each page starts, and page() lays out a page again from its stored
 * start, this time with items, keeping a few recent pages. The same object is the expression
 * context: enter() sets the row, detail row and line number that field, name and aggregate lookups
 * read, and aggregates restore that state after scanning their rows.
 */
#include "reporting/engine/Paginator.h"

#include "data/dataset/DisplayFormat.h"
#include "data/dataset/Field.h"
#include "forms/print/PageRenderer.h"
#include "platform/Environment.h"

#include <QElapsedTimer>
#include <QSet>
#include <algorithm>

namespace reporting {

namespace {

// page() keeps at most this many laid-out pages and drops the one inserted first when the limit is
// passed.
constexpr int kCachedPages = 8;
// Caps how many bands addWithChildren follows through child links, so a chain that loops back on
// itself still ends.
constexpr int kMaxChildChain = 16;
// Tolerance in the fit test of layoutPage: a band that overshoots the bottom by no more than this
// still goes on the page.
constexpr double kEpsilon = 0.01;

// A report object with its texts and conditions compiled and its styles resolved to resource
// indexes; highlightConditions and highlightStyles are parallel, and the first condition that
// holds picks the style.
struct ObjectPlan {
    const ReportObject* object = nullptr;
    CompiledTemplate text;
    NodePtr check;  // check boxes
    QVector<NodePtr> highlightConditions;
    QVector<int> highlightStyles;
    int style = 0;
    int image = -1;
};

// A visible band as laid out: its planned objects, the group level it opens or closes, the index
// of its child band, its data link, and for detail bands the matching master and detail field
// indexes.
struct BandPlan {
    const Band* band = nullptr;
    QVector<ObjectPlan> objects;
    int groupLevel = -1;  // group headers and footers
    int child = -1;
    int link = -1;  // data bands: the link they run over
    NodePtr condition;
    QVector<int> masterFields, detailFields;  // detail data
};

// One band to print for one master row; group footers carry the last row of the group they close,
// and child bands copy the instance of the band that names them.
struct Instance {
    int band = -1;
    int row = 0;     // the master row it is printed for
    int detail = -1; // detail bands: the detail row
    int ordinal = 0; // detail bands: the line number within the master row
};

// Where layout stands: the master row, and k, the index into the list rowList builds for that row.
struct Position {
    int row = 0;
    int k = 0;
};

// Cache key of an aggregate result: the aggregate's index in aggregateNodes and the inclusive
// master-row range it covered.
struct AggregateKey {
    int id;
    int first;
    int last;
    bool operator==(const AggregateKey&) const = default;
};
size_t qHash(const AggregateKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.id, k.first, k.last);
}

}  // namespace

// The paginator's state and its expression context; every node evaluated while laying out asks
// this object for fields, names, specials and aggregates.
class Paginator::Impl : public EvalContext {
public:
    Impl(ReportDocument doc, QHash<QString, const ReportDataSource*> links, ReportHostValues host);

    // ---- plan
    void plan();
    ObjectPlan planObject(const ReportObject& o);
    int styleIndexOf(const QString& name, int frameLines, const QColor& fill = {});
    int linkOf(const QString& name) const;
    void note(const QString& problem);

    // ---- rows and groups
    int rows() const { return master ? master->rowCount() : 0; }
    bool groupPass(const QElapsedTimer& timer, std::chrono::milliseconds budget);
    // Row 0 starts every level; after that, bit level of groupStarts[row] tells whether that group
    // level begins at the row.
    bool startsGroup(int level, int row) const { return row == 0 || (groupStarts[row] & (1u << level)); }
    std::pair<int, int> groupRange(int level, int row) const;
    void rowList(int row, QVector<Instance>& out);
    void addWithChildren(int band, Instance inst, QVector<Instance>& out);
    QVector<int> detailRowsOf(const BandPlan& plan, int row);

    // ---- layout
    Position layoutPage(int pageIndex, Position start, print::Page* out);
    double heightOf(const Instance& inst);
    double keepHeight(const QVector<Instance>& list, int k);
    void place(const Instance& inst, double y, double height, print::Page* out);
    void placeObject(const ObjectPlan& op, const QRectF& rect, print::Page& out);
    QString textOf(const ObjectPlan& op);
    void enter(const Instance& inst);
    bool countPage();

    // ---- EvalContext
    QVariant field(const Node& node) override;
    QVariant name(const Node& node) override;
    QVariant special(Special which) override;
    QVariant aggregate(const Node& node) override;
    std::optional<QVariant> call(const QString& upperName, const QVariantList& args) override;
    QVariant aggregateOver(const Node& node, int first, int last);
    int detailBandOf(const Node& node);
    int currentRowOf(int link) const;

    ReportDocument doc;
    ReportPageDef pageDef;
    QRectF printable;
    QVector<QPair<QString, const ReportDataSource*>> links;
    ReportHostValues host;
    QHash<QString, QVariant> hostValues;  // lower-case keys
    print::PageResources res;
    QStringList problems;
    QSet<QString> noted;

    QVector<BandPlan> bands;
    int title = -1, summary = -1, pageHeader = -1, pageFooter = -1, header = -1, footer = -1, masterBand = -1;
    QVector<int> groupHeaders, groupFooters, details;
    const ReportDataSource* master = nullptr;
    int masterLink = -1;

    // Grouping pass
    int groupedUpTo = 0;
    QVector<QVariant> lastGroupValue;
    // One bit per group level for each master row, set by groupPass.
    QVector<quint32> groupStarts;
    // For each level, the rows where a group of that level starts, in ascending order, as
    // groupRange's binary search needs.
    QVector<QVector<int>> levelStarts;
    bool grouped = false;

    // Counting
    QVector<Position> pageStarts{Position{}};
    // Set once the last page is found; until then the last entry of pageStarts is the start of a
    // page not yet counted.
    bool counted = false;
    bool stopped = false;
    QHash<int, print::Page> cache;
    QVector<int> cacheOrder;

    // Evaluation state
    int row = 0;
    int detailLink = -1;
    int detailRow = -1;
    int lineNumber = 1;
    int pageIndex = 0;
    int pageFirstRow = -1, pageLastRow = -1;
    double pageBottom = 0;  // where the page footer starts
    const BandPlan* currentBand = nullptr;
    QString currentFormat;
    QStringList pendingKeys;  // forward totals of the page being built
    QVector<const Node*> aggregateNodes;
    QHash<AggregateKey, QVariant> aggregateCache;
    QHash<QString, NodePtr> variableExprs;
    int depth = 0;
    QHash<int, QHash<QString, QVector<int>>> detailIndex;
    // Every page shows the date and time the report was started at, as one printout should.
    QDateTime startedAt = Environment::current().now();
};

// Links are copied into a vector so each one is addressed by index (the slot kept in nodes). Host
// value keys are lower-cased so name() can find them whatever their case. Only the first page
// definition of the document is laid out.
Paginator::Impl::Impl(ReportDocument d, QHash<QString, const ReportDataSource*> l, ReportHostValues h)
    : doc(std::move(d)), host(std::move(h))
{
    for (auto it = l.cbegin(); it != l.cend(); ++it)
        links.append({it.key(), it.value()});
    for (auto it = host.values.cbegin(); it != host.values.cend(); ++it)
        hostValues.insert(it.key().toLower(), it.value());
    pageDef = doc.pages.value(0);
    printable = pageDef.printable();
    plan();
}

// Records each distinct problem once, in the order first met, however many rows repeat it.
void Paginator::Impl::note(const QString& problem)
{
    if (!noted.contains(problem)) {
        noted.insert(problem);
        problems << problem;
    }
}

// Link names are matched first; only if none matches is a data band's name tried, and only bands
// whose link is already resolved can answer.
int Paginator::Impl::linkOf(const QString& name) const
{
    for (int i = 0; i < links.size(); ++i)
        if (links[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    // A band's name stands for its data ("MasterData1").
    for (const BandPlan& b : bands)
        if (b.link >= 0 && b.band->name.compare(name, Qt::CaseInsensitive) == 0)
            return b.link;
    return -1;
}

// Starts from a default style, takes the named style when it exists, then the frame lines (when
// not negative) and the fill (when valid) override it; the result is registered in the page
// resources and its index returned.
int Paginator::Impl::styleIndexOf(const QString& name, int frameLines, const QColor& fill)
{
    print::PageStyle style;
    if (!name.isEmpty()) {
        if (const print::PageStyle* named = doc.style(name))
            style = *named;
        else
            note(QStringLiteral("Stil bulunamadı: %1").arg(name));
    }
    if (frameLines >= 0)
        style.frameLines = frameLines;
    if (fill.isValid())
        style.fill = fill;
    return res.style(style);
}

// Compile errors are noted with the object's name and leave that part empty: a text keeps the
// failed expression as literal text, a check box gets no condition and draws unchecked, a failing
// highlight is skipped.
ObjectPlan Paginator::Impl::planObject(const ReportObject& o)
{
    ObjectPlan op;
    op.object = &o;
    op.style = styleIndexOf(o.style, o.frameLines);
    QString error;
    if (o.kind == ObjectKind::Text) {
        op.text = compileTemplate(o.text);
        if (!op.text.error.isEmpty())
            note(QStringLiteral("%1: %2").arg(o.name, op.text.error));
    } else if (o.kind == ObjectKind::CheckBox) {
        op.check = compileExpression(o.text, &error);
        if (!op.check)
            note(QStringLiteral("%1: %2").arg(o.name, error));
    } else if (o.kind == ObjectKind::Picture && !o.picture.isEmpty()) {
        op.image = res.addImage(QImage::fromData(o.picture));
    }
    for (const Highlight& h : o.highlights) {
        NodePtr c = compileExpression(h.condition, &error);
        if (!c) {
            note(QStringLiteral("%1: %2").arg(o.name, error));
            continue;
        }
        // A highlight without a style of its own keeps the object's style, with its own fill on
        // top.
        const QString styleName = h.style.isEmpty() ? o.style : h.style;
        op.highlightConditions << c;
        op.highlightStyles << styleIndexOf(styleName, o.frameLines, h.fill);
    }
    return op;
}

// Runs once from the constructor: bands are collected first, then data links, then the roles of
// bands, footer pairing and detail link fields, since each step reads the results of the ones
// before it.
void Paginator::Impl::plan()
{
    for (const Band& b : pageDef.bands) {
        if (!b.visible)
            continue;
        BandPlan p;
        p.band = &b;
        for (const ReportObject& o : b.objects)
            if (o.visible)
                p.objects << planObject(o);
        bands << p;
    }
    // Links first: objects of any band may name a data band.
    for (BandPlan& p : bands)
        if (p.band->kind == BandKind::MasterData || p.band->kind == BandKind::DetailData) {
            // A data band without a dataset name runs over the first link; with no links at all it
            // has none and is noted.
            p.link = p.band->dataset.isEmpty() ? (links.isEmpty() ? -1 : 0) : linkOf(p.band->dataset);
            if (p.link < 0)
                note(QStringLiteral("%1: veri bağlantısı yok (%2)").arg(p.band->name, p.band->dataset));
        }
    for (int i = 0; i < bands.size(); ++i) {
        BandPlan& p = bands[i];
        switch (p.band->kind) {
        // For the single-instance bands only the first of each kind counts; later ones of that
        // kind are never placed.
        case BandKind::ReportTitle: title = title < 0 ? i : title; break;
        case BandKind::ReportSummary: summary = summary < 0 ? i : summary; break;
        case BandKind::PageHeader: pageHeader = pageHeader < 0 ? i : pageHeader; break;
        case BandKind::PageFooter: pageFooter = pageFooter < 0 ? i : pageFooter; break;
        case BandKind::Header: header = header < 0 ? i : header; break;
        case BandKind::Footer: footer = footer < 0 ? i : footer; break;
        case BandKind::GroupHeader: {
            QString error;
            p.condition = compileExpression(p.band->condition, &error);
            if (!p.condition)
                note(QStringLiteral("%1: %2").arg(p.band->name, error));
            p.groupLevel = int(groupHeaders.size());
            groupHeaders << i;
            break;
        }
        case BandKind::GroupFooter: groupFooters << i; break;
        case BandKind::MasterData:
            // The first master band with a resolved link defines the rows of the whole report;
            // without one rows() is 0.
            if (masterBand < 0 && p.link >= 0) {
                masterBand = i;
                masterLink = p.link;
                master = links[p.link].second;
            }
            break;
        case BandKind::DetailData: details << i; break;
        case BandKind::Child: break;
        }
        // A child is found by name, case-insensitively; if several bands share the name the last
        // one wins.
        if (!p.band->child.isEmpty())
            for (int j = 0; j < bands.size(); ++j)
                if (bands[j].band->name.compare(p.band->child, Qt::CaseInsensitive) == 0)
                    p.child = j;
    }
    // A footer pairs with the header of the same number ("GroupFooter2" with "GroupHeader2"); the
    // others close the headers from the innermost out, in the order they stand.
    QVector<int> footerOfLevel(groupHeaders.size(), -1);
    QVector<int> unpaired;
    // The trailing digits of a name, empty when it ends in none: "GroupFooter2" gives "2".
    auto numberOf = [](const QString& name) {
        int i = int(name.size());
        while (i > 0 && name[i - 1].isDigit())
            --i;
        return name.mid(i);
    };
    // Each numbered footer takes the first unpaired header level with the same number; footers
    // without a number or without a match wait in order.
    for (int f : groupFooters) {
        int level = -1;
        for (int l = 0; l < groupHeaders.size() && level < 0; ++l)
            if (footerOfLevel[l] < 0 && !numberOf(bands[f].band->name).isEmpty()
                && numberOf(bands[groupHeaders[l]].band->name) == numberOf(bands[f].band->name))
                level = l;
        if (level >= 0)
            footerOfLevel[level] = f;
        else
            unpaired << f;
    }
    // The waiting footers fill unpaired levels from the innermost out: with headers GroupHeader1
    // and GroupHeader2 and two unnumbered footers, the first closes level 1 and the second level
    // 0; any footers left over are not placed.
    for (int l = int(groupHeaders.size()) - 1; l >= 0 && !unpaired.isEmpty(); --l)
        if (footerOfLevel[l] < 0)
            footerOfLevel[l] = unpaired.takeFirst();
    // From here groupFooters is indexed by level, -1 where a level has no footer.
    groupFooters = footerOfLevel;
    for (int l = 0; l < groupFooters.size(); ++l)
        if (groupFooters[l] >= 0)
            bands[groupFooters[l]].groupLevel = l;
    // Master and detail field lists are ';'-separated names taken in pairs; names past the shorter
    // list are ignored, and a pair with a missing field is noted and skipped.
    for (int dIndex : details) {
        BandPlan& p = bands[dIndex];
        const ReportDataSource* source = p.link >= 0 ? links[p.link].second : nullptr;
        const QStringList masterNames = p.band->masterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        const QStringList detailNames = p.band->detailFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < std::min(masterNames.size(), detailNames.size()); ++i) {
            const int m = master ? master->fieldIndex(masterNames[i].trimmed()) : -1;
            const int dField = source ? source->fieldIndex(detailNames[i].trimmed()) : -1;
            if (m < 0 || dField < 0) {
                note(QStringLiteral("%1: bağlantı alanı bulunamadı (%2 = %3)").arg(p.band->name, masterNames[i], detailNames[i]));
                continue;
            }
            p.masterFields << m;
            p.detailFields << dField;
        }
    }
    lastGroupValue.resize(groupHeaders.size());
    levelStarts.resize(groupHeaders.size());
    groupStarts.resize(rows());
    // Without group headers there is nothing to mark, so the grouping pass counts as done.
    grouped = groupHeaders.isEmpty();
}

// ---- groups

bool Paginator::Impl::groupPass(const QElapsedTimer& timer, std::chrono::milliseconds budget)
{
    // Resumable: groupedUpTo and lastGroupValue survive between calls, so a pass cut by the time
    // budget carries on from the next unmarked row.
    const int n = rows();
    while (groupedUpTo < n) {
        const int r = groupedUpTo++;
        row = r;
        // A change at an outer level starts every inner level too, so the innermost group never
        // spans two outer groups; row 0 starts them all.
        bool outerChanged = r == 0;
        for (int l = 0; l < groupHeaders.size(); ++l) {
            const BandPlan& p = bands[groupHeaders[l]];
            const QVariant v = p.condition ? evaluate(*p.condition, *this) : QVariant();
            // A header without a compiled condition evaluates to an invalid value, which never
            // differs from the previous one, so only outer changes start its groups.
            const bool changed = outerChanged || v != lastGroupValue[l];
            lastGroupValue[l] = v;
            if (changed) {
                groupStarts[r] |= 1u << l;
                levelStarts[l] << r;
                outerChanged = true;
            }
        }
        // The clock is read only every 1024 rows; returning false means the pass must be called
        // again.
        if ((r & 1023) == 0 && timer.elapsed() >= budget.count())
            return false;
    }
    grouped = true;
    return true;
}

// The inclusive rows of the group at this level containing r: with starts {0, 5, 9} and 12 rows, r
// = 6 gives 5..8 and r = 10 gives 9..11.
std::pair<int, int> Paginator::Impl::groupRange(int level, int r) const
{
    const QVector<int>& starts = levelStarts[level];
    auto it = std::upper_bound(starts.cbegin(), starts.cend(), r);
    const int first = it == starts.cbegin() ? 0 : *(it - 1);
    const int last = it == starts.cend() ? rows() - 1 : *it - 1;
    return {first, last};
}

QVector<int> Paginator::Impl::detailRowsOf(const BandPlan& plan, int r)
{
    const ReportDataSource* source = plan.link >= 0 ? links[plan.link].second : nullptr;
    if (!source)
        return {};
    // A row's key is the text of each link field followed by U+001F, so the values "1","23" and
    // "12","3" give different keys.
    auto keyOf = [](const ReportDataSource* s, int at, const QVector<int>& fields) {
        QString key;
        for (int f : fields)
            key += s->value(at, f).toString() + QChar(0x1F);
        return key;
    };
    // The band's position in bands, used as the cache key; plan must therefore be an element of
    // bands.
    const int bandIndex = int(&plan - bands.constData());
    // The detail index is built on first use for each band and then reused for every master row.
    if (!detailIndex.contains(bandIndex)) {
        QHash<QString, QVector<int>>& index = detailIndex[bandIndex];
        for (int i = 0; i < source->rowCount(); ++i)
            index[keyOf(source, i, plan.detailFields)] << i;
    }
    // A detail band without usable link fields prints no rows.
    if (plan.masterFields.isEmpty())
        return {};
    return detailIndex[bandIndex].value(keyOf(master, r, plan.masterFields));
}

// Appends the band and then each child in turn, all with the same rows, stopping at a band without
// a child or after kMaxChildChain bands.
void Paginator::Impl::addWithChildren(int band, Instance inst, QVector<Instance>& out)
{
    for (int chain = 0; band >= 0 && chain < kMaxChildChain; ++chain) {
        inst.band = band;
        out << inst;
        band = bands[band].child;
    }
}

// Builds in print order every band instance that belongs to master row r; layout walks this list
// with Position::k.
void Paginator::Impl::rowList(int r, QVector<Instance>& out)
{
    out.clear();
    const int n = rows();
    auto add = [&](int band, int at) {
        if (band >= 0)
            addWithChildren(band, Instance{band, at}, out);
    };
    // Title and column header open the report; the header is left out when there are no rows.
    if (r == 0) {
        add(title, 0);
        if (n > 0)
            add(header, 0);
    }
    // With no data rows the report is only its title and summary.
    if (n == 0) {
        add(summary, 0);
        return;
    }
    const int levels = int(groupHeaders.size());
    // Groups closing before r print their footers innermost first, for the previous row, so their
    // aggregates cover the closed group.
    if (r > 0)
        for (int l = levels - 1; l >= 0; --l)
            if (startsGroup(l, r))
                add(groupFooters[l], r - 1);
    // Groups opening at r print their headers outermost first.
    for (int l = 0; l < levels; ++l)
        if (startsGroup(l, r))
            add(groupHeaders[l], r);
    add(masterBand, r);
    // Each detail band prints once per matching detail row, with its ordinal for [Line#].
    for (int dIndex : details) {
        const QVector<int> detailRows = detailRowsOf(bands[dIndex], r);
        for (int i = 0; i < detailRows.size(); ++i)
            addWithChildren(dIndex, Instance{dIndex, r, detailRows[i], i}, out);
    }
    // After the last row every open group closes, innermost first, then the column footer and the
    // summary.
    if (r == n - 1) {
        for (int l = levels - 1; l >= 0; --l)
            add(groupFooters[l], r);
        add(footer, r);
        add(summary, r);
    }
}

// ---- layout

void Paginator::Impl::enter(const Instance& inst)
{
    // Sets the evaluation state every expression of this instance reads; heightOf and place call
    // it before evaluating anything.
    const BandPlan& p = bands[inst.band];
    currentBand = &p;
    row = inst.row;
    detailLink = inst.detail >= 0 ? p.link : -1;
    detailRow = inst.detail;
    if (inst.detail >= 0)
        lineNumber = inst.ordinal + 1;
    else if (!groupHeaders.isEmpty() && rows() > 0)
        lineNumber = inst.row - groupRange(int(groupHeaders.size()) - 1, inst.row).first + 1;
    else
        lineNumber = inst.row + 1;
}

// A band's height is its design height unless it stretches; then each stretching text object is
// measured with its current text.
double Paginator::Impl::heightOf(const Instance& inst)
{
    const BandPlan& p = bands[inst.band];
    double h = p.band->height;
    if (!p.band->stretch)
        return h;
    // Measuring evaluates the band's texts, so the evaluation state is moved to this instance as a
    // side effect.
    enter(inst);
    for (const ObjectPlan& op : p.objects) {
        const ReportObject& o = *op.object;
        if (o.kind != ObjectKind::Text || !o.stretch)
            continue;
        const QString text = textOf(op);
        const QFontMetricsF metrics = print::unitMetrics(res.styleAt(op.style));
        const int flags = o.align | (o.wordWrap ? Qt::TextWordWrap : 0);
        // Text is measured 10 units narrower than the object, with a practically unbounded height;
        // 4 units are added below it.
        const double textHeight = metrics.boundingRect(QRectF(0, 0, std::max(1.0, o.rect.width() - 10), 1e7), flags, text).height();
        h = std::max(h, o.rect.top() + textHeight + 4);
    }
    return h;
}

// A group header keeps with the headers after it and the first row of its group.
double Paginator::Impl::keepHeight(const QVector<Instance>& list, int k)
{
    double need = 0;
    for (int i = k; i < list.size(); ++i) {
        const BandKind kind = bands[list[i].band].band->kind;
        need += heightOf(list[i]);
        // The sum runs through the group headers and child bands from k and includes the first
        // other band, the group's first row: heights 20, 10 and 15 need 45.
        if (kind != BandKind::GroupHeader && kind != BandKind::Child)
            break;
    }
    return need;
}

// Literal parts are copied as they are; each expression part is evaluated and formatted with the
// object's format.
QString Paginator::Impl::textOf(const ObjectPlan& op)
{
    QString out;
    // Kept in a member so a page-header aggregate can put the format into its deferred key.
    currentFormat = op.object->format;
    for (const TemplatePart& part : op.text.parts) {
        if (!part.expr) {
            out += part.literal;
            continue;
        }
        // Evaluated before the node is inspected: the slots that tell a field apart are filled
        // during the first evaluation.
        const QVariant v = evaluate(*part.expr, *this);
        const Node& n = *part.expr;
        // A field shown without a format of the object's own takes the dataset's display format.
        const bool field = (n.kind == Node::Kind::Field || (n.kind == Node::Kind::Name && n.slot == 2)) && n.slot2 >= 0;
        if (field && currentFormat.isEmpty()) {
            // A Name node with slot 2 was resolved by name() as a master field, so its link is the
            // master link.
            const ReportDataSource* s = links[n.kind == Node::Kind::Field ? n.slot : masterLink].second;
            const db::FieldKind kind = s->fieldKind(n.slot2);
            const QString format = s->displayFormat(n.slot2);
            if (db::isNumericKind(kind) && db::isNumberDisplayFormat(format))
                out += db::isNullVariant(v) ? QString() : db::formatFloat(v.toDouble(), format);
            else if (kind != db::FieldKind::Unknown && !db::isNullVariant(v))
                out += db::valueText(db::convertToKind(v, kind), kind, format);
            else
                out += formatValue(v, format);
        } else {
            out += formatValue(v, currentFormat);
        }
    }
    return out;
}

// Adds the items of one object to the page at rect, in the style of the first highlight whose
// condition holds.
void Paginator::Impl::placeObject(const ObjectPlan& op, const QRectF& rect, print::Page& out)
{
    const ReportObject& o = *op.object;
    int style = op.style;
    for (int i = 0; i < op.highlightConditions.size(); ++i)
        if (truthOf(evaluate(*op.highlightConditions[i], *this))) {
            style = op.highlightStyles[i];
            break;
        }
    print::PageItem item;
    item.rect = rect;
    item.style = style;
    switch (o.kind) {
    case ObjectKind::Text: {
        item.text = textOf(op);
        item.flags = o.align | (o.wordWrap ? Qt::TextWordWrap : 0);
        // Text holding U+0001 is flagged deferred on the page item.
        item.deferred = item.text.contains(QChar(0x0001));
        break;
    }
    // A check box is always drawn as a fully framed rectangle; the check mark is added only when
    // its condition holds.
    case ObjectKind::CheckBox: {
        print::PageStyle box = res.styleAt(style);
        box.frameLines = print::FrameAll;
        item.kind = print::ItemKind::Rect;
        item.style = res.style(box);
        out.items << item;
        if (!op.check || !truthOf(evaluate(*op.check, *this)))
            return;
        item.kind = print::ItemKind::Text;
        item.style = style;
        item.text = QStringLiteral("\u2713");
        item.flags = Qt::AlignCenter;
        break;
    }
    case ObjectKind::Line: item.kind = print::ItemKind::Line; break;
    case ObjectKind::Rect: item.kind = print::ItemKind::Rect; break;
    case ObjectKind::Picture:
        if (op.image < 0)
            return;
        item.kind = print::ItemKind::Image;
        item.image = op.image;
        break;
    }
    out.items << item;
}

// Records the page's first and last master rows, then, only when producing output, enters the
// instance and adds its items at y.
void Paginator::Impl::place(const Instance& inst, double y, double height, print::Page* out)
{
    const BandPlan& p = bands[inst.band];
    // Done before the output test, so counting passes track the page's rows too.
    if (p.band->kind == BandKind::MasterData) {
        if (pageFirstRow < 0)
            pageFirstRow = inst.row;
        pageLastRow = inst.row;
    }
    if (!out)
        return;
    enter(inst);
    // Alternating row colours follow [Line#], even lines taking evenColor; the fill spans the
    // printable width and stops at the page footer.
    const QColor rowColor = lineNumber % 2 == 0 ? p.band->evenColor : p.band->oddColor;
    if (rowColor.isValid()) {
        print::PageStyle fill;
        fill.fill = rowColor;
        out->items << print::PageItem{print::ItemKind::Rect, QRectF(printable.left(), y, printable.width(), std::min(height, pageBottom - y)),
                                      res.style(fill)};
    }
    // A band taller than the room left on an empty page is cut at the page footer.
    const QRectF area(printable.left(), y, printable.width(), p.band->kind == BandKind::PageFooter ? height : std::min(height, pageBottom - y));
    for (const ObjectPlan& op : p.objects) {
        QRectF r = op.object->rect.translated(printable.left(), y);
        // Stretching objects of a stretching band reach down to the band's measured bottom.
        if (op.object->stretch && p.band->stretch)
            r.setBottom(y + height);
        if (r.bottom() > area.bottom())
            r.setBottom(std::max(r.top(), area.bottom()));
        // Objects are cut at the bottom of the area, and those starting below it are left out.
        if (r.top() <= area.bottom())
            placeObject(op, r, *out);
    }
}

// Lays out one page from start and returns where the next page begins; out is null while counting,
// and the same start always gives the same page.
Position Paginator::Impl::layoutPage(int index, Position start, print::Page* out)
{
    pageIndex = index;
    pageFirstRow = pageLastRow = -1;
    pendingKeys.clear();
    const int n = rows();
    double y = printable.top();
    // The page footer is measured first, for a row clamped into range (row 0 when there is no
    // data), because it fixes the bottom the body may use.
    const double footerHeight = pageFooter >= 0 ? heightOf(Instance{pageFooter, std::min(start.row, std::max(0, n - 1))}) : 0;
    const double bottom = printable.bottom() - footerHeight;
    pageBottom = bottom;
    // Places without a fit test; used for the title, the page header and repeated headers.
    auto placeAt = [&](const Instance& inst) {
        const double h = heightOf(inst);
        place(inst, y, h, out);
        y += h;
    };
    QVector<Instance> list;
    rowList(start.row, list);
    Position pos = start;
    // The report title opens the report: on the first page it stands above the page header, as
    // report designers expect by default.
    if (index == 0 && start.row == 0 && start.k == 0)
        for (int b = title; b >= 0 && pos.k < list.size() && list[pos.k].band == b; b = bands[b].child)
            placeAt(list[pos.k++]);
    // The page header is never tested for room.
    if (pageHeader >= 0)
        placeAt(Instance{pageHeader, std::min(start.row, std::max(0, n - 1))});
    // Continuing a group on a new page: the column header and the headers asked to repeat.
    const bool midRows = index > 0 && n > 0 && start.k < list.size()
                      && bands[list[start.k].band].band->kind != BandKind::GroupHeader
                      && bands[list[start.k].band].band->kind != BandKind::ReportSummary;
    if (midRows) {
        if (header >= 0 && bands[header].band->printOnEveryPage)
            placeAt(Instance{header, start.row});
        for (int l = 0; l < groupHeaders.size(); ++l)
            if (bands[groupHeaders[l]].band->printOnEveryPage)
                placeAt(Instance{groupHeaders[l], start.row});
    }
    // Only title bands placed above count as content here; the page header and repeated headings
    // do not.
    bool placedContent = pos.k > start.k;
    bool placedRows = false;  // a new page for a group is not taken while only headings stand above
    while (true) {
        if (pos.k >= list.size()) {
            if (pos.row + 1 >= n)
                break;
            pos = Position{pos.row + 1, 0};
            rowList(pos.row, list);
            continue;
        }
        const Instance& inst = list[pos.k];
        const Band& band = *bands[inst.band].band;
        // A band asking for a new page breaks only after real rows; a title or column header above
        // does not force a blank page.
        if (band.startNewPage && placedRows)
            break;
        const double h = heightOf(inst);
        const double need = band.kind == BandKind::GroupHeader ? keepHeight(list, pos.k) : h;
        // Nothing fits test until something has been placed, so a band taller than the page still
        // goes on its own page (cut by place) and layout always moves forward.
        if (placedContent && y + need > bottom + kEpsilon)
            break;
        place(inst, y, h, out);
        y += h;
        placedContent = true;
        placedRows = placedRows || (band.kind != BandKind::ReportTitle && band.kind != BandKind::Header);
        ++pos.k;
    }
    // The footer goes at the reserved bottom, for the last row reached, clamped into range.
    if (pageFooter >= 0)
        place(Instance{pageFooter, std::max(0, std::min(pos.row, n - 1))}, bottom, footerHeight, out);
    if (out) {
        out->size = pageDef.size;
        for (const QString& key : pendingKeys) {
            // Keys are "page:id:format"; the format is taken to the end, so a format containing
            // colons stays whole, and a page without master rows gets an empty text.
            const int id = key.section(QLatin1Char(':'), 1, 1).toInt();
            const QString format = key.section(QLatin1Char(':'), 2);
            out->values.insert(key, pageFirstRow < 0 ? QString()
                                                     : formatValue(aggregateOver(*aggregateNodes[id], pageFirstRow, pageLastRow), format));
        }
    }
    return pos;
}

// Counts the last uncounted page; returns true once it is the final one, otherwise appends the
// start of the next.
bool Paginator::Impl::countPage()
{
    const int index = int(pageStarts.size()) - 1;
    const Position next = layoutPage(index, pageStarts[index], nullptr);
    QVector<Instance> list;
    rowList(next.row, list);
    // The end is reached when the returned position lies on the last row (row 0 without data) with
    // its whole list placed.
    const bool end = next.row >= std::max(0, rows() - 1) && next.k >= list.size();
    if (end) {
        counted = true;
        return true;
    }
    pageStarts << next;
    return false;
}

// ---- evaluation

int Paginator::Impl::currentRowOf(int link) const
{
    // Only the master link and the current detail link move with layout.
    if (link == masterLink)
        return row;
    if (link == detailLink)
        return detailRow;
    return 0;  // a link without a band of its own shows its first row (a branch, a balance)
}

QVariant Paginator::Impl::field(const Node& node)
{
    // Resolved on first evaluation: a field without a dataset reads the current band's link, or
    // the master link when the band has none.
    if (node.slot < 0) {
        node.slot = node.dataset.isEmpty() ? (currentBand && currentBand->link >= 0 ? currentBand->link : masterLink)
                                           : linkOf(node.dataset);
        node.slot2 = node.slot < 0 ? -1 : links[node.slot].second->fieldIndex(node.name);
        if (node.slot2 < 0) {
            note(QStringLiteral("Alan bulunamadı: %1.\"%2\"").arg(node.dataset, node.name));
            // An unknown field is noted once and slot is clamped to a valid link so later
            // evaluations return NULL without resolving again.
            node.slot = std::max(node.slot, 0);
        }
    }
    if (node.slot2 < 0 || node.slot >= links.size())
        return {};
    const ReportDataSource* s = links[node.slot].second;
    const int at = currentRowOf(node.slot);
    // A row outside the link's rows, such as a detail row of -1, gives NULL.
    return at >= 0 && at < s->rowCount() ? s->value(at, node.slot2) : QVariant();
}

QVariant Paginator::Impl::name(const Node& node)
{
    // Values stored in node.slot; textOf relies on Field being 2.
    enum { Variable = 1, Field = 2, RecordCount = 3, HostValue = 4, HostFunction = 5, Unknown = 6 };
    if (node.slot < 0) {
        const QString lower = node.name.toLower();
        // The order of lookup decides ties: a variable hides a host value, which hides a master
        // field, then record counts and argument-free host functions.
        if (doc.variable(node.name))
            node.slot = Variable;
        else if (hostValues.contains(lower))
            node.slot = HostValue;
        else if (master && (node.slot2 = master->fieldIndex(node.name)) >= 0)
            node.slot = Field;
        else if (lower.endsWith(QLatin1String(".dataset.recordcount")) || lower.endsWith(QLatin1String(".recordcount")))
            node.slot = RecordCount;
        else if (call(node.name.toUpper(), {}))
            node.slot = HostFunction;  // a function of the program named without parentheses
        else {
            node.slot = Unknown;
            note(QStringLiteral("Tanınmayan ad: %1").arg(node.name));
        }
    }
    switch (node.slot) {
    case Variable: {
        // A variable's text is compiled once per lower-case name and reused everywhere it is
        // named.
        NodePtr& expr = variableExprs[node.name.toLower()];
        const QString text = doc.variable(node.name).value_or(QString());
        if (!expr)
            expr = compileExpression(text, nullptr);
        // A variable whose text is not an expression shows as text, and so does one nested past 16
        // levels, which ends variables that name each other.
        if (!expr || depth > 16)
            return text;
        ++depth;
        const QVariant v = evaluate(*expr, *this);
        --depth;
        return v;
    }
    case HostValue: return hostValues.value(node.name.toLower());
    case HostFunction: return call(node.name.toUpper(), {}).value_or(QVariant());
    case Field: return master->value(row, node.slot2);
    case RecordCount: {
        // The link is the part before the first dot: "Orders.RecordCount" counts the rows of the
        // link or data band named Orders, and 0 when none matches.
        const int link = linkOf(node.name.section(QLatin1Char('.'), 0, 0));
        return link >= 0 ? qint64(links[link].second->rowCount()) : qint64(0);
    }
    default: return {};
    }
}

QVariant Paginator::Impl::special(Special which)
{
    switch (which) {
    // [Page#] counts from 1.
    case Special::Page: return qint64(pageIndex + 1);
    // The page total is unknown while pages are counted, so a key is returned and filled in by
    // deferredValue.
    case Special::TotalPages: return print::deferredKey(print::kTotalPagesKey);
    case Special::Line: return qint64(lineNumber);
    // Every page shows the same start time.
    case Special::Date: return startedAt.date();
    case Special::Time: return startedAt.time();
    }
    return {};
}

std::optional<QVariant> Paginator::Impl::call(const QString& upperName, const QVariantList& args)
{
    // Without host functions no program function exists.
    return host.functions ? host.functions(upperName, args) : std::nullopt;
}

int Paginator::Impl::detailBandOf(const Node& node)
{
    // slot2 of an aggregate: the detail band it runs over, -2 when it runs over the master rows.
    if (node.slot2 == -1) {
        // A name matching several detail bands resolves to the last; no match means master rows.
        node.slot2 = -2;
        for (int d : details)
            if (!node.dataset.isEmpty() && bands[d].band->name.compare(node.dataset, Qt::CaseInsensitive) == 0)
                node.slot2 = d;
    }
    return node.slot2;
}

// Computes an aggregate over master rows first..last inclusive; an empty range (last below first)
// gives 0 for COUNT and NULL for the rest. Results are cached per aggregate and range for the life
// of the paginator.
QVariant Paginator::Impl::aggregateOver(const Node& node, int first, int last)
{
    // The key uses the aggregate's index; aggregate() assigns it before calling here.
    const AggregateKey key{node.slot, first, last};
    if (const auto hit = aggregateCache.constFind(key); hit != aggregateCache.constEnd())
        return *hit;
    // Evaluating the argument moves the row and detail state, which must be restored for the band
    // being laid out.
    const int savedRow = row, savedLine = lineNumber, savedDetailLink = detailLink, savedDetailRow = detailRow;
    qint64 count = 0, wholeSum = 0;
    double sum = 0;
    bool whole = true;
    QVariant best;
    auto take = [&] {
        if (node.aggregate == AggregateKind::Count) {
            ++count;
            return;
        }
        const QVariant v = evaluate(*node.args[0], *this);
        if (db::isNullVariant(v))
            return;  // as SQL does: NULLs take no part
        ++count;
        if (node.aggregate == AggregateKind::Min || node.aggregate == AggregateKind::Max) {
            const bool better = !best.isValid()
                             || (node.aggregate == AggregateKind::Min ? compareValues(v, best) < 0 : compareValues(v, best) > 0);
            if (better)
                best = v;
            return;
        }
        // SUM stays an exact integer while every value is of a whole-number type: 1 and 2 give 3,
        // but 1 and 2.5 switch to the floating sum 3.5.
        const int type = v.typeId();
        if (type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::QString)
            whole = false;
        wholeSum += v.toLongLong();
        sum += numberOf(v);
    };
    const int detailBand = detailBandOf(node);
    // r >= 0 stops at once for an empty page range starting at -1.
    for (int r = first; r <= last && r >= 0; ++r) {
        row = r;
        if (detailBand < 0) {
            take();
            continue;
        }
        // A detail band's aggregate runs over the detail rows of the master rows in scope.
        const BandPlan& plan = bands[detailBand];
        detailLink = plan.link;
        for (int d : detailRowsOf(plan, r)) {
            detailRow = d;
            take();
        }
    }
    detailLink = savedDetailLink;
    detailRow = savedDetailRow;
    row = savedRow;
    lineNumber = savedLine;
    QVariant result;
    switch (node.aggregate) {
    case AggregateKind::Count: result = count; break;
    case AggregateKind::Min:
    case AggregateKind::Max: result = best; break;
    // AVG is always a floating value, from the floating sum.
    case AggregateKind::Sum: result = count == 0 ? QVariant() : whole ? QVariant(wholeSum) : QVariant(sum); break;
    case AggregateKind::Avg: result = count == 0 ? QVariant() : QVariant(sum / double(count)); break;
    }
    aggregateCache.insert(key, result);
    return result;
}

// Chooses the rows an aggregate covers from the band being laid out, then computes them through
// aggregateOver.
QVariant Paginator::Impl::aggregate(const Node& node)
{
    // Numbering each aggregate node lets a page-header key refer back to the node by index.
    if (node.slot < 0) {
        node.slot = int(aggregateNodes.size());
        aggregateNodes << &node;
    }
    const int n = rows();
    // Without rows, or outside any band, the range is empty.
    if (n == 0 || !currentBand)
        return aggregateOver(node, 0, -1);
    const Band& band = *currentBand->band;
    // A running total covers the report from its first row up to the row in hand.
    if (node.flags & 2)  // a running total: up to the row in hand
        return aggregateOver(node, 0, row);
    switch (band.kind) {
    case BandKind::MasterData:
    case BandKind::DetailData:
    case BandKind::Child:
        // Beside its master row a detail band's total is that row's; others cover the report.
        return detailBandOf(node) >= 0 ? aggregateOver(node, row, row) : aggregateOver(node, 0, n - 1);
    case BandKind::GroupHeader:
    case BandKind::GroupFooter: {
        // A group band covers its whole group at its level, so a header already shows the total
        // its footer will.
        const auto [first, last] = groupRange(currentBand->groupLevel, row);
        return aggregateOver(node, first, last);
    }
    // The footer is placed after the body, so the range holds the master rows of the page.
    case BandKind::PageFooter: return aggregateOver(node, pageFirstRow, pageFirstRow < 0 ? -1 : pageLastRow);
    case BandKind::PageHeader: {
        // The page's rows are not laid out yet: the total is filled in when the page is complete.
        const QString key = QStringLiteral("page:%1:%2").arg(node.slot).arg(currentFormat);
        if (!pendingKeys.contains(key))
            pendingKeys << key;
        return print::deferredKey(key);
    }
    default: return aggregateOver(node, 0, n - 1);
    }
}

// ---- Paginator

Paginator::Paginator(ReportDocument doc, QHash<QString, const ReportDataSource*> links, ReportHostValues host)
    : d(std::make_unique<Impl>(std::move(doc), std::move(links), std::move(host)))
{
}

Paginator::~Paginator() = default;

// Does one slice of work within the budget: the grouping pass first, then page counting, which
// needs the group starts. Returns true once all pages are counted.
bool Paginator::work(std::chrono::milliseconds budget)
{
    QElapsedTimer timer;
    timer.start();
    // After cancel() no more work is done; the answer is whether counting had finished.
    if (d->stopped)
        return d->counted;
    if (!d->grouped && !d->groupPass(timer, budget))
        return false;
    while (!d->counted) {
        d->countPage();
        // At least one page is counted per call, since the clock is read after each.
        if (timer.elapsed() >= budget.count())
            break;
    }
    return d->counted;
}

// Counts everything in one-second slices until done or cancelled.
void Paginator::countAll()
{
    while (!d->stopped && !work(std::chrono::milliseconds(1000))) {
    }
}

// Stops counting in work() and in page(); pages already counted stay available.
void Paginator::cancel()
{
    d->stopped = true;
}

bool Paginator::cancelled() const
{
    return d->stopped;
}

// While counting, the last start belongs to a page not yet confirmed, so it is not counted: 3
// starts mean 2 known pages.
int Paginator::pageCount() const
{
    return d->counted ? int(d->pageStarts.size()) : int(d->pageStarts.size()) - 1;
}

bool Paginator::complete() const
{
    return d->counted;
}

// Returns a cached page or lays it out from its counted start, counting pages up to it first when
// needed.
print::Page Paginator::page(int index)
{
    if (const auto hit = d->cache.constFind(index); hit != d->cache.constEnd())
        return *hit;
    // Page layout needs the group starts, so the grouping pass is run with an hour's budget rather
    // than in slices.
    if (!d->grouped) {
        QElapsedTimer timer;
        timer.start();
        d->groupPass(timer, std::chrono::hours(1));
    }
    // A page past those counted is counted first (the first page before the rest).
    while (!d->counted && !d->stopped && index >= pageCount())
        d->countPage();
    // An index past the end, or unreached after cancelling, gives an empty page.
    if (index < 0 || index >= int(d->pageStarts.size()))
        return {};
    print::Page page;
    d->layoutPage(index, d->pageStarts[index], &page);
    d->cache.insert(index, page);
    d->cacheOrder << index;
    // The oldest inserted page is dropped once more than kCachedPages are kept.
    if (d->cacheOrder.size() > kCachedPages)
        d->cache.remove(d->cacheOrder.takeFirst());
    return page;
}

const print::PageResources& Paginator::resources() const
{
    return d->res;
}

QString Paginator::deferredValue(const QString& key, int pageIndex) const
{
    // Until counting is done the page total shows as an ellipsis.
    if (key == print::kTotalPagesKey)
        return d->counted ? QString::number(pageCount()) : QStringLiteral("…");
    return PageSource::deferredValue(key, pageIndex);
}

// The distinct problems met while planning and laying out, in the order first noted.
QStringList Paginator::problems() const
{
    return d->problems;
}

// Takes ownership of the sources so they live as long as the Paginator, whose links hold raw
// pointers.
void Paginator::adoptSources(std::vector<std::unique_ptr<ReportDataSource>> sources)
{
    for (auto& source : sources)
        m_ownSources.push_back(std::move(source));
}

}  // namespace reporting
