/*
 * Holds the ordered list of grouping fields and shows it as a row of buttons, rebuilt on each
 * change, with a hint label while the list is empty. Dropping a field drag appends the field, and
 * pressing a button removes its field. Every change goes through setGrouping, which ignores an
 * unchanged list and otherwise emits groupingChanged.
 */
#include "forms/ui/grid/GroupByBox.h"

#include "forms/ui/grid/GridTexts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>

namespace grid {

GroupByBox::GroupByBox(QWidget* parent) : QFrame(parent), m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("GroupByBox"));
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    m_layout->setContentsMargins(4, 2, 4, 2);
    // The hint lives as long as the box; rebuild takes it out and puts it back each time.
    m_hint = new QLabel(gridText(GridText::GroupByHint), this);
    m_hint->setEnabled(false);
    rebuild();
}

void GroupByBox::setGrouping(const QStringList& fields)
{
    if (fields == m_fields)
        return;
    m_fields = fields;
    rebuild();
    emit groupingChanged(m_fields);
}

void GroupByBox::addField(const QString& field)
{
    // An empty field or one already grouped (case-insensitive) is ignored.
    if (field.isEmpty() || m_fields.contains(field, Qt::CaseInsensitive))
        return;
    setGrouping(m_fields + QStringList{field});
}

void GroupByBox::removeField(const QString& field)
{
    QStringList rest = m_fields;
    // Removes only exact, case-sensitive matches.
    rest.removeAll(field);
    setGrouping(rest);
}

void GroupByBox::rebuild()
{
    // deleteLater is needed because rebuild can run inside a button's own clicked handler; the
    // hint is kept.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (item->widget() && item->widget() != m_hint)
            item->widget()->deleteLater();
        delete item;
    }
    m_hint->setVisible(m_fields.isEmpty());
    m_layout->addWidget(m_hint);
    for (const QString& field : m_fields) {
        auto* button = new QToolButton(this);
        // Uses the captionOf caption when set, otherwise the raw field name.
        button->setText((captionOf ? captionOf(field) : field) + QStringLiteral("  ✕"));
        button->setToolTip(gridText(GridText::RemoveGrouping));
        button->setObjectName(field);
        connect(button, &QToolButton::clicked, this, [this, field] { removeField(field); });
        m_layout->addWidget(button);
    }
    // The stretch keeps the buttons to the left.
    m_layout->addStretch();
}

void GroupByBox::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry a field are accepted.
    if (event->mimeData()->hasFormat(kFieldMimeType))
        event->acceptProposedAction();
}

void GroupByBox::dropEvent(QDropEvent* event)
{
    // addField ignores empty and duplicate fields.
    addField(QString::fromUtf8(event->mimeData()->data(kFieldMimeType)));
    event->acceptProposedAction();
}

}  // namespace grid
