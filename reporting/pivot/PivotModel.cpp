/*
 * Builds the pivot's counts and the axis lines shown from them. build reads every source row once:
 * for each kept row it finds or makes the node of every prefix of its row values and of its column
 * values, and adds the row's data values into the cell of every row node and column node pair,
 * which gives all sub-totals and grand totals at once. layOut then walks each axis's node tree
 * into ordered lines, and value maps a line back to its node by rebuilding the node's key. Opening
 * or closing a level changes only a node flag and lays that axis out again.
 */
#include "reporting/pivot/PivotModel.h"

#include "reporting/engine/Expression.h"
#include "reporting/engine/ReportData.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>

namespace reporting {

namespace {

// Node keys join each level's key part with this separator; a NULL value gets its own key part, so
// NULLs form a group of their own.
const QChar kKeySeparator(0x1F);
const QString kNullKey = QStringLiteral("\x1E");

quint64 pivotCellKey(int rowNode, int columnNode)
{
    // Row node in the high 32 bits, column node in the low: row node 2 and column node 5 give 2 ×
    // 2^32 + 5.
    return (quint64(quint32(rowNode)) << 32) | quint32(columnNode);
}

QString pivotKeyPart(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? v.toString() : kNullKey;
}

}  // namespace

QString pivotLabel(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? value.toString() : QStringLiteral("(boş)");
}

// The running summaries of the data fields at one meeting of a row key and a column key.
struct PivotModel::Cell {
    QVector<double> sum, min, max;
    QVector<int> count;
};

// One axis: its groups by level, each knowing its values and children, and the open state.
struct PivotModel::Axis {
    struct Node {
        // The values run from level 0 down to the node's own; the key joins their key parts, so
        // the same value under two parents makes two nodes.
        QVariantList values;
        QString key;
        QVector<int> children;  // node indexes, sorted
        bool expanded = true;
    };
    QVector<Node> nodes;  // node 0 is the root (the grand total)
    QHash<QString, int> byKey;

    int nodeFor(const QString& key, const QVariantList& values, int parent)
    {
        // The key alone finds a node; parent is used only when the node is new, listing it among
        // the parent's children in the order first seen.
        auto found = byKey.constFind(key);
        if (found != byKey.cend())
            return *found;
        const int index = int(nodes.size());
        nodes.append(Node{values, key, {}, true});
        byKey.insert(key, index);
        nodes[parent].children << index;
        return index;
    }
};

PivotModel::PivotModel() : m_rows(std::make_unique<Axis>()), m_columns(std::make_unique<Axis>()) {}
// Defined here, where Axis and Cell are complete, as std::unique_ptr needs them complete to delete
// them.
PivotModel::~PivotModel() = default;

void PivotModel::build(const ReportDataSource& rows, const PivotLayout& layout)
{
    // The layout is copied, so the hiding below changes only the model's copy.
    m_layout = layout;
    m_cells.clear();
    m_cellIndex.clear();
    m_values.clear();
    *m_rows = Axis();
    *m_columns = Axis();
    // Node 0 on each axis is the root, the grand total, which every kept row adds to.
    m_rows->nodes.append(Axis::Node{});
    m_columns->nodes.append(Axis::Node{});
    m_rows->byKey.insert(QString(), 0);
    m_columns->byKey.insert(QString(), 0);

    const auto columnsOf = [&](PivotArea area) {
        QVector<int> at;
        for (const PivotField* f : m_layout.area(area))
            at << rows.fieldIndex(f->field);
        return at;
    };
    // Fields the rows do not have drop out of the layout.
    for (PivotField& f : m_layout.fields)
        if (f.area != PivotArea::Hidden && rows.fieldIndex(f.field) < 0)
            f.area = PivotArea::Hidden;
    // Read after the hiding, so every index listed is a column the rows have.
    const QVector<int> rowAt = columnsOf(PivotArea::Row);
    const QVector<int> columnAt = columnsOf(PivotArea::Column);
    const QVector<int> dataAt = columnsOf(PivotArea::Data);
    QVector<QPair<int, QStringList>> filters;
    for (const PivotField* f : m_layout.area(PivotArea::Filter))
        filters.append({rows.fieldIndex(f->field), f->excluded});

    const int dataCount = int(dataAt.size());
    const auto newCell = [&] {
        Cell c;
        c.sum.fill(0, dataCount);
        // Minimum starts at the largest double and maximum at the lowest, so the first value
        // counted replaces both.
        c.min.fill(std::numeric_limits<double>::max(), dataCount);
        c.max.fill(std::numeric_limits<double>::lowest(), dataCount);
        c.count.fill(0, dataCount);
        return c;
    };
    // The prefixes of a row's values on one axis: level 0 is the total, the last the full key.
    const auto prefixes = [](Axis& axis, const ReportDataSource& src, int r, const QVector<int>& at) {
        // Example: row values A and X give the nodes of the root, of A and of A with X; a node is
        // made the first time its key is seen.
        QVector<int> nodes{0};
        QString key;
        QVariantList values;
        for (int l = 0; l < at.size(); ++l) {
            const QVariant v = src.value(r, at[l]);
            key += (l ? QString(kKeySeparator) : QString()) + pivotKeyPart(v);
            values << v;
            nodes << axis.nodeFor(key, values, nodes.last());
        }
        return nodes;
    };

    QSet<QString> seen;
    for (int r = 0; r < rows.rowCount(); ++r) {
        bool kept = true;
        for (const auto& filter : filters)
            kept = kept && !filter.second.contains(pivotLabel(rows.value(r, filter.first)));
        // Filter values are gathered before the row may be dropped, so excluded values stay in the
        // list and can be chosen again.
        for (const PivotField* f : m_layout.area(PivotArea::Filter)) {
            const QString label = pivotLabel(rows.value(r, rows.fieldIndex(f->field)));
            if (!seen.contains(f->field + kKeySeparator + label)) {
                seen.insert(f->field + kKeySeparator + label);
                m_values[f->field] << label;
            }
        }
        if (!kept)
            continue;
        const QVector<int> rowNodes = prefixes(*m_rows, rows, r, rowAt);
        const QVector<int> columnNodes = prefixes(*m_columns, rows, r, columnAt);
        QVector<double> numbers(dataCount);
        QVector<bool> present(dataCount);
        for (int d = 0; d < dataCount; ++d) {
            const QVariant v = rows.value(r, dataAt[d]);
            // NULL data values are not counted at all, so they neither lower an average nor add to
            // a count.
            present[d] = v.isValid() && !v.isNull();
            numbers[d] = present[d] ? numberOf(v) : 0;
        }
        // Every pair of prefixes gets the row: with two row levels and one column level that is 3
        // × 2 = 6 cells, from the grand total down to the full keys.
        for (int rn : rowNodes) {
            for (int cn : columnNodes) {
                const quint64 key = pivotCellKey(rn, cn);
                auto found = m_cellIndex.constFind(key);
                int index;
                if (found == m_cellIndex.cend()) {
                    index = int(m_cells.size());
                    m_cells.append(newCell());
                    m_cellIndex.insert(key, index);
                } else {
                    index = *found;
                }
                Cell& c = m_cells[index];
                for (int d = 0; d < dataCount; ++d) {
                    if (!present[d])
                        continue;
                    c.sum[d] += numbers[d];
                    c.min[d] = std::min(c.min[d], numbers[d]);
                    c.max[d] = std::max(c.max[d], numbers[d]);
                    ++c.count[d];
                }
            }
        }
    }
    // The filter value lists are sorted in the locale's text order.
    for (QStringList& list : m_values)
        std::sort(list.begin(), list.end(),
                  [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    layOut(true);
    layOut(false);
}

QVariant PivotModel::value(int rowLine, int columnLine, int dataField) const
{
    // A line finds its node by rebuilding the key from its values; a sub-total line carries its
    // group's values and so reads the group's own cell, and the grand total is node 0.
    const auto nodeOf = [](const QVector<PivotLine>& lines, const Axis& axis, int line) {
        const PivotLine& l = lines[line];
        if (l.kind == PivotLine::GrandTotal)
            return 0;
        QString key;
        for (int i = 0; i < l.values.size(); ++i)
            key += (i ? QString(kKeySeparator) : QString()) + pivotKeyPart(l.values[i]);
        return axis.byKey.value(key, -1);
    };
    if (rowLine < 0 || rowLine >= m_rowLines.size() || columnLine < 0 || columnLine >= m_columnLines.size())
        return {};
    const int rn = nodeOf(m_rowLines, *m_rows, rowLine);
    const int cn = nodeOf(m_columnLines, *m_columns, columnLine);
    if (rn < 0 || cn < 0)
        return {};
    const auto found = m_cellIndex.constFind(pivotCellKey(rn, cn));
    const QVector<const PivotField*> data = dataFields();
    // No cell means no row met these two nodes.
    if (found == m_cellIndex.cend() || dataField < 0 || dataField >= data.size())
        return {};
    const Cell& c = m_cells[*found];
    const int count = c.count[dataField];
    switch (data[dataField]->summary) {
    // A count of zero comes back as 0, where the other summaries give an invalid value; for an
    // average, a sum of 30 over a count of 4 gives 7.5.
    case PivotSummary::Count: return count;
    case PivotSummary::Sum: return count ? QVariant(c.sum[dataField]) : QVariant();
    case PivotSummary::Average: return count ? QVariant(c.sum[dataField] / count) : QVariant();
    case PivotSummary::Min: return count ? QVariant(c.min[dataField]) : QVariant();
    case PivotSummary::Max: return count ? QVariant(c.max[dataField]) : QVariant();
    }
    return {};
}

QString PivotModel::text(int rowLine, int columnLine, int dataField) const
{
    const QVariant v = value(rowLine, columnLine, dataField);
    // An invalid value, where no row met, gives an empty text rather than a formatted zero.
    if (!v.isValid())
        return {};
    const QString format = dataFields().value(dataField) ? dataFields()[dataField]->format : QString();
    return formatValue(v, format.isEmpty() ? QStringLiteral("#,##0.##") : format);
}

// The lines of an axis: each group, then (when it has levels below and is open) its children and
// its sub-total; the grand total last.
void PivotModel::layOut(bool rowsAxis)
{
    Axis& axis = rowsAxis ? *m_rows : *m_columns;
    const QVector<const PivotField*> fields = rowsAxis ? rowFields() : columnFields();
    QVector<PivotLine>& lines = rowsAxis ? m_rowLines : m_columnLines;
    lines.clear();
    const int levels = int(fields.size());
    // Children sorted by label or by the first data field's total, as each level's field asks.
    const auto total = [&](int node) {
        // A node's total is its cell with the other axis's root: the first data field's sum across
        // the whole other axis, or 0 with no cell or no data field.
        const auto found = m_cellIndex.constFind(rowsAxis ? pivotCellKey(node, 0) : pivotCellKey(0, node));
        return found == m_cellIndex.cend() || m_cells[*found].sum.isEmpty() ? 0.0 : m_cells[*found].sum[0];
    };
    // Labels in the order a Turkish reader expects (Ç after C, İ after I), other values by value.
    QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
    // Numeric mode puts 2 before 10 in labels.
    collator.setNumericMode(true);
    const auto compareLabels = [&](const QVariant& a, const QVariant& b) {
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
            return collator.compare(a.toString(), b.toString());
        return compareValues(a, b);
    };
    std::function<void(int, int)> walk = [&](int node, int level) {
        QVector<int> children = axis.nodes[node].children;
        const PivotField* f = level < levels ? fields[level] : nullptr;
        // The sort is stable, so equal children keep the order they were first seen in the rows.
        std::stable_sort(children.begin(), children.end(), [&](int a, int b) {
            const int order = f && f->sortByValue ? (total(a) < total(b)       ? -1
                                                         : total(a) > total(b) ? 1
                                                                               : 0)
                                                  : compareLabels(axis.nodes[a].values.last(), axis.nodes[b].values.last());
            // Descending turns the order round; values.last() is the child's own level's value.
            return f && f->descending ? order > 0 : order < 0;
        });
        for (int child : children) {
            const Axis::Node& n = axis.nodes[child];
            const bool inner = level + 1 < levels;
            // A child with a level below can open and close. Open: its heading line, its
            // children's lines, then its sub-total. Closed or last level: one line whose values
            // read the group's whole total. Example with Region then City, A open holding x and y:
            // A, x, y, A's sub-total, then the other regions.
            PivotLine line{PivotLine::Values, level, n.values, inner, n.expanded};
            if (inner && n.expanded) {
                line.kind = PivotLine::Values;
                lines << line;
                walk(child, level + 1);
                PivotLine sub{PivotLine::Total, level, n.values, false, true};
                lines << sub;
            } else {
                lines << line;
            }
        }
    };
    walk(0, 0);
    // The grand total line comes last, with no values.
    lines << PivotLine{PivotLine::GrandTotal, 0, {}, false, true};
}

void PivotModel::setExpanded(bool rowsAxis, int line, bool expanded)
{
    const QVector<PivotLine>& lines = rowsAxis ? m_rowLines : m_columnLines;
    // Only lines that can open are changed; sub-total lines cannot.
    if (line < 0 || line >= lines.size() || !lines[line].expandable)
        return;
    Axis& axis = rowsAxis ? *m_rows : *m_columns;
    QString key;
    for (int i = 0; i < lines[line].values.size(); ++i)
        key += (i ? QString(kKeySeparator) : QString()) + pivotKeyPart(lines[line].values[i]);
    const int node = axis.byKey.value(key, -1);
    // The root and keys with no node are left alone.
    if (node <= 0)
        return;
    axis.nodes[node].expanded = expanded;
    // The cells are kept; only this axis's lines are laid out again.
    layOut(rowsAxis);
}

void PivotModel::setAllExpanded(bool rowsAxis, bool expanded)
{
    Axis& axis = rowsAxis ? *m_rows : *m_columns;
    // Every node's flag is set, the last level's too.
    for (Axis::Node& n : axis.nodes)
        n.expanded = expanded;
    layOut(rowsAxis);
}

QStringList PivotModel::valuesOf(const QString& field) const
{
    // Only filter fields are gathered in build, so any other field gives an empty list.
    return m_values.value(field);
}

}  // namespace reporting
