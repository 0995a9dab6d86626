#include "forms/ui/grid/FilterRow.h"

#include "forms/ui/grid/GridModel.h"

#include <QComboBox>
#include <QLineEdit>

namespace grid {

namespace {
const char* const kHint = "Filtrelemek için burayi kullaniniz";
}

FilterRow::FilterRow(GridModel* model, QHeaderView* header, QWidget* parent) : SectionRow(header, parent), m_model(model)
{
    setToolTip(QString::fromUtf8(kHint));
    setObjectName(QStringLiteral("FilterRow"));
    connect(model, &QAbstractItemModel::modelReset, this, &SectionRow::rebuild);
}

void FilterRow::setLookup(const QString& field, const CriteriaLookup& lookup)
{
    m_lookups.insert(field.toUpper(), lookup);
}

void FilterRow::setFilterable(const QString& field, bool on)
{
    on ? void(m_unfilterable.remove(field.toUpper())) : void(m_unfilterable.insert(field.toUpper()));
}

FilterColumn FilterRow::columnOf(int logical) const
{
    FilterColumn column;
    if (const db::FieldDef* def = m_model->defOfColumn(logical)) {
        column.field = def->name;
        column.kind = def->kind;
        column.displayFormat = def->displayFormat;
        if (m_lookups.contains(def->name.toUpper()))
            column.lookup = m_lookups.value(def->name.toUpper());
    }
    return column;
}

QWidget* FilterRow::createCell(int logical)
{
    const FilterColumn column = columnOf(logical);
    if (m_unfilterable.contains(column.field.toUpper())) {
        auto* none = new QLineEdit;
        none->setFrame(false);
        none->setEnabled(false);
        return none;
    }
    if (criteriaKindOf(column) == CriteriaFieldKind::Boolean) {
        auto* box = new QComboBox;
        box->addItem(QString(), QString());
        box->addItem(QStringLiteral("Evet"), QStringLiteral("1"));
        box->addItem(QStringLiteral("Hayır"), QStringLiteral("0"));
        box->setCurrentIndex(std::max(0, box->findData(m_texts.value(column.field.toUpper()))));
        connect(box, &QComboBox::currentIndexChanged, this, &FilterRow::cellEdited);
        return box;
    }
    auto* edit = new QLineEdit(m_texts.value(column.field.toUpper()));
    edit->setFrame(false);
    switch (criteriaKindOf(column)) {
    case CriteriaFieldKind::Number: edit->setToolTip(QStringLiteral("10, >10, <=10, <>10, 1..5")); break;
    case CriteriaFieldKind::Date:
    case CriteriaFieldKind::DateTime: edit->setToolTip(QStringLiteral("31.03.2026, >=01.03.2026, 01.03.2026..31.03.2026")); break;
    case CriteriaFieldKind::Time: edit->setToolTip(QStringLiteral("HH:MM")); break;
    default: edit->setToolTip(QStringLiteral("abc (ile başlayan), *abc (içeren), =abc, <>abc")); break;
    }
    connect(edit, &QLineEdit::editingFinished, this, &FilterRow::cellEdited);
    return edit;
}

// The hint shows in the first visible editor wide enough to hold it, rather than cut short.
void FilterRow::cellsPlaced()
{
    const QString hint = QString::fromUtf8(kHint);
    bool placed = false;
    for (int visual = 0; visual < header()->count(); ++visual) {
        auto* edit = qobject_cast<QLineEdit*>(cell(header()->logicalIndex(visual)));
        if (!edit || !edit->isVisible())
            continue;
        const bool fits = !placed && edit->fontMetrics().horizontalAdvance(hint) + 12 <= edit->width();
        edit->setPlaceholderText(fits ? hint : QString());
        placed = placed || fits;
    }
}

QString FilterRow::cellText(int logical) const
{
    if (auto* box = qobject_cast<QComboBox*>(cell(logical)))
        return box->currentData().toString();
    if (auto* edit = qobject_cast<QLineEdit*>(cell(logical)))
        return edit->text();
    return {};
}

CriteriaGroup FilterRow::criteria() const
{
    QVector<Criterion> items;
    for (int logical = 0; logical < cellCount(); ++logical)
        if (const FilterReading reading = readFilterText(columnOf(logical), cellText(logical)); reading.criterion)
            items << *reading.criterion;
    return filterRowCriteria(items);
}

void FilterRow::cellEdited()
{
    m_texts.clear();
    for (int logical = 0; logical < cellCount(); ++logical)
        if (!cellText(logical).isEmpty())
            m_texts.insert(m_model->fieldOfColumn(logical).toUpper(), cellText(logical));
    for (int logical = 0; logical < cellCount(); ++logical)
        if (auto* edit = qobject_cast<QLineEdit*>(cell(logical)))
            edit->setStyleSheet(readFilterText(columnOf(logical), edit->text()).valid ? QString()
                                                                                      : QStringLiteral("background: #ffd0d0"));
    const CriteriaGroup now = criteria();
    if (now == m_last)
        return;
    m_last = now;
    emit criteriaChanged(now);
}

void FilterRow::setFilterText(const QString& field, const QString& text)
{
    const int logical = m_model->columnOfField(field);
    if (auto* box = qobject_cast<QComboBox*>(cell(logical)))
        box->setCurrentIndex(std::max(0, box->findData(text)));
    else if (auto* edit = qobject_cast<QLineEdit*>(cell(logical)))
        edit->setText(text);
    cellEdited();
}

QString FilterRow::filterText(const QString& field) const
{
    return cellText(m_model->columnOfField(field));
}

void FilterRow::clear()
{
    for (int logical = 0; logical < cellCount(); ++logical) {
        if (auto* box = qobject_cast<QComboBox*>(cell(logical))) {
            const QSignalBlocker block(box);
            box->setCurrentIndex(0);
        } else if (auto* edit = qobject_cast<QLineEdit*>(cell(logical))) {
            edit->clear();
        }
    }
    cellEdited();
}

}  // namespace grid
