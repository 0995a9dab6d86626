// Radio group over a list of item texts.
#include "localisation/ui/TRadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

// The layout is installed on the group box by parenting it to it. The button group owns no
// widgets, because the buttons are children of this box. Button ids are forwarded unchanged as
// itemClicked.
TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::itemClicked);
}

void TRadioGroup::setItems(const QStringList& items)
{
    // Deleting a button removes it from the button group and the layout, so the old items leave no
    // trace.
    for (QAbstractButton* b : m_group->buttons())
        delete b;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // Each button's id equals its position, so button(i), checkedId and itemClicked all use
        // list indices.
        m_group->addButton(button, i);
        layout()->addWidget(button);
    }
}

QStringList TRadioGroup::items() const
{
    QStringList texts;
    // Relies on the ids 0 to n-1 that setItems assigns.
    for (int i = 0; i < m_group->buttons().size(); ++i)
        texts << m_group->button(i)->text();
    return texts;
}

void TRadioGroup::setItemText(int index, const QString& text)
{
    if (QAbstractButton* b = m_group->button(index))
        b->setText(text);
}

int TRadioGroup::itemIndex() const
{
    // Returns -1 when no button is checked.
    return m_group->checkedId();
}

void TRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = m_group->button(index))
        b->setChecked(true);
}
