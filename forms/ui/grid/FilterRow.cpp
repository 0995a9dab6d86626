/*
 * Builds one filter editor per header column and turns their texts into the list's criteria.
 * SectionRow asks for the editors through createCell. A column marked unfilterable gets a disabled
 * edit, a yes/no column gets a combo box, and any other column gets a line edit with a drop-down
 * of the column's values. Every edit goes through cellEdited: it copies all texts into m_texts by
 * upper-cased field, tints editors whose text does not read, and emits criteriaChanged only when
 * the criteria differ from the last ones sent. Because m_texts outlives a model reset, editors
 * rebuilt afterwards start from the texts they held before.
 */
#include "forms/ui/grid/FilterRow.h"

#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridSource.h"
#include "forms/ui/grid/GridTexts.h"

#include <QComboBox>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <algorithm>

namespace grid {

FilterRow::FilterRow(GridModel* model, QHeaderView* header, QWidget* parent) : SectionRow(header, parent), m_model(model)
{
    setToolTip(gridText(GridText::FilterRowHint));
    setObjectName(QStringLiteral("FilterRow"));
    // A reset recreates every editor, and createCell refills each one from m_texts, so the filters
    // the user typed survive a reload.
    connect(model, &QAbstractItemModel::modelReset, this, &SectionRow::rebuild);
}

void FilterRow::setLookup(const QString& field, const CriteriaLookup& lookup)
{
    // Keys are upper-cased here and in columnOf, so callers may spell the field in any case.
    m_lookups.insert(field.toUpper(), lookup);
}

void FilterRow::setFilterable(const QString& field, bool on)
{
    // Each branch is cast to void because remove returns a bool and insert returns an iterator,
    // while the conditional needs one type.
    on ? void(m_unfilterable.remove(field.toUpper())) : void(m_unfilterable.insert(field.toUpper()));
}

FilterColumn FilterRow::columnOf(int logical) const
{
    // A column with no field definition stays default: empty field, String kind, no lookup. The
    // criteria code then reads it with an empty field name.
    FilterColumn column;
    if (const db::FieldDef* def = m_model->defOfColumn(logical)) {
        column.field = def->name;
        column.kind = def->kind;
        column.displayFormat = def->displayFormat;
        // Checking first leaves the optional lookup empty for an unmapped field, so criteriaKindOf
        // does not treat the column as a lookup.
        if (m_lookups.contains(def->name.toUpper()))
            column.lookup = m_lookups.value(def->name.toUpper());
    }
    return column;
}

QWidget* FilterRow::createCell(int logical)
{
    const FilterColumn column = columnOf(logical);
    if (m_unfilterable.contains(column.field.toUpper())) {
        // The disabled edit has no signal connection and no text, so cellText gives "" for it and
        // it never adds a criterion.
        auto* none = new QLineEdit;
        none->setFrame(false);
        none->setEnabled(false);
        return none;
    }
    if (criteriaKindOf(column) == CriteriaFieldKind::Boolean) {
        auto* box = new QComboBox;
        // The blank first item has empty data, which cellText returns and readFilterText treats as
        // no criterion.
        box->addItem(QString(), QString());
        box->addItem(QStringLiteral("Evet"), QStringLiteral("1"));
        box->addItem(QStringLiteral("Hayır"), QStringLiteral("0"));
        // findData gives -1 for a saved text with no matching item, and std::max turns that into
        // the blank item. The signal is connected only afterwards, so restoring the choice does
        // not fire cellEdited.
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
    // editingFinished fires on Enter or loss of focus, so the criteria are not recomputed on every
    // keystroke.
    connect(edit, &QLineEdit::editingFinished, this, &FilterRow::cellEdited);
    addValueButton(edit, logical);
    return edit;
}

void FilterRow::addValueButton(QLineEdit* edit, int logical)
{
    QAction* button = edit->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("FilterValuesButton"));
    button->setToolTip(QStringLiteral("Kolon değerleri"));
    connect(button, &QAction::triggered, this, [this, edit, logical] { showValueMenu(edit, logical); });
}

// The values of the rows the list holds, each once, in the column's own order. The list holds only
// the rows of the column's own filter once it has one: the values seen before it had one stay on
// offer, so that another value can be chosen in its place.
QVector<QVariant> FilterRow::columnValues(int logical)
{
    const FilterColumn column = columnOf(logical);
    const QString key = column.field.toUpper();
    // An editor with no text starts afresh. An editor with text starts from the list offered last
    // time, so rows its own filter now hides can still be picked. For example, after choosing "=A"
    // from A, B and C, the list offers B and C again even though only A rows remain.
    QVector<QVariant> values = cellText(logical).isEmpty() ? QVector<QVariant>() : m_valuesOffered.value(key);
    QSet<QString> seen;
    for (const QVariant& value : values)
        seen.insert(valueFilterText(column, value));
    // This walks the source's rows, not just those shown, so rows already fetched but not yet
    // handed to the view count too.
    for (int row = 0; row < m_model->source()->rowCount(); ++row) {
        const QVariant value = m_model->value(row, logical);
        const QString text = valueFilterText(column, value);
        // Values are de-duplicated by their filter text: two date-times in the same minute give
        // one choice. NULL and empty values are left to the fixed blank choices.
        if (!text.isEmpty() && !seen.contains(text)) {
            seen.insert(text);
            values << value;
        }
    }
    // Values of different or incomparable types fall back to a locale-aware comparison of their
    // strings.
    std::sort(values.begin(), values.end(), [](const QVariant& a, const QVariant& b) {
        const QPartialOrdering order = QVariant::compare(a, b);
        if (order == QPartialOrdering::Unordered)
            return a.toString().localeAwareCompare(b.toString()) < 0;
        return order == QPartialOrdering::Less;
    });
    // The sorted list is kept for the next opening, where it forms the starting set while the
    // column is filtered.
    m_valuesOffered.insert(key, values);
    return values;
}

QVector<QPair<QString, QString>> FilterRow::valueChoices(int logical)
{
    // The three fixed choices come first: the empty text clears the filter, "=" asks for blanks
    // and "<>" asks for non-blanks.
    QVector<QPair<QString, QString>> choices{{QStringLiteral("(Tümü)"), QString()},
                                             {QStringLiteral("(Boşlar)"), QStringLiteral("=")},
                                             {QStringLiteral("(Boş Olmayanlar)"), QStringLiteral("<>")}};
    const FilterColumn column = columnOf(logical);
    for (const QVariant& value : columnValues(logical)) {
        const QString text = valueFilterText(column, value);
        // Text values arrive as "=abc", so the menu shows "abc" but applies "=abc" as an exact
        // match rather than a begins-with. A bare "=" is excluded from the stripping.
        const bool equalSign = text.startsWith(QLatin1Char('=')) && text != QLatin1String("=");
        choices.append({equalSign ? text.mid(1) : text, text});
    }
    return choices;
}

void FilterRow::showValueMenu(QLineEdit* edit, int logical)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("FilterValues"));
    // The menu deletes itself once closed, so repeated openings do not pile up menus under this
    // row.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QVector<QPair<QString, QString>> choices = valueChoices(logical);
    for (int i = 0; i < choices.size(); ++i) {
        // The separator goes after the three fixed choices, ahead of the column's own values.
        if (i == 3)
            menu->addSeparator();
        const QString text = choices[i].second;
        // The cells are made anew when the list reopens: a menu left open must not reach a gone one.
        connect(menu->addAction(choices[i].first), &QAction::triggered, this, [this, cellEdit = QPointer(edit), text] {
            if (!cellEdit)
                return;
            cellEdit->setText(text);
            // setText does not emit editingFinished, so the criteria are recomputed explicitly.
            cellEdited();
        });
    }
    // popup does not block, and it places the menu under the editor's bottom-left corner.
    menu->popup(edit->mapToGlobal(edit->rect().bottomLeft()));
}

// The hint shows in the first visible editor wide enough to hold it, rather than cut short.
void FilterRow::cellsPlaced()
{
    const QString hint = gridText(GridText::FilterRowHint);
    bool placed = false;
    // The walk goes in visual order, so "first" means the leftmost editor on screen even after
    // columns are moved.
    for (int visual = 0; visual < header()->count(); ++visual) {
        auto* edit = qobject_cast<QLineEdit*>(cell(header()->logicalIndex(visual)));
        if (!edit || !edit->isVisible())
            continue;
        // The 12 pixels are room beyond the hint's text width. Once one editor takes the hint,
        // every later editor has its placeholder cleared, so resizing can move the hint to another
        // column.
        const bool fits = !placed && edit->fontMetrics().horizontalAdvance(hint) + 12 <= edit->width();
        edit->setPlaceholderText(fits ? hint : QString());
        placed = placed || fits;
    }
}

QString FilterRow::cellText(int logical) const
{
    // A combo box yields its item data ("", "1" or "0"), not the shown word, so the texts match
    // readBoolean.
    if (auto* box = qobject_cast<QComboBox*>(cell(logical)))
        return box->currentData().toString();
    if (auto* edit = qobject_cast<QLineEdit*>(cell(logical)))
        return edit->text();
    return {};
}

CriteriaGroup FilterRow::criteria() const
{
    QVector<Criterion> items;
    // An empty or unreadable text gives no criterion and is simply skipped, so one bad editor does
    // not block the others.
    for (int logical = 0; logical < cellCount(); ++logical)
        if (const FilterReading reading = readFilterText(columnOf(logical), cellText(logical)); reading.criterion)
            items << *reading.criterion;
    return filterRowCriteria(items);
}

void FilterRow::cellEdited()
{
    // Cleared from scratch so an emptied editor drops its saved text instead of reappearing after
    // a reset.
    m_texts.clear();
    for (int logical = 0; logical < cellCount(); ++logical)
        if (!cellText(logical).isEmpty())
            m_texts.insert(m_model->fieldOfColumn(logical).toUpper(), cellText(logical));
    for (int logical = 0; logical < cellCount(); ++logical)
        if (auto* edit = qobject_cast<QLineEdit*>(cell(logical)))
            edit->setStyleSheet(readFilterText(columnOf(logical), edit->text()).valid ? QString()
                                                                                      : QStringLiteral("background: #ffd0d0"));
    const CriteriaGroup now = criteria();
    // An editingFinished with no real change, or a second call from a combo's signal, emits
    // nothing.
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
            // Blocking each combo's signal keeps a clear-all to the single recomputation below
            // instead of one per combo box.
            const QSignalBlocker block(box);
            box->setCurrentIndex(0);
        } else if (auto* edit = qobject_cast<QLineEdit*>(cell(logical))) {
            edit->clear();
        }
    }
    cellEdited();
}

}  // namespace grid
