#pragma once
// Settings of the installation in the CONFIG table: text values by section and key. Reading a key
// that is missing writes its default, so every setting the program asked for shows in the table.
// Values read are memorised for the process.

#include <QString>

// Empty program means the running program's code.
void ReadConfig(const QString& section, const QString& key, const QString& def, QString& value,
                const QString& program = QString());
// The same on the section of this workstation: computer name + "-" + section.
void ReadConfigPC(const QString& section, const QString& key, const QString& def, QString& value);
void WriteConfig(const QString& section, const QString& key, const QString& value, const QString& program = QString());
void WriteConfigPC(const QString& section, const QString& key, const QString& value);

// Convenience for callers that only want the value.
QString ConfigValue(const QString& section, const QString& key, const QString& def);
QString ConfigValuePC(const QString& section, const QString& key, const QString& def);
// An integer setting; a value that is no number gives the default.
int ConfigInt(const QString& section, const QString& key, int def);

QString workstationSection(const QString& section);
