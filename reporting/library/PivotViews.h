#pragma once
// The five saved pivot views of a report (PIVOT_VIEW1..PIVOT_VIEW5 of its library row): read
// together when a preview opens, written one at a time when the user saves one.

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <array>

namespace db {
class Connection;
}

namespace reporting {

std::array<QByteArray, 5> readPivotViews(db::Connection& list, const QString& dbName, const QUuid& reportId);
// slot 1..5; a view of ten bytes or fewer is stored as NULL.
void writePivotView(db::Connection& list, const QString& dbName, const QUuid& reportId, int slot, const QByteArray& view);

}  // namespace reporting
