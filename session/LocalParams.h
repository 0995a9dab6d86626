#pragma once
// Settings kept in local parameter files next to the executable: what must be known before the
// database is reachable (the main parameter file with the connection) and per-feature files.
// Reading a missing key writes its default into the file, so every setting the program asked for
// can be found and edited there.

#include <QString>

// "Database", or "DataMuh" for module 64.
QString mainParamFileBase();

// The program folder + "/" + base + ".Ini". When no file of exactly that name exists but one whose
// name differs only in letter case does (say "database.ini"), that one is returned: the suite's
// Windows programs see both names as the same file, so a second file must not appear beside it.
QString paramFilePath(const QString& fileBase);

// The key's value, or the default when the key is missing (the default is then written into the
// file) or the file cannot be read or written. A key present with an empty value yields an empty
// text. An empty section or key means "XXX". Files whose base name begins with "DATA" (the main
// parameter file among them) are always read from disk; other files are answered from and kept in
// the configuration cache while KeepParamsInMemory is on.
void ReadIni(const QString& fileBase, const QString& section, const QString& key, QString& value, const QString& def);

// Writes one key; returns once it is on disk, false when it could not be written. An empty section
// or key means "XXX". Drops the key from the configuration cache so that the next read sees it.
bool WriteIni(const QString& fileBase, const QString& section, const QString& key, const QString& value);

// ReadIni and WriteIni on the main parameter file.
void ReadDatabaseIni(const QString& section, const QString& key, const QString& def, QString& value);
bool WriteDatabaseIni(const QString& section, const QString& key, const QString& value);
