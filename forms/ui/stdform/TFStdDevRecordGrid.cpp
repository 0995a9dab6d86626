// The record grid of the standard form: the rows that belong to the list's current row (a
// document's lines under its header), edited on the record page together with the row itself.

#include "forms/ui/stdform/TFStdDev.h"

#include "data/TDDSet.h"
#include "data/TDDTransaction.h"
#include "forms/grid/GridLayoutStore.h"
#include "forms/stdform/FormValues.h"
#include "forms/stdform/RecordRules.h"
#include "forms/ui/grid/DataSetGridSource.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "platform/Messages.h"
#include "platform/ProgramIdentity.h"
#include "platform/SilentAbort.h"

#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

bool editing(const db::DataSet& ds)
{
    return ds.state() == db::DataSetState::Edit || ds.state() == db::DataSetState::Insert;
}

// Entering the grid is a focus change, not a user command: its errors are told and nothing more.
template <typename Body>
void tellingErrors(Body&& body)
{
    try {
        body();
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        ShowMsg(QString::fromUtf8(e.what()));
    }
}

class FocusWatcher : public QObject {
public:
    FocusWatcher(QObject* parent, std::function<void()> entered) : QObject(parent), m_entered(std::move(entered)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_entered();
        return false;
    }

private:
    std::function<void()> m_entered;
};

}  // namespace

void TFStdDev::SettRec(TDDSet* dataSet)
{
    if (FtRec == dataSet)
        return;
    if (FtRec)
        FtRec->beforeInsert = tRecOrgBeforeInsert;
    delete m_recordGrid;
    delete m_recordSource;
    m_recordGrid = nullptr;
    m_recordSource = nullptr;
    FtRec = dataSet;
    if (!FtRec)
        return;
    tRecOrgBeforeInsert = FtRec->beforeInsert;
    FtRec->beforeInsert = [this](db::DataSet& ds) { recordGridBeforeInsert(ds); };
    buildRecordGrid();
}

void TFStdDev::buildRecordGrid()
{
    m_recordSource = new grid::DataSetGridSource(FtRec, this);
    m_recordGrid = new grid::GridWidget(m_recordSource, m_recordLayout->parentWidget());
    m_recordGrid->setObjectName(QStringLiteral("RDBD"));
    m_recordGrid->setAutoEdit(true);
    // A handful of lines under one row: nothing to filter or group.
    m_recordGrid->setFilterRowVisible(false);
    m_recordGrid->setGroupByBoxVisible(false);
    m_recordLayout->addWidget(m_recordGrid, 2);
    m_recordGrid->view()->installEventFilter(
        new FocusWatcher(m_recordGrid, [this] { guarded([this] { recordGridEntered(); }); }));
    connect(FtRec, &db::DataSet::stateChanged, this, [this] { updateActions(); });
    connect(FtRec, &db::DataSet::rowsReplaced, this, [this] { updateActions(); });
}

bool TFStdDev::recordGridShown() const
{
    return m_recordGrid && currentPage() == 1;
}

// The lines need the key of their header: a header still being inserted is saved first, under the
// same mandatory-field rule as its own save, and stays open for editing. False when it could not be.
bool TFStdDev::saveNewListRow()
{
    if (tDBG->state() != db::DataSetState::Insert)
        return true;
    bool saved = false;
    tellingErrors([&] {
        storeEditors();
        ZorunluAlanKontrol(*tDBG, mandatoryFields(ZorunluAlan));
        tDBG->post();
        saved = true;
        tDBG->edit();
    });
    return saved;
}

void TFStdDev::recordGridEntered()
{
    saveNewListRow();
}

// A line added while its header cannot be saved would belong to no header: it is not added. The
// form's own commands save the header before they add (the lines' dataset would post its master
// itself, without the record page's editors); this catches lines added by other means.
void TFStdDev::recordGridBeforeInsert(db::DataSet& dataSet)
{
    if (!saveNewListRow())
        abortSilently();
    if (tRecOrgBeforeInsert)
        tRecOrgBeforeInsert(dataSet);
}

// On the record page the lines follow the list's row; elsewhere they are closed, their layout kept.
void TFStdDev::followListRow()
{
    if (!FtRec)
        return;
    if (currentPage() == 1) {
        if (!FtRec->isActive() || (FtRec->state() == db::DataSetState::Browse && !FtRec->HasUncommittedChanges()))
            reopenRecordGrid();
    } else if (FtRec->isActive() && !recordGridUnsaved()) {
        closeRecordGrid();
    }
}

void TFStdDev::closeRecordGrid()
{
    m_recordLayoutStored = recordGridLayout();
    FtRec->close();
}

// Reopened rows come with their columns made anew: the user's widths and order are put back.
void TFStdDev::reopenRecordGrid()
{
    const std::optional<grid::GridLayout> layout = recordGridLayout();
    FtRec->close();
    FtRec->open();
    if (layout)
        m_recordGrid->applyLayout(*layout);
    else
        m_recordGrid->bestFitColumns();
}

std::optional<grid::GridLayout> TFStdDev::recordGridLayout() const
{
    if (m_recordGrid && m_recordGrid->model()->columnCount() > 0)
        return m_recordGrid->readLayout();
    return m_recordLayoutStored;
}

// A dataset that holds its changes back needs a group to write them: one that came without its own
// joins the form's.
void TFStdDev::joinCachedEditingGroup(TDDSet* dataSet)
{
    if (!dataSet || !dataSet->cachesUpdates() || dataSet->eTransaction)
        return;
    if (!m_group) {
        m_group = new TDDTransaction(this);
        m_group->setCachedUpdates(true);
    }
    m_group->AddDataSet(dataSet);
}

void TFStdDev::writeCachedChanges(TDDSet& dataSet)
{
    if (dataSet.cachesUpdates() && dataSet.eTransaction)
        dataSet.eTransaction->Post();
}

void TFStdDev::dropChanges(TDDSet& dataSet)
{
    if (dataSet.cachesUpdates() && dataSet.eTransaction)
        dataSet.eTransaction->Cancel();
    else if (dataSet.cachesUpdates())
        dataSet.cancelCachedUpdates();
    if (editing(dataSet))
        dataSet.cancel();
}

bool TFStdDev::recordGridUnsaved() const
{
    return FtRec && FtRec->isActive() && (editing(*FtRec) || FtRec->HasUncommittedChanges());
}

void TFStdDev::saveRecordGrid()
{
    if (!FtRec || !FtRec->isActive())
        return;
    if (editing(*FtRec))
        FtRec->post();
    writeCachedChanges(*FtRec);
    if (!KaydettenSonraKapatma)
        closeRecordGrid();
}

void TFStdDev::cancelRecordGrid()
{
    if (!FtRec || !FtRec->isActive())
        return;
    dropChanges(*FtRec);
    closeRecordGrid();
}

void TFStdDev::appendToRecordGrid()
{
    if (!saveNewListRow())
        return;
    if (!FtRec->isActive())
        FtRec->open();
    FtRec->append();
    focusRecordGridStart();
}

void TFStdDev::deleteRecordGridRows()
{
    if (!FtRec->isActive() || FtRec->isEmpty())
        return;
    QVector<int> rows = m_recordGrid->selectedRows();
    if (rows.isEmpty())
        rows = {FtRec->currentRow()};
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (const int row : rows) {
        FtRec->setRecNo(row + 1);
        try {
            FtRec->deleteRecord();
        } catch (const SilentAbort&) {
            throw;
        } catch (const std::exception& e) {
            ShowErrorStop(deleteErrorMessage(e));
        }
    }
}

void TFStdDev::duplicateRecordGridRow()
{
    if (!saveNewListRow())
        return;
    if (editing(*FtRec))
        FtRec->post();
    duplicateCurrentRow(*FtRec, FIgnoreList, programIdentity().ProgramCode);
    focusRecordGridStart();
}

void TFStdDev::focusRecordGridStart()
{
    m_recordGrid->setFocus();
    QHeaderView* header = m_recordGrid->view()->header();
    int column = 0;
    for (int visual = 0; visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual))) {
            column = header->logicalIndex(visual);
            break;
        }
    const QModelIndex current = m_recordGrid->view()->currentIndex();
    if (current.isValid())
        m_recordGrid->view()->setCurrentIndex(current.sibling(current.row(), column));
}
