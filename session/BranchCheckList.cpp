/*
 * Rebuilds the session's branch check list from a branches dataset, one item per row holding its
 * name, code and id; a field the dataset lacks gives an empty name or code and a zero id.
 */
#include "session/BranchCheckList.h"
#include "session/SessionState.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"

void refillBranchCheckList(const db::DataSet& branches)
{
    const db::Field* name = branches.findField(QStringLiteral("SUBEADI"));
    const db::Field* code = branches.findField(QStringLiteral("SUBEKODU"));
    const db::Field* id = branches.findField(QStringLiteral("SUBEID"));
    QVector<BranchCheckItem>& list = sessionState().BranchCheckList;
    // Cleared before filling, so the list mirrors only this dataset, and an empty dataset leaves
    // it empty.
    list.clear();
    // Read by row position: walking the cursor would move the editors bound to the dataset.
    const auto valueOf = [&branches](const db::Field* field, int row) {
        return field ? branches.valueAt(row, field->index()) : QVariant();
    };
    for (int row = 0; row < branches.recordCount(); ++row)
        list.append({valueOf(name, row).toString(), valueOf(code, row).toString(), valueOf(id, row).toInt()});
}
