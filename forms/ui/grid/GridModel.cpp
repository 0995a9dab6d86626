/*
 * Presents a GridSource as a flat table. m_columns maps each view column to a visible field index
 * in m_defs, and m_columnOverrides holds, in the same order, each column's overrides of caption,
 * format, alignment and read-only. m_shown counts the rows handed to the view. It grows through
 * fetchMore in batches that widen with the rows shown, and source insert, remove and change
 * signals are passed on only where they touch those rows. Any change to columns or overrides must
 * go through rebuildColumns or refreshOverrides to keep the two vectors in step.
 */
#include "forms/ui/grid/GridModel.h"

#include "data/dataset/DisplayFormat.h"

namespace grid {

namespace {

// A row is one line high: the lines of a multi-line text are marked where they break instead of
// running into one another.
QString oneLine(QString text)
{
    // Carriage return plus line feed is folded first so it counts as one break, not two, before a
    // lone carriage return is folded.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Each break becomes a spaced return-arrow mark, so "a\r\nb" shows as "a ↵ b" on a single
    // line.
    return text.replace(QLatin1Char('\n'), QStringLiteral(" \u21B5 "));
}

}  // namespace

QString displayTextOf(const QVariant& value, db::FieldKind kind, const QString& format)
{
    if (value.isNull())
        return {};
    // A numeric field with a number display format goes through double formatting. Any other value
    // is converted to its kind before being turned into text.
    if (db::isNumericKind(kind) && db::isNumberDisplayFormat(format))
        return db::formatFloat(value.toDouble(), format);
    return db::valueText(db::convertToKind(value, kind), kind, format);
}

GridModel::GridModel(GridSource* source, int fetchSize, QObject* parent)
    : QAbstractTableModel(parent), m_source(source), m_fetchSize(std::max(1, fetchSize))
{
    connect(source, &GridSource::reset, this, &GridModel::onSourceReset);
    connect(source, &GridSource::rowsInserted, this, [this](int first, int last) {
        // Rows inserted beyond the shown range wait for fetchMore. Inserting right at m_shown
        // grows the view: with 50 shown, inserting 50..52 makes 53.
        if (first > m_shown)
            return;  // not handed to the view yet
        beginInsertRows({}, first, last);
        m_shown += last - first + 1;
        endInsertRows();
    });
    connect(source, &GridSource::rowsRemoved, this, [this](int first, int last) {
        if (first >= m_shown)
            return;
        // Only the shown part is removed: with 50 shown, removing 40..60 takes rows 40..49 out of
        // the view and leaves 40 shown.
        last = std::min(last, m_shown - 1);
        beginRemoveRows({}, first, last);
        m_shown -= last - first + 1;
        endRemoveRows();
    });
    connect(source, &GridSource::rowsChanged, this, [this](int first, int last) {
        // Changes to rows beyond the view are dropped, and an empty clamped range emits nothing.
        last = std::min(last, m_shown - 1);
        if (first <= last && !m_columns.isEmpty())
            emit dataChanged(index(first, 0), index(last, int(m_columns.size()) - 1));
    });
    connect(source, &GridSource::currentRowChanged, this, &GridModel::currentRowChanged);
    // This call loads the fields and the first page for the source as it stands at construction.
    onSourceReset();
}

void GridModel::onSourceReset()
{
    beginResetModel();
    m_defs = m_source->fields();
    rebuildColumns();
    // The first page is read to at least the fetch size unless the source is exhausted.
    if (m_source->rowCount() < m_fetchSize && !m_source->atEnd())
        m_source->fetch(m_fetchSize - m_source->rowCount());
    // Only one page is shown, however many rows the source already holds; fetchMore reveals the
    // rest.
    m_shown = std::min(m_source->rowCount(), m_fetchSize);
    endResetModel();
}

void GridModel::rebuildColumns()
{
    m_columns.clear();
    for (int i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].visible && !m_overrides.value(m_defs[i].name.toUpper()).hidden)
            m_columns << i;
    refreshOverrides();
}

// Every cell drawn asks for its column's overrides several times: they are kept per column.
const GridModel::Overrides& GridModel::overridesOf(int column) const
{
    // Out-of-range columns get a shared empty override instead of an index error.
    static const Overrides none;
    return column >= 0 && column < m_columnOverrides.size() ? m_columnOverrides[column] : none;
}

void GridModel::refreshOverrides()
{
    m_columnOverrides.clear();
    for (int field : std::as_const(m_columns))
        m_columnOverrides << m_overrides.value(m_defs[field].name.toUpper());
}

void GridModel::setCaption(const QString& field, const QString& caption)
{
    // operator[] creates the field's override entry if none exists, so a caption can be set before
    // the field appears.
    m_overrides[field.toUpper()].caption = caption;
    refreshOverrides();
    const int column = columnOfField(field);
    if (column >= 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridModel::setFieldHidden(const QString& field, bool hidden)
{
    // Hiding changes the column count, so views need a full reset rather than a data change.
    beginResetModel();
    m_overrides[field.toUpper()].hidden = hidden;
    rebuildColumns();
    endResetModel();
}

void GridModel::setDisplayFormat(const QString& field, const QString& format)
{
    m_overrides[field.toUpper()].format = format;
    refreshOverrides();
    // A format change can alter every shown cell's text, so all of them are reported changed.
    if (m_shown > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_shown - 1, int(m_columns.size()) - 1));
}

void GridModel::setAlignment(const QString& field, Qt::Alignment alignment)
{
    m_overrides[field.toUpper()].alignment = int(alignment);
    refreshOverrides();
}

void GridModel::setReadOnly(const QString& field, bool readOnly)
{
    m_overrides[field.toUpper()].readOnly = readOnly;
    refreshOverrides();
}

void GridModel::setReadOnly(bool wholeGrid)
{
    m_readOnly = wholeGrid;
}

void GridModel::setSortItems(const QVector<GridSortItem>& items)
{
    m_sort = items;
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

int GridModel::columnOfField(const QString& field) const
{
    // The search is linear and ignores case. It returns -1 for a field that is hidden or unknown.
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_defs[m_columns[c]].name.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString GridModel::fieldOfColumn(int column) const
{
    const db::FieldDef* def = defOfColumn(column);
    return def ? def->name : QString();
}

const db::FieldDef* GridModel::defOfColumn(int column) const
{
    // A null result is the guard nearly every method uses against columns that do not exist.
    return column >= 0 && column < m_columns.size() ? &m_defs[m_columns[column]] : nullptr;
}

QString GridModel::caption(int column) const
{
    const Overrides& o = overridesOf(column);
    if (!o.caption.isEmpty())
        return o.caption;
    const db::FieldDef* def = defOfColumn(column);
    // The override caption wins, then the definition's label, then the field name.
    return !def ? QString() : def->displayLabel.isEmpty() ? def->name : def->displayLabel;
}

QString GridModel::displayFormat(int column) const
{
    const db::FieldDef* def = defOfColumn(column);
    const QString format = overridesOf(column).format;
    return !def ? QString() : format.isEmpty() ? def->displayFormat : format;
}

QVariant GridModel::value(int row, int column) const
{
    const db::FieldDef* def = defOfColumn(column);
    // The source is asked by field index, which m_columns gives for the view column.
    return def ? m_source->value(row, m_columns[column]) : QVariant();
}

QString GridModel::displayText(int row, int column) const
{
    const db::FieldDef* def = defOfColumn(column);
    if (!def)
        return {};
    return displayTextOf(value(row, column), def->kind, displayFormat(column));
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const db::FieldDef* def = defOfColumn(index.column());
    // Rows past m_shown answer nothing, even when the source already holds them.
    if (!def || index.row() >= m_shown)
        return {};
    // Yes/no cells are check marks, as on the record page, not the words of the value.
    const bool yesNo = def->kind == db::FieldKind::Boolean;
    switch (role) {
    case Qt::DisplayRole: return yesNo ? QVariant() : QVariant(oneLine(displayText(index.row(), index.column())));
    case Qt::ToolTipRole: {
        // A text of several lines shows them all when the pointer rests on its cell.
        const QString text = yesNo ? QString() : displayText(index.row(), index.column());
        // A tooltip appears only for multi-line text, whose full lines the display role folds into
        // one.
        return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ? QVariant(text) : QVariant();
    }
    case Qt::CheckStateRole: {
        if (!yesNo)
            return {};
        const QVariant v = value(index.row(), index.column());
        // A NULL value shows unchecked.
        return !v.isNull() && db::convertToKind(v, db::FieldKind::Boolean).toBool() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::EditRole: return value(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const int own = overridesOf(index.column()).alignment;
        // The column's override alignment wins, then the field's own alignment, and numbers
        // otherwise sit right and everything else left.
        const int alignment = own ? own : def->alignment;
        if (alignment)
            return alignment;
        return int((db::isNumericKind(def->kind) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default: return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A check toggle counts only where flags marks the cell checkable, which is an editable yes/no
    // cell.
    const bool check = role == Qt::CheckStateRole && (flags(index) & Qt::ItemIsUserCheckable);
    if ((role != Qt::EditRole && !check) || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The check state is stored as a bool: Checked gives true, anything else false.
    const QVariant stored = check ? QVariant(value.toInt() == Qt::Checked) : value;
    // The source may refuse the value, and then no change is reported.
    if (!m_source->setValue(index.row(), m_columns[index.column()], stored))
        return false;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    const db::FieldDef* def = defOfColumn(index.column());
    if (!def)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Any of the whole-grid, field or override read-only settings removes editing.
    if (!m_readOnly && !def->readOnly && !overridesOf(index.column()).readOnly) {
        flags |= Qt::ItemIsEditable;
        if (def->kind == db::FieldKind::Boolean)
            flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const db::FieldDef* def = defOfColumn(section);
    if (!def)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // Every sorted column shows its direction, numbered when several sort.
        for (int i = 0; i < m_sort.size(); ++i)
            if (m_sort[i].field.compare(def->name, Qt::CaseInsensitive) == 0) {
                const QString arrow = m_sort[i].descending ? QStringLiteral(" ▼") : QStringLiteral(" ▲");
                // With A sorted ascending and B descending, B's header reads like "B ▼2". With a
                // single sort item, no number is added.
                return caption(section) + arrow + (m_sort.size() > 1 ? QString::number(i + 1) : QString());
            }
        return caption(section);
    }
    case Qt::TextAlignmentRole: return def->headerAlignment ? QVariant(def->headerAlignment) : QVariant();
    case FieldNameRole: return def->name;
    case FieldKindRole: return int(def->kind);
    default: return {};
    }
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    // More is available when fetched rows are still hidden or the source has not reached its end.
    return !parent.isValid() && (m_shown < m_source->rowCount() || !m_source->atEnd());
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    // Each batch the view takes costs it a pass over every row it holds: batches grow with the
    // rows shown, so reaching the end of a long list takes few passes.
    const int batch = std::max(m_fetchSize, m_shown / 2);
    // A negative m_readsUpTo sets no limit. Otherwise reading from the source stops once that many
    // rows are shown, while rows already fetched can still be shown.
    const bool mayRead = m_readsUpTo < 0 || m_shown < m_readsUpTo;
    if (mayRead && m_shown + batch > m_source->rowCount() && !m_source->atEnd())
        m_source->fetch(m_shown + batch - m_source->rowCount());
    // The view never shows more rows than the source holds, even when the fetch fell short.
    showUpTo(std::min(m_source->rowCount(), m_shown + batch));
}

void GridModel::fetchAll()
{
    // Every remaining row is read first, then all of them are shown in one insert.
    m_source->fetchToEnd();
    showUpTo(m_source->rowCount());
}

void GridModel::showUpTo(int rows)
{
    // The count never shrinks here; removals arrive only through the source's rowsRemoved signal.
    if (rows <= m_shown)
        return;
    beginInsertRows({}, m_shown, rows - 1);
    m_shown = rows;
    endInsertRows();
}

}  // namespace grid
