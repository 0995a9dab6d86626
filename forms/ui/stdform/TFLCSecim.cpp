/*
 * A modal check-list dialog. The constructor makes one checkable row per item and keeps the item's
 * name under Qt::UserRole. checkedNames walks the rows in order and collects the names of the
 * ticked ones. choose runs the dialog and returns those names only when it is accepted.
 */
#include "forms/ui/stdform/TFLCSecim.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFLCSecim::TFLCSecim(const QString& caption, const QVector<Item>& items, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("FLCSecim"));
    setWindowTitle(caption);
    m_list->setObjectName(QStringLiteral("lcSecim"));
    for (const Item& item : items) {
        // An empty label falls back to the name for display; the result still uses the name.
        auto* row = new QListWidgetItem(item.label.isEmpty() ? item.name : item.label, m_list);
        row->setData(Qt::UserRole, item.name);
        // Without ItemIsEditable the text cannot change; only the tick can.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&Tamam"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOK"));
    // As the default button, OK takes the Enter key.
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("&Vazgeç"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BtnVazgec"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(360, 420);
}

QStringList TFLCSecim::checkedNames() const
{
    QStringList names;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            names << m_list->item(i)->data(Qt::UserRole).toString();
    return names;
}

std::optional<QStringList> TFLCSecim::choose(const QString& caption, const QVector<Item>& items, QWidget* parent)
{
    TFLCSecim dialog(caption, items, parent);
    // Cancel, Esc or closing the window give nullopt, while OK with nothing ticked gives an empty
    // list, so a caller can tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.checkedNames();
}
