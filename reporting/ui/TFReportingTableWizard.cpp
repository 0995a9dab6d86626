/*
 * Lets the user pick a table or view from the connection, tick its fields, put the chosen fields
 * in order and pick up to six sort fields. On OK it returns the statement wizardStatement builds
 * from these choices. The field choice lives in m_choice, and the chosen list is rebuilt from it
 * after every change. m_filling marks check changes made by code, so they do not feed back into
 * the choice. The first row of the field list is the all-fields entry, and while it is ticked the
 * other rows are disabled.
 */
#include "reporting/ui/TFReportingTableWizard.h"

#include "platform/SilentAbort.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace reporting {

namespace {
// Text of row 0 of the field list, the entry that ticks every field.
const QString kAllFields = QStringLiteral("* (Tümü)");
}

TFReportingTableWizard::TFReportingTableWizard(db::Connection* cnn, QWidget* parent) : TFormML(parent), FCnn(cnn)
{
    setObjectName(QStringLiteral("FReportingTableWizard"));
    setWindowTitle(QStringLiteral("Tablo/View Seç"));
    txtTables = new QComboBox(this);
    txtTables->setObjectName(QStringLiteral("txtTables"));
    txtTables->setEditable(true);
    // Typed names are not added to the list; Enter is handled by the event filter instead.
    txtTables->setInsertPolicy(QComboBox::NoInsert);
    txtTables->setMinimumContentsLength(24);
    btnRefresh = new QPushButton(QStringLiteral("Yenile"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tablo/View Adı :"), this));
    top->addWidget(txtTables, 1);
    top->addWidget(btnRefresh);

    auto* tabs = new QTabWidget(this);
    lstFields = new QListWidget(tabs);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    tabs->addTab(lstFields, QStringLiteral("Alan Listesi"));
    auto* chosenPage = new QWidget(tabs);
    lstVisibleFlds = new QListWidget(chosenPage);
    lstVisibleFlds->setObjectName(QStringLiteral("lstVisibleFlds"));
    AUp = new QAction(QStringLiteral("&Yukarı Taşı"), this);
    AUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    ADown = new QAction(QStringLiteral("&Aşağı Taşı"), this);
    ADown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    ARemove = new QAction(QStringLiteral("&Kaldır"), this);
    auto* buttons = new QVBoxLayout;
    // Each action gets a tool button and is also added to the dialog, so its shortcut works from
    // any child.
    for (QAction* a : {AUp, ADown, ARemove}) {
        auto* b = new QToolButton(chosenPage);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(b);
        addAction(a);
    }
    buttons->addStretch(1);
    auto* chosenRow = new QHBoxLayout(chosenPage);
    chosenRow->addWidget(lstVisibleFlds, 1);
    chosenRow->addLayout(buttons);
    tabs->addTab(chosenPage, QStringLiteral("Seçilen Alanlar"));

    auto* sortGroup = new QGroupBox(QStringLiteral("Sıralama"), this);
    auto* sortGrid = new QGridLayout(sortGroup);
    // Six boxes in a three-row grid, two per row: i = 3 puts the label in row 1, column 2 and the
    // box in column 3.
    for (int i = 0; i < 6; ++i) {
        txtSort[i] = new QComboBox(sortGroup);
        txtSort[i]->setObjectName(QStringLiteral("txtSort%1").arg(i + 1));
        txtSort[i]->setEditable(true);
        txtSort[i]->setMinimumContentsLength(14);
        sortGrid->addWidget(new QLabel(QStringLiteral("Sıralama %1").arg(i + 1), sortGroup), i / 2, (i % 2) * 2);
        sortGrid->addWidget(txtSort[i], i / 2, (i % 2) * 2 + 1);
    }

    btnOk = new QPushButton(QStringLiteral("Tamam"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(tabs, 1);
    column->addWidget(sortGroup);
    column->addLayout(bottom);
    resize(560, 520);

    connect(btnRefresh, &QPushButton::clicked, this, [this] { guarded([this] { refreshTables(); }); });
    connect(txtTables, &QComboBox::textActivated, this, [this](const QString& t) { guarded([&] { chooseTable(t); }); });
    // Check changes made while the list is being filled or unticked by code are ignored.
    connect(lstFields, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling)
            itemChanged(lstFields->row(item), item->checkState() == Qt::Checked);
    });
    connect(lstVisibleFlds, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(AUp, &QAction::triggered, this, [this] {
        const int row = lstVisibleFlds->currentRow();
        // The moved field is selected again at its new row.
        m_choice.moveUp(row);
        showChosen(row - 1);
    });
    connect(ADown, &QAction::triggered, this, [this] {
        const int row = lstVisibleFlds->currentRow();
        m_choice.moveDown(row);
        showChosen(row + 1);
    });
    connect(ARemove, &QAction::triggered, this, [this] {
        const int row = lstVisibleFlds->currentRow();
        // An invalid row gives an empty name, which matches no field row.
        const QString field = m_choice.chosen().value(row);
        m_choice.remove(row);
        m_filling = true;
        // Starts at 1 to skip the all-fields row; m_filling keeps these unticks from reaching
        // itemChanged.
        for (int i = 1; i < lstFields->count(); ++i)
            if (lstFields->item(i)->text() == field)
                lstFields->item(i)->setCheckState(Qt::Unchecked);
        m_filling = false;
        // Keeps the selection on the same row, or on the new last row: removing row 2 of three
        // selects row 1, and removing the only field gives -1.
        showChosen(std::min(row, int(m_choice.chosen().size()) - 1));
    });
    // Enter in the table box chooses the typed table; it does not close the window.
    txtTables->installEventFilter(this);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    updateButtons();
}

bool TFReportingTableWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtTables && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { chooseTable(txtTables->currentText()); });
            // Consuming the key keeps Enter from reaching the default OK button.
            return true;
        }
    }
    return TFormML::eventFilter(watched, event);
}

QString TFReportingTableWizard::ShowWizard(db::Connection* Cnn)
{
    TFReportingTableWizard wizard(Cnn);
    // The table list is filled before the dialog opens; a failure there still lets the dialog
    // open.
    guarded([&] { wizard.refreshTables(); });
    // Cancel or Esc gives an empty string.
    if (wizard.exec() != QDialog::Accepted)
        return {};
    return wizard.statement();
}

QString TFReportingTableWizard::statement() const
{
    // With no table or no chosen field, the statement is empty.
    if (m_table.isEmpty() || m_choice.chosen().isEmpty())
        return {};
    QStringList sorts;
    // All six sort texts are passed in box order, blank ones included.
    for (QComboBox* box : txtSort)
        sorts << box->currentText();
    return wizardStatement(m_table, m_choice.chosen(), sorts);
}

void TFReportingTableWizard::refreshTables()
{
    // The typed name is kept only if the refreshed list still has it.
    const QString typed = txtTables->currentText();
    const QStringList tables = FCnn ? wizardTables(*FCnn) : QStringList();
    txtTables->clear();
    txtTables->addItems(tables);
    txtTables->setCurrentText(tables.contains(typed) ? typed : QString());
}

void TFReportingTableWizard::chooseTable(const QString& table)
{
    m_table = table;
    // Without a connection the field list is empty and only the all-fields row remains.
    const QStringList fields = FCnn ? wizardFields(*FCnn, table) : QStringList();
    m_choice.setFields(fields);
    m_filling = true;
    lstFields->clear();
    for (const QString& f : QStringList(kAllFields) + fields) {
        auto* item = new QListWidgetItem(f, lstFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_filling = false;
    // Each sort box keeps its choice when the new table has that field; the blank first item means
    // no sort.
    for (QComboBox* box : txtSort) {
        const QString kept = box->currentText();
        box->clear();
        box->addItem(QString());
        box->addItems(fields);
        box->setCurrentText(fields.contains(kept) ? kept : QString());
    }
    // The chosen list is rebuilt with nothing selected.
    showChosen(-1);
}

void TFReportingTableWizard::itemChanged(int row, bool checked)
{
    // Row 0 sets or clears every field at once and locks the single rows while it is ticked.
    if (row == 0) {
        m_choice.checkAll(checked);
        for (int i = 1; i < lstFields->count(); ++i) {
            QListWidgetItem* item = lstFields->item(i);
            item->setFlags(checked ? item->flags() & ~Qt::ItemIsEnabled : item->flags() | Qt::ItemIsEnabled);
        }
    } else {
        m_choice.check(lstFields->item(row)->text(), checked);
    }
    // The current row is passed on so the selection survives the rebuild.
    showChosen(lstVisibleFlds->currentRow());
}

void TFReportingTableWizard::showChosen(int selectRow)
{
    lstVisibleFlds->clear();
    lstVisibleFlds->addItems(m_choice.chosen());
    lstVisibleFlds->setCurrentRow(selectRow);
    updateButtons();
}

void TFReportingTableWizard::updateButtons()
{
    const int row = lstVisibleFlds->currentRow();
    // m_choice decides the bounds, so a row of -1 or an end row disables the matching buttons.
    AUp->setEnabled(m_choice.canMoveUp(row));
    ADown->setEnabled(m_choice.canMoveDown(row));
    ARemove->setEnabled(m_choice.canRemove(row));
}

}  // namespace reporting
