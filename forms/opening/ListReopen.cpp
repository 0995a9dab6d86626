/*
 * Helpers the form-opening services apply to a list dataset. They reopen it with a cleared command
 * text, handing a failure to openAfterFailure. They tell whether its row may be edited, and settle
 * an unsaved row before the dataset is closed.
 */
#include "forms/opening/ListReopen.h"

#include "data/TDDSet.h"
#include "data/TDDTransaction.h"
#include "forms/grid/TableRepair.h"
#include "platform/AppError.h"
#include "platform/LogCategories.h"
#include "platform/Messages.h"

void reopenList(TDDSet& list)
{
    list.close();
    list.setCommandText(QString());
    try {
        list.open();
    } catch (const AppError& e) {
        openAfterFailure(list, e);
    }
}

bool listMayEdit(const TDDSet& list)
{
    // A list without a transaction counts as writable.
    const bool readOnly = list.eTransaction && list.eTransaction->ReadOnly();
    return list.isActive() && !list.isEmpty() && !readOnly && (list.eAllowedUpdateKinds & ukModify);
}

bool hasUnsavedRow(const TDDSet& list)
{
    const bool editing = list.state() == db::DataSetState::Edit || list.state() == db::DataSetState::Insert;
    return editing && list.isModified();
}

bool settleUnsavedRow(TDDSet& list)
{
    if (!hasUnsavedRow(list))
        return true;
    // Declining keeps the row unsaved and returns false, so the caller must not close.
    if (!ConfirmMsg(QStringLiteral("Yaptığınız değişiklik kaydedilecektir emin misiniz?")))
        return false;
    try {
        list.post();
    } catch (const AppError& e) {
        ShowMsg(QStringLiteral("Kayıt yapılamadı : %1").arg(e.message()));
        return false;
    }
    return true;
}
