#include "forms/grid/TableRepair.h"

#include "data/SqlHelpers.h"
#include "data/TDDSet.h"
#include "data/db/Connection.h"
#include "platform/AppError.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

namespace {

QString repairQuestion(const QString& error, const QString& listName)
{
    return Translate(QStringLiteral("Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi?")) + QLatin1Char('\n')
        + Translate(QStringLiteral("Hata Mesajı")) + QStringLiteral(" : ") + error + QLatin1Char(' ') + listName;
}

}  // namespace

bool openAfterFailure(TDDSet& list, const AppError& failure)
{
    QString error = failure.message();
    bool columnMissing = isMissingColumn(failure);
    if (isConnectionFailure(failure)) {
        try {
            list.connection()->close();
            list.open();
            return true;
        } catch (const AppError& again) {
            error = again.message();
            columnMissing = isMissingColumn(again);
        }
    }
    // Only a missing column is mended by the repair; any other failure (a connection still away, a
    // statement the server refuses) would have the table altered for nothing.
    if (!columnMissing) {
        ShowMsg(error);
        return false;
    }
    if (!AskYesNoCancel(repairQuestion(error, list.objectName())))
        return false;
    // A list that fails again after the repair fails for another reason: that error goes to the
    // caller, who shows it.
    list.AlterTable();
    return list.isActive();
}
