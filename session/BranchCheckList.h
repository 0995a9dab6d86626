#pragma once
// The branch check list that every branch editor offers: one item per SUBELER row, refilled each
// time the session's branch dataset opens, so a branch added elsewhere appears at the next open.

#include <QString>
#include <QVector>

namespace db {
class DataSet;
}

struct BranchCheckItem {
    QString description;       // SUBEADI
    QString shortDescription;  // SUBEKODU
    int tag = 0;               // SUBEID
};

// The list itself is the session state's BranchCheckList (SessionState.h).

// Replaces the list by the rows of the branch dataset (its position is kept).
void refillBranchCheckList(const db::DataSet& branches);
