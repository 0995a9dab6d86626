#pragma once
// The board grid's column layout (order, width, shown or hidden) kept in a small JSON file of our
// own. A missing or unreadable file leaves the design layout.

#include <QString>

class QTableView;

namespace columnlayout {

// Writes the layout of the view under its object name, replacing what the file held for it.
bool save(const QTableView& view, const QString& file);
// Applies a stored layout; false (and the view untouched) when there is none or it is unreadable.
bool restore(QTableView& view, const QString& file);

}  // namespace columnlayout
