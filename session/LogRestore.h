#pragma once
// The log viewer's actions without its window: putting a deleted record back from its "SIL" entry,
// and the text the "send to report designer" step hands over. The viewer asks for the system
// password before it calls the restore.

#include "data/db/DbTypes.h"

#include <QString>

// The INSERT that puts the record of a delete entry's content back into the table. Lines are
// "name: value"; empty values, names that are no column and identity columns are left out.
// Empty when nothing is left to insert.
QString RestoreStatement(const QString& table, const QString& content, const QVector<db::ColumnInfo>& columns);

// Checks the entry, learns the table's columns, inserts the record on the main connection and tells
// the user the outcome. Returns whether the record was inserted.
bool RestoreDeletedRecord(const QString& operation, const QString& table, const QString& content);

// The query text an "SQL" entry sends to the report designer (double quotes back to apostrophes);
// empty for any other entry, which sends nothing.
QString DesignerQueryText(const QString& operation, const QString& content);
