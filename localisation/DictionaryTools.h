#pragma once
// The dictionary editor's table-wide tools as functions: XML exchange in the recordset persistence
// format, and the fix that merges entries whose keys differ only in normalisation.

#include <QString>

namespace db {
class Connection;
}

// Writes every LANGDICT row of the connection (default: the dictionary's) to an XML file.
void ExportDictionaryXml(const QString& fileName, db::Connection* connection = nullptr);
// Updates or inserts each record of the file (matched by TR and APPNAME); returns the records read.
int ImportDictionaryXml(const QString& fileName, db::Connection* connection = nullptr);
// Asks first, then merges duplicates in one transaction keeping every language column. False when
// the user declined.
bool FixDictionary();
