/*
 * Assembles a grid from a flat row model, a grouping model over it, a view, a group-by box, a
 * filter row, a footer bar and a filter box, and keeps them in step. The view shows the grouping
 * model only while grouping fields are set; showModel switches between the two models and keeps
 * the header state and the current row. The current row is mirrored both ways between the view's
 * selection and the model's current row, and m_syncing stops each side from echoing back. Criteria
 * and sort are only emitted as signals. The column layout (order, widths, user-hidden fields) can
 * be read and reapplied, and it is carried across model resets.
 */
#include "forms/ui/grid/GridWidget.h"

#include "forms/ui/grid/FilterRow.h"
#include "forms/ui/grid/FooterBar.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridTexts.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GroupByBox.h"
#include "forms/ui/grid/GroupingModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace grid {

namespace {

// Comparison operators map to symbols and the rest to gridText texts; a value outside the switch
// yields an empty string.
QString operatorText(CriteriaOperator op)
{
    switch (op) {
    case CriteriaOperator::Equal: return "=";
    case CriteriaOperator::NotEqual: return "<>";
    case CriteriaOperator::Less: return "<";
    case CriteriaOperator::LessOrEqual: return "<=";
    case CriteriaOperator::Greater: return ">";
    case CriteriaOperator::GreaterOrEqual: return ">=";
    case CriteriaOperator::Like: return gridText(GridText::Like);
    case CriteriaOperator::NotLike: return gridText(GridText::NotLike);
    case CriteriaOperator::Between: return gridText(GridText::Between);
    case CriteriaOperator::NotBetween: return gridText(GridText::NotBetween);
    case CriteriaOperator::InList: return gridText(GridText::InList);
    case CriteriaOperator::NotInList: return gridText(GridText::NotInList);
    case CriteriaOperator::IsNull: return gridText(GridText::IsBlank);
    case CriteriaOperator::IsNotNull: return gridText(GridText::IsNotBlank);
    }
    return {};
}

// Dates print as day.month.year, booleans as the Yes/No texts and strings in single quotes;
// anything else uses QVariant's own conversion. For example, 5 gives 5 and "abc" gives 'abc'.
QString valueText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString("dd.MM.yyyy");
    if (v.typeId() == QMetaType::Bool)
        return gridText(v.toBool() ? GridText::Yes : GridText::No);
    return v.typeId() == QMetaType::QString ? '\'' + v.toString() + '\'' : v.toString();
}

}  // namespace

// Recursive. Each criterion becomes "[field] op" followed by its values joined by the ValuesAnd
// text, and each non-empty nested group is wrapped in parentheses. All parts are joined by the
// group's And or Or text, and a negated group gets the Not text with parentheses around it. For
// example, Qty Between 1 and 5 gives "[Qty] " + Between + " 1 " + ValuesAnd + " 5".
QString criteriaText(const CriteriaGroup& group)
{
    QStringList parts;
    for (const Criterion& c : group.items) {
        QStringList values;
        for (const QVariant& v : c.values)
            values << valueText(v);
        // A criterion without values, such as IsNull, gets no trailing space.
        parts << ('[' + c.field + "] " + operatorText(c.op)
                  + (values.isEmpty() ? QString() : ' ' + values.join(' ' + gridText(GridText::ValuesAnd) + ' ')));
    }
    // Empty nested groups are skipped, so no "()" appears.
    for (const CriteriaGroup& nested : group.groups)
        if (!nested.isEmpty())
            parts << '(' + criteriaText(nested) + ')';
    const QString joined = parts.join(' ' + gridText(group.op == CriteriaGroupOperator::And ? GridText::And : GridText::Or)
                                      + ' ');
    return group.negated ? gridText(GridText::Not) + " (" + joined + ')' : joined;
}

GridWidget::GridWidget(GridSource* source, QWidget* parent)
    : QWidget(parent),
      m_model(new GridModel(source, 100, this)),
      m_grouped(new GroupingModel(m_model, this)),
      m_view(new GridView(this)),
      m_groupBox(new GroupByBox(this))
{
    m_view->setObjectName(QStringLiteral("DBG"));
    m_view->setEmptyText(gridText(GridText::EmptyList));
    // Built over the view's header so its cells line up with the columns, then installed as the
    // header's band.
    m_filterRow = new FilterRow(m_model, m_view->header(), m_view);
    m_view->gridHeader()->setBand(m_filterRow);
    m_footer = new FooterBar(m_model, m_view->header(), this);
    // Starts hidden; setFooterVisible shows it and switches fast mode off.
    m_footer->hide();
    // Group buttons show column captions, looked up through the row model whenever the box
    // rebuilds.
    m_groupBox->captionOf = [this](const QString& field) { return m_model->caption(m_model->columnOfField(field)); };

    m_filterBox = new QWidget(this);
    m_filterBox->setObjectName(QStringLiteral("FilterBox"));
    auto* boxLayout = new QHBoxLayout(m_filterBox);
    boxLayout->setContentsMargins(4, 0, 4, 0);
    m_filterActive = new QCheckBox(m_filterBox);
    // Starts on, so criteria() returns the filter row's criteria from the start.
    m_filterActive->setChecked(true);
    m_filterActive->setToolTip(gridText(GridText::FilterOnOff));
    m_filterText = new QLabel(m_filterBox);
    auto* clear = new QToolButton(m_filterBox);
    clear->setText(QStringLiteral("✕"));
    clear->setToolTip(gridText(GridText::ClearFilter));
    boxLayout->addWidget(m_filterActive);
    boxLayout->addWidget(m_filterText, 1);
    boxLayout->addWidget(clear);
    // Stays hidden until updateFilterBox finds criteria or setFilterBoxVisible shows it.
    m_filterBox->hide();

    // From top to bottom: group box, view (stretch 1, so it takes the spare height), footer,
    // filter box.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_filterBox);

    // GridHeader::clicked turns a click into a new sort list. Columns with an empty field name are
    // ignored.
    connect(m_view->gridHeader(), &GridHeader::sortClicked, this, [this](int logical, bool adding) {
        const QString field = m_model->fieldOfColumn(logical);
        if (!field.isEmpty())
            setSortItems(GridHeader::clicked(m_model->sortItems(), field, adding));
    });
    // An edit in the filter row refreshes the box text and emits the effective criteria.
    connect(m_filterRow, &FilterRow::criteriaChanged, this, [this] {
        updateFilterBox();
        emit criteriaChanged(criteria());
    });
    // While the switch is unchecked, the emitted criteria are an empty group.
    connect(m_filterActive, &QCheckBox::toggled, this, [this] { emit criteriaChanged(criteria()); });
    connect(clear, &QToolButton::clicked, m_filterRow, &FilterRow::clear);
    // Every grouping change picks again which model the view shows.
    connect(m_groupBox, &GroupByBox::groupingChanged, this, [this] { showModel(); });
    // Group footers get the footer's summaries only while group footers are on. An empty hash
    // makes GroupingModel build no footer rows.
    connect(m_footer, &FooterBar::summariesChanged, this,
            [this] { m_grouped->setSummaries(m_groupFooters ? m_footer->summaries() : QHash<QString, SummaryKind>()); });
    connect(m_model, &GridModel::currentRowChanged, this, &GridWidget::onModelCurrentChanged);
    // After every view has taken the rebuild, which collapses everything.
    connect(m_grouped, &GroupingModel::rebuilt, this, &GridWidget::openGroups);
    // Rows read anew (a requery, a reopen, changes dropped) rebuild the columns: the widths, order and
    // visibility the user gave them come back for the fields that are still there.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Skipped while there are no columns (a closed state), so a layout saved before the close
        // is not overwritten with an empty one.
        if (m_model->columnCount() > 0)
            m_columnsBeforeReset = readLayout().columns;
    });
    // A reopen passes through a closed state with no columns: the layout waits for the fields.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The header sections are new after a reset, so the hidden columns are applied again.
        // std::exchange empties the saved list, so it is applied only once.
        updateHiddenColumns();
        if (!m_columnsBeforeReset.isEmpty() && m_model->columnCount() > 0)
            applyColumns(std::exchange(m_columnsBeforeReset, {}));
    });
    showModel();
    m_filterRow->rebuild();
    m_footer->rebuild();
}

void GridWidget::showModel()
{
    // setModel gives the header fresh sections. The state saved here is restored afterwards, so
    // widths and order survive a switch between the flat and grouped models.
    const QByteArray columns = m_view->header()->saveState();
    // Read before regrouping, because the grouping model's reset loses the view's current index.
    const int row = m_model->currentRow();
    const bool grouped = !m_groupBox->grouping().isEmpty();
    // Called with an empty list when ungrouped, so the grouping model drops its tree.
    m_grouped->setGrouping(grouped ? m_groupBox->grouping() : QStringList());
    QAbstractItemModel* shown = grouped ? static_cast<QAbstractItemModel*>(m_grouped) : m_model;
    if (m_view->model() != shown) {
        m_view->setModel(shown);
        m_view->header()->restoreState(columns);
        // setModel creates a new selection model, so the connection is made again each time the
        // shown model changes.
        connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &GridWidget::onViewCurrentChanged);
    }
    m_view->setRootIsDecorated(grouped);
    openGroups();
    updateHiddenColumns();
    // Puts the view back on the model's current row inside the newly shown model.
    onModelCurrentChanged(row);
}

// Groups show open, their caption across the row. Spanning a row lays the view out, which may
// fetch more rows and so rebuild the groups under the walk: the walk then starts again on the new
// tree instead of going on through the old one.
void GridWidget::openGroups()
{
    // Group rows exist only while the grouping model is shown.
    if (m_view->model() != m_grouped)
        return;
    // A rebuild during the walk emits rebuilt, which calls back into this method. That call only
    // flags the running walk to start over.
    if (m_openingGroups) {
        m_openGroupsAgain = true;
        return;
    }
    m_openingGroups = true;
    // Marks every group row to span all columns, then descends into it; data and footer rows are
    // skipped. Both the loop and the recursion stop once m_openGroupsAgain is set, because the old
    // tree's indexes are gone.
    std::function<void(const QModelIndex&)> span = [&](const QModelIndex& parent) {
        for (int row = 0; !m_openGroupsAgain && row < m_grouped->rowCount(parent); ++row) {
            const QModelIndex index = m_grouped->index(row, 0, parent);
            if (m_grouped->data(index, RowKindRole).toInt() != int(GroupRowKind::Group))
                continue;
            m_view->setFirstColumnSpanned(row, parent, true);
            if (!m_openGroupsAgain)
                span(index);
        }
    };
    // Walks again until one full walk finishes without a rebuild.
    do {
        m_openGroupsAgain = false;
        span({});
    } while (m_openGroupsAgain);
    m_openingGroups = false;
    // Runs once, after the last walk, so every group shows open.
    m_view->expandAll();
}

void GridWidget::updateHiddenColumns()
{
    QHeaderView* header = m_view->header();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QString field = m_model->fieldOfColumn(c);
        // A column is hidden when the user's layout hid it or when its field is a grouping field
        // (compared case-insensitively).
        const bool hide = m_hiddenByLayout.contains(field.toUpper()) || grouping().contains(field, Qt::CaseInsensitive);
        if (hide && !header->isSectionHidden(c))
            m_hiddenWidths.insert(field.toUpper(), header->sectionSize(c));
        header->setSectionHidden(c, hide);
    }
}

int GridWidget::sourceRowOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    // Group and footer rows keep sourceRow -1 and so map to -1; an invalid index also gives -1.
    return index.model() == m_grouped ? m_grouped->sourceRow(index) : index.row();
}

QModelIndex GridWidget::viewIndexOf(int row) const
{
    if (row < 0)
        return {};
    // Maps a flat row to its first-column index in the shown model. A negative row, or a row
    // without a leaf in the grouping tree, gives an invalid index.
    return m_view->model() == m_grouped ? m_grouped->indexOfSourceRow(row) : m_model->index(row, 0);
}

void GridWidget::onViewCurrentChanged(const QModelIndex& current)
{
    const int row = sourceRowOf(current);
    // Group and footer rows have no source row, so the model's current row stays where it was.
    if (m_syncing || row < 0)
        return;
    // setCurrentRow fires currentRowChanged; the flag stops onModelCurrentChanged from moving the
    // view back.
    m_syncing = true;
    m_model->setCurrentRow(row);
    m_syncing = false;
}

// The source moved (code navigated the dataset): the view follows, loading rows up to it.
void GridWidget::onModelCurrentChanged(int row)
{
    if (m_syncing || row < 0)
        return;
    // Fetches pages until the row is loaded or nothing more can be fetched; if it never loads, the
    // view stays put.
    while (row >= m_model->rowCount() && m_model->canFetchMore())
        m_model->fetchMore();
    const QModelIndex index = viewIndexOf(row);
    // Nothing to do when the view is already on that row, so there is no extra scroll.
    if (!index.isValid() || index == m_view->currentIndex())
        return;
    m_syncing = true;
    // Selects the whole row and drops any earlier selection.
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
    m_syncing = false;
}

QVector<GridSortItem> GridWidget::sortItems() const
{
    return m_model->sortItems();
}

void GridWidget::setSortItems(const QVector<GridSortItem>& items)
{
    // An unchanged list changes nothing and emits nothing.
    if (items == m_model->sortItems())
        return;
    m_model->setSortItems(items);
    // Regrouping rebuilds the tree, so the groups take the new direction of the grouped field.
    if (!grouping().isEmpty())
        m_grouped->setGrouping(grouping());  // group order follows a sort on the grouped field
    emit sortChanged(items);
}

CriteriaGroup GridWidget::criteria() const
{
    // The filter row keeps its criteria while the switch is off, so turning it on brings them
    // back.
    return m_filterActive->isChecked() ? m_filterRow->criteria() : CriteriaGroup{};
}

void GridWidget::updateFilterBox()
{
    const CriteriaGroup all = m_filterRow->criteria();
    // Shows the filter row's criteria even while the switch is off.
    m_filterText->setText(criteriaText(all));
    if (!all.isEmpty())
        m_filterBox->show();
}

QStringList GridWidget::grouping() const
{
    return m_groupBox->grouping();
}

void GridWidget::setGrouping(const QStringList& fields)
{
    // The box emits groupingChanged only for a different list; showModel follows through that
    // connection.
    m_groupBox->setGrouping(fields);
}

void GridWidget::setSummary(const QString& field, SummaryKind kind)
{
    m_footer->setSummary(field, kind);
}

void GridWidget::setGroupByBoxVisible(bool on)
{
    m_groupBox->setVisible(on);
    // Clearing goes through groupingChanged to showModel, which shows the flat model and the
    // grouped columns again.
    if (!on)
        setGrouping({});
}

void GridWidget::setFooterVisible(bool on)
{
    m_footer->setVisible(on);
    // Refreshed on showing, so the values match the rows loaded now.
    if (on)
        m_footer->refresh();
    // Footer values are over the rows loaded: while the footer shows, every row is read.
    setFastMode(!on);
}

void GridWidget::setGroupFootersVisible(bool on)
{
    m_groupFooters = on;
    // The summaries are pushed here as well as on summariesChanged, so switching takes effect at
    // once; the push rebuilds the tree.
    m_grouped->setSummaries(on ? m_footer->summaries() : QHash<QString, SummaryKind>());
    if (!grouping().isEmpty())
        m_view->expandAll();
}

void GridWidget::setFilterBoxVisible(bool on)
{
    m_filterBox->setVisible(on);
}

void GridWidget::setFilterRowVisible(bool on)
{
    m_filterRow->setVisible(on);
    // Lets the header lay itself out again for the band's new height.
    m_view->gridHeader()->bandChanged();
}

void GridWidget::setFastMode(bool on)
{
    // fastModeChanged fires only on an actual change.
    if (on == m_fastMode)
        return;
    m_fastMode = on;
    emit fastModeChanged(on);
}

void GridWidget::setAutoEdit(bool on)
{
    // On: typing, the edit key or a double click starts editing. Off: the view never starts an
    // edit.
    m_view->setEditTriggers(on ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::DoubleClicked
                               : QAbstractItemView::NoEditTriggers);
}

void GridWidget::selectAll()
{
    // Loads every page first, so the selection covers all rows and not only those loaded.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    m_view->selectAll();
}

void GridWidget::selectNone()
{
    m_view->clearSelection();
}

// Footer texts count as contents: a summary is not cut short.
void GridWidget::bestFitColumns()
{
    // Refreshed first, so the footer texts measured below are current.
    m_footer->refresh();
    const QFontMetrics metrics = m_footer->fontMetrics();
    // One long text (a log's content, a note) does not push every other column out of the window.
    const int widest = std::max(120, m_view->viewport()->width() / 2);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_view->header()->isSectionHidden(c))
            continue;
        m_view->resizeColumnToContents(c);
        if (m_view->columnWidth(c) > widest)
            m_view->setColumnWidth(c, std::max(widest, m_view->header()->sectionSizeHint(c)));
        const QString footer = m_footer->isVisible() ? m_footer->text(m_model->fieldOfColumn(c)) : QString();
        if (!footer.isEmpty())
            m_view->setColumnWidth(c, std::max(m_view->columnWidth(c), metrics.horizontalAdvance(footer) + 12));
    }
}

void GridWidget::setFitColumnsToScreen(bool on)
{
    // Stretch fills the width with all columns; Interactive gives resizing back to the user.
    m_view->header()->setSectionResizeMode(on ? QHeaderView::Stretch : QHeaderView::Interactive);
}

QVector<int> GridWidget::selectedRows() const
{
    QVector<int> rows;
    // Group and footer rows map to -1 and are dropped; the flat rows are then sorted ascending.
    for (const QModelIndex& index : m_view->selectionModel()->selectedRows())
        if (const int row = sourceRowOf(index); row >= 0)
            rows << row;
    std::sort(rows.begin(), rows.end());
    return rows;
}

int GridWidget::currentRow() const
{
    return m_model->currentRow();
}

GridLayout GridWidget::readLayout() const
{
    GridLayout layout;
    const QHeaderView* header = m_view->header();
    // Walks the header in visual order, so the columns come out as the user sees them.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        GridColumnLayout column;
        column.field = m_model->fieldOfColumn(logical);
        column.caption = m_model->caption(logical);
        // Reflects only the user's hiding, not the hiding of grouped columns.
        column.visible = !m_hiddenByLayout.contains(column.field.toUpper());
        // A hidden section takes the remembered width, or 0 when none was recorded.
        column.width = header->isSectionHidden(logical) ? m_hiddenWidths.value(column.field.toUpper())
                                                        : header->sectionSize(logical);
        layout.columns << column;
    }
    layout.sorting = m_model->sortItems();
    layout.grouping = grouping();
    return layout;
}

void GridWidget::applyLayout(const GridLayout& layout)
{
    // Columns first, then sort, then grouping. Grouping may switch the view's model, and showModel
    // carries the header state over.
    applyColumns(layout.columns);
    setSortItems(layout.sorting);
    setGrouping(layout.grouping);
}

// Each listed field that still exists moves to the next visual position; unknown fields take no
// position. Unlisted columns keep their relative order after the listed ones. The hidden list is
// replaced, and widths above 0 are applied and remembered for hiding. For example, columns A, B, C
// with a layout C, A give C, A, B.
void GridWidget::applyColumns(const QVector<GridColumnLayout>& columns)
{
    QHeaderView* header = m_view->header();
    m_hiddenByLayout.clear();
    int visual = 0;
    for (const GridColumnLayout& column : columns) {
        const int logical = m_model->columnOfField(column.field);
        if (logical < 0)
            continue;
        header->moveSection(header->visualIndex(logical), visual++);
        if (column.width > 0) {
            header->resizeSection(logical, column.width);
            m_hiddenWidths.insert(column.field.toUpper(), column.width);
        }
        if (!column.visible)
            m_hiddenByLayout << column.field.toUpper();
    }
    updateHiddenColumns();
}

}  // namespace grid
