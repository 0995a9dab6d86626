#include "data/TDDTransaction.h"

#include "data/TDDSet.h"
#include "data/db/Connection.h"
#include "platform/SilentAbort.h"

#include <QScopeGuard>

using namespace db;

namespace {

TDDSet* masterOf(TDDSet* dataSet)
{
    return qobject_cast<TDDSet*>(dataSet->masterSource());
}

void openWithMaster(TDDSet* dataSet)
{
    if (dataSet->eNotClrCT && dataSet->commandText().isEmpty())
        return;
    if (dataSet->eTableName.trimmed().isEmpty())
        return;
    if (TDDSet* master = masterOf(dataSet); master && !master->isActive())
        openWithMaster(master);
    try {
        dataSet->open();
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception&) {
        // A member that cannot open stays closed; the others still open.
    }
}

void postPendingEdit(TDDSet* dataSet)
{
    if (TDDSet* master = masterOf(dataSet))
        postPendingEdit(master);
    if (dataSet->state() == DataSetState::Edit || dataSet->state() == DataSetState::Insert)
        dataSet->post();
}

}  // namespace

TDDTransaction::~TDDTransaction()
{
    for (TDDSet* member : FDataSets)
        member->eTransaction = nullptr;
}

void TDDTransaction::AddDataSet(TDDSet* dataSet)
{
    if (!dataSet)
        return;
    if (dataSet->eTransaction != this)
        return dataSet->setTransaction(this);  // leaves its old group and comes back here
    if (!FDataSets.contains(dataSet))
        FDataSets << dataSet;
    if (FCachedUpdates)
        dataSet->setLockType(LockType::BatchOptimistic);
}

void TDDTransaction::RemoveDataSet(TDDSet* dataSet)
{
    FDataSets.removeAll(dataSet);
}

TDDSet* TDDTransaction::FindDataSet(const QString& ADataSetName) const
{
    for (TDDSet* member : FDataSets)
        if (member->objectName() == ADataSetName)
            return member;
    return nullptr;
}

void TDDTransaction::setCachedUpdates(bool on)
{
    if (on == FCachedUpdates)
        return;
    FCachedUpdates = on;
    for (TDDSet* member : FDataSets)
        member->setLockType(on ? LockType::BatchOptimistic : LockType::Optimistic);
}

void TDDTransaction::Open()
{
    for (TDDSet* member : FDataSets)
        openWithMaster(member);
}

// A detail closes before its master: a master closing under an open detail makes the detail
// reopen without the master's key.
void TDDTransaction::closeWithDetails(TDDSet* dataSet)
{
    for (TDDSet* member : FDataSets)
        if (member != dataSet && member->isActive() && masterOf(member) == dataSet)
            closeWithDetails(member);
    dataSet->close();
}

void TDDTransaction::Close()
{
    for (TDDSet* member : FDataSets)
        closeWithDetails(member);
}

bool TDDTransaction::HasChanges() const
{
    return !FReadOnly && std::any_of(FDataSets.begin(), FDataSets.end(), [](TDDSet* m) { return m->HasChanges(); });
}

bool TDDTransaction::HasUncommittedChanges() const
{
    return !FReadOnly && std::any_of(FDataSets.begin(), FDataSets.end(), [](TDDSet* m) { return m->HasUncommittedChanges(); });
}

void TDDTransaction::Post()
{
    if (FReadOnly)
        return;
    Commiting = true;
    const auto done = qScopeGuard([this] { Commiting = false; });
    for (TDDSet* member : FDataSets)
        postPendingEdit(member);
    if (!FCachedUpdates || FDataSets.isEmpty())
        return;
    writeAll();
}

// One transaction for every member's statements. Only a transaction begun here is committed here: a
// caller's own transaction stays the caller's to finish. A failure rolls back whatever is open, since
// the members keep their changes and the next Post sends them again; identities the server handed
// out meanwhile leave the rows with it, as another station may take those numbers before the retry.
void TDDTransaction::writeAll()
{
    Connection* connection = FDataSets.first()->transactionConnection();
    const bool began = !connection->inTransaction();
    if (began)
        connection->beginTrans();
    try {
        for (TDDSet* member : FDataSets)
            if (member->HasUncommittedChanges())
                member->WriteChanges();
        if (began)
            connection->commitTrans();
    } catch (...) {
        // The caller hears of the statement that failed, not of a rollback that failed after it.
        try {
            if (connection->inTransaction())
                connection->rollbackTrans();
        } catch (const DbError&) {
        }
        for (TDDSet* member : FDataSets) {
            member->changes().restoreWritten();
            member->undoRowValues();
        }
        throw;
    }
    finishWrite();
}

void TDDTransaction::finishWrite()
{
    for (TDDSet* member : FDataSets) {
        member->changes().clear();
        member->commitCachedUpdates();
    }
}

void TDDTransaction::Cancel()
{
    if (FReadOnly)
        return;
    Rollbacking = true;
    const auto done = qScopeGuard([this] { Rollbacking = false; });
    for (TDDSet* member : FDataSets) {
        if (!member->isActive())
            continue;
        member->disableControls();
        member->cancel();
        member->changes().clear();
        member->enableControls();
    }
    for (TDDSet* member : FDataSets) {
        if (!member->isActive())
            continue;
        member->disableControls();
        member->cancelCachedUpdates();
        member->enableControls();
    }
}
