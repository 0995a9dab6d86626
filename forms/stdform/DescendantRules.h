#pragma once
// Rules of the standard form's descendants in this program: the constants list (OPTIONS) and the
// editor of the forms' settings rows (FORMLAR).

#include "session/SessionState.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
class DataSet;
}  // namespace db

// The constants section the F3 key chose ("TABLE.FIELD") is the session's
// formHandOver().CurrentConstantsSection; the constants list files new rows under it.

// The filter of the constants list for one section.
QString constantsFilter(const QString& section);

// Before a constants row is posted: filed under the section, active and not deleted, an empty value
// taking the name. CREATED is stamped on new rows only, so an edit keeps the creation time.
void sabitlerBeforePost(db::DataSet& row, const QString& section, const QDateTime& now);

// OPTIONS of older setup databases lacks the value and time columns the list edits.
void ensureOptionsColumns(db::Connection& setup);

// A new FORMLAR row: the standard form's class, the standard list limit and the design switch on.
void formListNewRow(db::DataSet& row, const QString& listLimit);

// The widening of TABSQL that the editor asks for, run quietly (older databases only).
QString formListAlterSql();

// "Tüm Tasarlanan Alanlar Silinecektir": every detail row, one by one from the first. False when
// the user declined.
bool clearFormDetails(db::DataSet& details);
