// The table dataset's side of cached editing: which rows and fields changed, and writing them.

#include "data/TDDSet.h"

#include "data/TDDTransaction.h"
#include "data/dataset/ChangeWriter.h"

#include <QScopeGuard>

using namespace db;

namespace {

// A NULL compares as the empty text.
QString comparedText(const Field* field, const QVariant& v)
{
    return isNullVariant(v) ? QString() : valueText(v, field->kind());
}

}  // namespace

TDDSet::~TDDSet()
{
    if (eTransaction)
        eTransaction->RemoveDataSet(this);
}

void TDDSet::setTransaction(TDDTransaction* transaction)
{
    if (transaction == eTransaction)
        return;
    if (eTransaction)
        eTransaction->RemoveDataSet(this);
    eTransaction = transaction;
    if (transaction)
        transaction->AddDataSet(this);
}

bool TDDSet::recordsChanges() const
{
    return eTransaction && cachesUpdates();
}

// The old value under the batch lock is the one last read from the server, so a row edited twice
// lists every field changed since it was read.
void TDDSet::captureModifiedFields()
{
    if (!recordsChanges())
        return;
    Fmdfields = QStringList();
    for (int i = 0; i < fieldCount(); ++i) {
        const Field* f = field(i);
        if (!f->isDataField())
            continue;
        const QVariant before = f->oldValue(), after = f->value();
        const bool changed = (isNullVariant(before) && !isNullVariant(after)) || comparedText(f, before) != comparedText(f, after);
        if (changed && !Fmdfields->contains(f->name()))
            *Fmdfields << f->name();
    }
}

void TDDSet::doAfterPost()
{
    if (recordsChanges()) {
        const Bookmark posted = bookmark();
        if (Fmdfields && !Fmdfields->isEmpty())
            m_changes.FModifiedFields.insert(posted, *Fmdfields);
        if (FIsNewRow) {
            if (!m_changes.FInsertedRecords.contains(posted))
                m_changes.FInsertedRecords << posted;
        } else if (!m_changes.FInsertedRecords.contains(FLastPostBookmark)
                   && !m_changes.FUpdatedRecords.contains(FLastPostBookmark)) {
            m_changes.FUpdatedRecords << FLastPostBookmark;
        }
    }
    Fmdfields.reset();
    FIsNewRow = false;
    FLastPostBookmark = 0;
    DataSet::doAfterPost();
}

void TDDSet::doAfterDelete()
{
    if (recordsChanges() && FDeleteRecBM) {
        // A row inserted here and not yet written is not on the server: a DELETE by its key would
        // reach no row, or another station's row that happens to hold the same key.
        const bool neverWritten = m_changes.FInsertedRecords.removeAll(FDeleteRecBM) > 0;
        m_changes.FUpdatedRecords.removeAll(FDeleteRecBM);
        m_changes.FModifiedFields.remove(FDeleteRecBM);
        if (!neverWritten && !isNullVariant(FDeleteRecId) && !m_changes.FDeletedRecords.contains(FDeleteRecId))
            m_changes.FDeletedRecords << FDeleteRecId;
        FDeleteRecId = QVariant();
        FDeleteRecBM = 0;
    }
    DataSet::doAfterDelete();
}

void TDDSet::doBeforeClose()
{
    DataSet::doBeforeClose();
    m_changes.clear();
    Fmdfields.reset();
}

bool TDDSet::HasChanges() const
{
    return m_changes.anyPending() || state() == DataSetState::Edit || state() == DataSetState::Insert;
}

bool TDDSet::HasUncommittedChanges() const
{
    return m_changes.anyPending() || isModified();
}

qint64 TDDSet::GetBookmarkValue() const
{
    return db::GetBookmarkValue(bookmarkBytes(bookmark()));
}

void TDDSet::WriteChanges()
{
    const Bookmark back = bookmark();
    disableControls();
    const auto restore = qScopeGuard([&] {
        if (bookmarkValid(back))
            gotoBookmark(back);
        enableControls();
    });
    if (TDDSet* master = qobject_cast<TDDSet*>(masterSource()); master && master->HasUncommittedChanges())
        master->WriteChanges();
    ChangeWriter writer(*this, *requireConnection(), TableNameFind(), m_changes);
    writer.writeDeletes();
    writer.writeInserts();
    writer.writeUpdates();
}
