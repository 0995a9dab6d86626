#pragma once
// Rules of the standard list form around one record: what duplicate copies, how a failed delete or
// post is told to the user (and the counter repair a key clash offers), the record-history filter
// and the status-bar text of the dataset state.

#include "data/dataset/DataSet.h"

#include <QString>
#include <QStringList>
#include <exception>

class TDDSet;

// --- duplicate

// Whether duplicate leaves this field to the new row's defaults: keys, counters, NULLs, ignored
// names and, in the "VORSA" program, the 32-bit DURUM, MUHFC and FISNO.
bool duplicateSkips(const db::Field& field, bool isFirstField, const QStringList& ignoreList, const QString& programCode);
// Inserts a copy of the current row (the insert draws the new key) and leaves it in insert state.
void duplicateCurrentRow(db::DataSet& dataSet, const QStringList& ignoreList, const QString& programCode);

// --- delete errors

struct DeleteFailure {
    bool referenced = false;  // another table's rows point at the deleted one
    QString table;            // that table, where the engine names it
};
// By the error's kind and engine code first (SQL Server 547, SQLite's foreign-key code 787); the
// older server wording is still recognised by its text.
DeleteFailure classifyDeleteError(const std::exception& error);
// The message the user sees.
QString deleteErrorMessage(const std::exception& error);

// --- post errors

enum class PostFailure { KeyClash, MissingValue, Other };
PostFailure classifyPostError(const std::exception& error);
// "DELETE FROM SAYACLAR WHERE [TABLENAME] = 'T'".
QString counterReseedSql(const QString& tableName);
// After a failed post of the list dataset: on a key clash of a counter-keyed table, offers to
// re-seed the counter and gives the row a new key; then shows the message and ends silently.
[[noreturn]] void handlePostError(TDDSet& list, const std::exception& error);

// --- small texts

// The activity-log viewer's filter for one record of a table, every value quoted.
QString recordHistoryFilter(const QString& recordNo, const QString& tableName);
// "Aktif Değil", "" (browse), "Düzelt", "Yeni Kayıt".
QString stateText(db::DataSetState state);
