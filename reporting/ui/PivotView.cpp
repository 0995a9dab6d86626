/*
 * A pivot table widget with five list wells above a table. The wells show where each field of the
 * report rows stands: hidden, filter, columns, rows or data. Dragging items between wells, the
 * wells' context menus and the filter dialog all change the PivotLayout. Each change goes through
 * rebuild, which recomputes the pivot model from the rows and the layout, refills the wells and
 * the table, and then layoutChanged is emitted. Expanding or collapsing a header changes only the
 * model's state, so only the table is redrawn.
 */
#include "reporting/ui/PivotView.h"

#include "reporting/engine/ReportData.h"
#include "reporting/pivot/PivotGrid.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace reporting {

namespace {

const char* const kAreaProperty = "pivotArea";

QListWidget* pivotWell(PivotArea area, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setProperty(kAreaProperty, int(area));
    // Items can be dragged within a well and between wells; a drag moves them and does not copy
    // them.
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDefaultDropAction(Qt::MoveAction);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumHeight(48);
    return list;
}

QWidget* pivotWellBox(const QString& caption, QListWidget* well, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* label = new QLabel(caption, box);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    layout->addWidget(well);
    return box;
}

// These captions are used both in the data well's item texts and in its context menu.
QString pivotSummaryName(PivotSummary s)
{
    switch (s) {
    case PivotSummary::Sum: return QStringLiteral("Toplam");
    case PivotSummary::Count: return QStringLiteral("Sayı");
    case PivotSummary::Average: return QStringLiteral("Ortalama");
    case PivotSummary::Min: return QStringLiteral("En Az");
    case PivotSummary::Max: return QStringLiteral("En Çok");
    }
    return {};
}

bool pivotIsNumber(db::FieldKind k)
{
    switch (k) {
    case db::FieldKind::SmallInt:
    case db::FieldKind::Word:
    case db::FieldKind::Integer:
    case db::FieldKind::LargeInt:
    case db::FieldKind::Float:
    case db::FieldKind::Currency:
    case db::FieldKind::BCD:
    case db::FieldKind::FMTBCD: return true;
    default: return false;
    }
}

}  // namespace

// Every field is listed. A numeric field whose name does not end in "ID" (any case, so
// "CustomerId" too) goes to the data area in field order, and the first string field goes to the
// rows. For CUSTOMERID, NAME, CITY and AMOUNT, AMOUNT becomes data 0 and NAME the row field, while
// CUSTOMERID and CITY are only listed.
PivotLayout defaultPivotLayout(const ReportDataSource& rows)
{
    PivotLayout layout;
    bool placedRow = false;
    int data = 0;
    for (int f = 0; f < rows.fieldCount(); ++f) {
        const QString name = rows.fieldName(f);
        layout.fields.append(PivotField{name});
        if (pivotIsNumber(rows.fieldKind(f)) && !name.endsWith(QLatin1String("ID"), Qt::CaseInsensitive))
            layout.place(name, PivotArea::Data, data++);
        else if (!placedRow && (rows.fieldKind(f) == db::FieldKind::String || rows.fieldKind(f) == db::FieldKind::WideString)) {
            layout.place(name, PivotArea::Row, 0);
            placedRow = true;
        }
    }
    return layout;
}

PivotView::PivotView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* wells = new QWidget(this);
    auto* grid = new QGridLayout(wells);
    grid->setContentsMargins(0, 0, 0, 0);
    m_hidden = pivotWell(PivotArea::Hidden, wells);
    m_filter = pivotWell(PivotArea::Filter, wells);
    m_columns = pivotWell(PivotArea::Column, wells);
    m_rowsWell = pivotWell(PivotArea::Row, wells);
    m_data = pivotWell(PivotArea::Data, wells);
    grid->addWidget(pivotWellBox(QStringLiteral("Alanlar"), m_hidden, wells), 0, 0);
    grid->addWidget(pivotWellBox(QStringLiteral("Filtre"), m_filter, wells), 0, 1);
    grid->addWidget(pivotWellBox(QStringLiteral("Sütunlar"), m_columns, wells), 0, 2);
    grid->addWidget(pivotWellBox(QStringLiteral("Satırlar"), m_rowsWell, wells), 0, 3);
    grid->addWidget(pivotWellBox(QStringLiteral("Veriler"), m_data, wells), 0, 4);
    // The wells are kept to a short strip, and the table takes all the remaining height.
    wells->setMaximumHeight(96);
    layout->addWidget(wells);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("pivotGrid"));
    m_table->horizontalHeader()->setVisible(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_table, 1);
    connect(m_table, &QTableWidget::cellClicked, this, &PivotView::cellClicked);
    for (QListWidget* well : {m_hidden, m_filter, m_columns, m_rowsWell, m_data}) {
        // A drop lands after the drag's own removal: the wells are read once both are done.
        connect(well->model(), &QAbstractItemModel::rowsInserted, this, [this] {
            if (!m_filling)
                QTimer::singleShot(0, this, [this] { readWells(); });
        });
    }
    m_data->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_data, &QWidget::customContextMenuRequested, this, &PivotView::dataMenu);
    for (QListWidget* axis : {m_rowsWell, m_columns}) {
        axis->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(axis, &QWidget::customContextMenuRequested, this, [this, axis](const QPoint& at) { sortMenu(axis, at); });
    }
    // The item's UserRole holds the field name. Double-clicking a filter field opens its value
    // list.
    connect(m_filter, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { filterValues(item->data(Qt::UserRole).toString()); });
}

QListWidget* PivotView::well(PivotArea area) const
{
    switch (area) {
    case PivotArea::Hidden: return m_hidden;
    case PivotArea::Filter: return m_filter;
    case PivotArea::Column: return m_columns;
    case PivotArea::Row: return m_rowsWell;
    case PivotArea::Data: return m_data;
    }
    // An area outside the five known ones falls back to the hidden well.
    return m_hidden;
}

void PivotView::setRows(const ReportDataSource* rows, const PivotLayout& layout)
{
    // Only the pointer is kept, and it is read again on every rebuild.
    m_rows = rows;
    m_layout = layout;
    // Every field of the rows has a place, the hidden well at least.
    if (rows)
        for (int f = 0; f < rows->fieldCount(); ++f)
            if (!m_layout.find(rows->fieldName(f)))
                m_layout.fields.append(PivotField{rows->fieldName(f)});
    rebuild();
}

void PivotView::setPivotLayout(const PivotLayout& layout)
{
    // Unlike setRows, this counts as a user-visible change and emits layoutChanged.
    setRows(m_rows, layout);
    emit layoutChanged();
}

void PivotView::setSummary(const QString& field, PivotSummary summary)
{
    if (PivotField* f = m_layout.find(field)) {
        f->summary = summary;
        rebuild();
        emit layoutChanged();
    }
}

void PivotView::setExcluded(const QString& field, const QStringList& values)
{
    if (PivotField* f = m_layout.find(field)) {
        f->excluded = values;
        rebuild();
        emit layoutChanged();
    }
}

void PivotView::rebuild()
{
    // With no rows the model keeps whatever it was last built from, and only the wells and the
    // table are refilled.
    if (m_rows)
        m_model.build(*m_rows, m_layout);
    fillWells();
    fillTable();
}

void PivotView::fillWells()
{
    // Clearing and refilling the lists fires rowsInserted. This flag keeps those inserts from
    // being read back as a user's drag.
    m_filling = true;
    for (PivotArea area : {PivotArea::Hidden, PivotArea::Filter, PivotArea::Column, PivotArea::Row, PivotArea::Data}) {
        QListWidget* list = well(area);
        list->clear();
        for (const PivotField* f : m_layout.area(area)) {
            QString text = f->shownCaption();
            if (area == PivotArea::Data)
                text = pivotSummaryName(f->summary) + QStringLiteral(" - ") + text;
            if (area == PivotArea::Filter && !f->excluded.isEmpty())
                text += QStringLiteral(" (süzülmüş)");
            auto* item = new QListWidgetItem(text, list);
            // The field name, not the shown caption, is what readWells, the menus and the filter
            // dialog look the field up by.
            item->setData(Qt::UserRole, f->field);
        }
    }
    m_filling = false;
}

void PivotView::readWells()
{
    // Every item's well and row become its field's area and index. A field dropped at the top of
    // the data well gets index 0.
    PivotLayout read = m_layout;
    for (PivotArea area : {PivotArea::Hidden, PivotArea::Filter, PivotArea::Column, PivotArea::Row, PivotArea::Data}) {
        QListWidget* list = well(area);
        for (int i = 0; i < list->count(); ++i)
            if (PivotField* f = read.find(list->item(i)->data(Qt::UserRole).toString())) {
                f->area = area;
                f->index = i;
            }
    }
    // A drop that leaves every field where it was changes nothing, so nothing is rebuilt and no
    // signal is emitted.
    if (read == m_layout)
        return;
    m_layout = read;
    rebuild();
    emit layoutChanged();
}

void PivotView::fillTable()
{
    const PivotGrid grid = pivotGrid(m_model);
    // Spans belong to the view and are not removed by clear(), so they are cleared first;
    // otherwise old spans would cover the new cells.
    m_table->clearSpans();
    m_table->clear();
    m_table->setRowCount(grid.rowCount());
    m_table->setColumnCount(grid.columnCount());
    QFont bold = m_table->font();
    bold.setBold(true);
    const QColor header = palette().color(QPalette::Button);
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            const PivotGridCell& cell = grid.at(r, c);
            // Cells under another cell's span, and empty cells, get no item.
            if (cell.role == PivotGridCell::Covered || cell.role == PivotGridCell::Empty)
                continue;
            auto* item = new QTableWidgetItem(cell.text);
            // Anything that is neither a value nor a total is a header. Headers are painted in the
            // button colour and left-aligned, values are right-aligned, and totals are bold.
            const bool isHeader = cell.role != PivotGridCell::Value && cell.role != PivotGridCell::Total;
            if (isHeader)
                item->setBackground(header);
            if (isHeader || cell.total)
                item->setFont(bold);
            item->setTextAlignment(isHeader ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                            : Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            m_table->setItem(r, c, item);
            if (cell.rowSpan > 1 || cell.columnSpan > 1)
                m_table->setSpan(r, c, cell.rowSpan, cell.columnSpan);
        }
    }
    m_table->resizeColumnsToContents();
}

void PivotView::cellClicked(int row, int column)
{
    const PivotGrid grid = pivotGrid(m_model);
    // The grid is computed again from the model, and a click outside it is ignored.
    if (row >= grid.rowCount() || column >= grid.columnCount())
        return;
    const PivotGridCell& cell = grid.at(row, column);
    if (!cell.expandable || cell.line < 0)
        return;
    // The first argument chooses the row axis for a row header and the column axis otherwise. Only
    // the table is refilled, because the layout did not change.
    m_model.setExpanded(cell.role == PivotGridCell::RowHeader, cell.line, !cell.expanded);
    fillTable();
}

void PivotView::dataMenu(const QPoint& at)
{
    QListWidgetItem* item = m_data->itemAt(at);
    if (!item)
        return;
    const QString field = item->data(Qt::UserRole).toString();
    QMenu menu(this);
    for (PivotSummary s : {PivotSummary::Sum, PivotSummary::Count, PivotSummary::Average, PivotSummary::Min, PivotSummary::Max})
        connect(menu.addAction(pivotSummaryName(s)), &QAction::triggered, this, [this, field, s] { setSummary(field, s); });
    menu.exec(m_data->viewport()->mapToGlobal(at));
}

void PivotView::setSort(const QString& field, bool byValue, bool descending)
{
    if (PivotField* f = m_layout.find(field)) {
        f->sortByValue = byValue;
        f->descending = descending;
        rebuild();
        emit layoutChanged();
    }
}

// A row or column field's order: by its labels or by the first data field's totals, either way.
void PivotView::sortMenu(QListWidget* axis, const QPoint& at)
{
    QListWidgetItem* item = axis->itemAt(at);
    if (!item)
        return;
    const QString field = item->data(Qt::UserRole).toString();
    const PivotField* f = m_layout.find(field);
    if (!f)
        return;
    QMenu menu(this);
    const struct {
        const char* caption;
        bool byValue;
        bool descending;
    } orders[] = {{"Etikete Göre Artan", false, false},
                  {"Etikete Göre Azalan", false, true},
                  {"Değere Göre Artan", true, false},
                  {"Değere Göre Azalan", true, true}};
    for (const auto& order : orders) {
        QAction* a = menu.addAction(QString::fromUtf8(order.caption));
        a->setCheckable(true);
        // The order currently in force is shown checked.
        a->setChecked(f->sortByValue == order.byValue && f->descending == order.descending);
        connect(a, &QAction::triggered, this, [this, field, order] { setSort(field, order.byValue, order.descending); });
    }
    menu.exec(axis->viewport()->mapToGlobal(at));
}

void PivotView::filterValues(const QString& field)
{
    PivotField* f = m_layout.find(field);
    if (!f)
        return;
    QDialog dialog(this);
    dialog.setWindowTitle(f->shownCaption());
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    // Every value the model knows for the field is offered. Excluded values start unchecked, all
    // others checked.
    for (const QString& value : m_model.valuesOf(field)) {
        auto* item = new QListWidgetItem(value, list);
        item->setCheckState(f->excluded.contains(value) ? Qt::Unchecked : Qt::Checked);
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QStringList excluded;
    // Any value that is not checked is excluded. If every box is checked, the list is empty and
    // the field filters nothing.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() != Qt::Checked)
            excluded << list->item(i)->text();
    setExcluded(field, excluded);
}

}  // namespace reporting
