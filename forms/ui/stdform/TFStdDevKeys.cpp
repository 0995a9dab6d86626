// The standard form's keys: those of the record page's controls, of the list grid, and of the form.

#include "forms/ui/stdform/TFStdDev.h"

#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "forms/grid/StdListQuery.h"
#include "forms/stdform/StdFormRules.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "platform/SilentAbort.h"
#include "platform/Translate.h"
#include "session/TFSDM.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>

namespace {

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isCtrlDelete(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Delete && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool isMemo(const QWidget* control)
{
    return qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

// The name the status bar shows for a control: its own, or its nearest named parent's (a grid's
// inner view has none of its own).
QString nameOf(const QWidget* control, const QWidget* form)
{
    for (const QWidget* w = control; w && w != form; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QString();
}

int firstShownVisual(const QTreeView* view)
{
    const QHeaderView* header = view->header();
    for (int visual = 0; visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            return visual;
    return 0;
}

int lastShownColumn(const QTreeView* view)
{
    const QHeaderView* header = view->header();
    for (int visual = header->count() - 1; visual >= 0; --visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            return header->logicalIndex(visual);
    return -1;
}

}  // namespace

// The editors take Ctrl+Insert and F3 themselves (a line edit copies on Ctrl+Insert): the form
// looks at their keys first.
void TFStdDev::watchEditorKeys()
{
    for (QWidget* control : m_recordPage->findChildren<QWidget*>())
        control->installEventFilter(this);
    bool constants = false;
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        if (!isConstantsLookup(combo->property("listDataSet").toString()))
            continue;
        constants = true;
        combo->setToolTip(Translate(QStringLiteral("Kayıt seçimi için F3 e basınız"), false));
        combo->installEventFilter(this);
    }
    if (constants && FSDM && FSDM->TSABITLER && !FSDM->TSABITLER->isActive())
        FSDM->TSABITLER->open();
}

void TFStdDev::watchGridKeys()
{
    for (grid::GridWidget* grid : {m_listGrid, m_detailGrid})
        grid->view()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            m_focusName->setText(nameOf(now, this));
    });
}

bool TFStdDev::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (control && event->type() == QEvent::KeyPress && controlKey(control, static_cast<QKeyEvent*>(event)))
        return true;
    return TFormML::eventFilter(watched, event);
}

bool TFStdDev::controlKey(QWidget* control, const QKeyEvent* key)
{
    // Deleting is a command of its own with its question; the key combination alone never deletes.
    if (isCtrlDelete(key))
        return true;
    if (control == m_listGrid->view())
        return listGridKey(key);
    if (control == m_detailGrid->view())
        return false;
    return recordPageKey(control, key);
}

bool TFStdDev::recordPageKey(QWidget* control, const QKeyEvent* key)
{
    auto* combo = qobject_cast<QComboBox*>(control);
    if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier && combo
        && isConstantsLookup(combo->property("listDataSet").toString())) {
        guarded([&] { constantsLookup(combo); });
        return true;
    }
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ControlModifier && currentPage() == 1
        && m_recordPage->isAncestorOf(control) && ctrlInsertPostsAndInserts(objectName())) {
        guarded([this] { postAndInsert(); });
        return true;
    }
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && combo
        && !combo->property("dataField").toString().isEmpty()) {
        guarded([&] { clearLookup(combo); });
        return true;
    }
    if (isEnter(key) && !isMemo(control) && m_recordPage->isAncestorOf(control)) {
        const bool back = key->modifiers() & Qt::ShiftModifier;
        focusNextPrevChild(!back);
        return true;
    }
    return false;
}

// Enter in the list: a new row after the last column where the list takes new rows in place; the
// row opened for editing when the session asks for it; otherwise only the counter is brought up to date.
bool TFStdDev::listGridKey(const QKeyEvent* key)
{
    if (!isEnter(key) || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    // A cell being edited has the keys itself; the view sees only the keys between edits.
    const QModelIndex current = m_listGrid->view()->currentIndex();
    if (m_listEditing.insert && current.isValid() && current.column() == lastShownColumn(m_listGrid->view())) {
        guarded([this] { appendToListGrid(); });
        return true;
    }
    if (FSDM && FSDM->GridEnterIleYenile && !m_listGrid->selectedRows().isEmpty()) {
        guarded([this] { AYenile(); });
        return true;
    }
    RecordNoShow();
    return true;
}

void TFStdDev::appendToListGrid()
{
    leaveRow();
    if (tDBG->state() == db::DataSetState::Insert)
        tDBG->post();
    tDBG->append();
    // The grid follows the dataset to the new row; typing starts in its first shown column.
    QTreeView* view = m_listGrid->view();
    const QModelIndex row = view->currentIndex();
    const QModelIndex first = row.siblingAtColumn(view->header()->logicalIndex(firstShownVisual(view)));
    view->setCurrentIndex(first);
    view->edit(first);
    updateActions();
}

// Delete in a lookup box empties the field it edits, as choosing nothing would.
void TFStdDev::clearLookup(QComboBox* combo)
{
    const QString named = combo->property("dataSet").toString();
    TDDSet* dataSet = named.isEmpty() || named == tDBG->objectName() ? tDBG : findChild<TDDSet*>(named);
    db::Field* field = dataSet ? dataSet->findField(combo->property("dataField").toString()) : nullptr;
    if (!field || field->isReadOnly() || !dataSet->isActive() || dataSet->isEmpty())
        return;
    if (dataSet->state() == db::DataSetState::Browse) {
        if (dataSet == tDBG && !mayEditRow())
            return;
        dataSet->edit();
    }
    field->clear();
    combo->setCurrentIndex(-1);
    updateActions();
}

void TFStdDev::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        guarded([this] { Kapat(); });
        return;
    }
    const bool ctrlShift = event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    if (event->key() == Qt::Key_F11 && ctrlShift) {
        guarded([] { callService(stdFormServices().openPhoneBook, "Telefon Rehberi"); });
        return;
    }
    if (event->key() == Qt::Key_F12 && ctrlShift) {
        guarded([] { callService(stdFormServices().startExternalTool, "Harici Araç"); });
        return;
    }
    if (isCtrlDelete(event))
        return;
    TFormML::keyPressEvent(event);
}
