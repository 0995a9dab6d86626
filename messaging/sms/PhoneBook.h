#pragma once
// The phone book's rules without its window: the import of account cards, the mail and web links,
// and the group and gender lists kept in the OPT folder.

#include <QString>
#include <QStringList>
#include <optional>

// F3: the account cards whose title no contact has yet. An account without a title is left out:
// it could never be found again and would come back at every import.
QString importAccountCardsSql();
// Runs the import on the session's connection; the statement's error is shown.
void ImportAccountCards();

// "mailto:" + each address followed by ";" (empty addresses skipped); empty when none.
QString bulkMailto(const QStringList& addresses);
// "mailto:" + address + "?body=" + the user's name, encoded as a URL.
QString contactMailto(const QString& address, const QString& userName);
// The WEB field as an http or https address ("http://" put in front of a bare host); nothing when
// it names another kind of address, which is not handed to the desktop.
std::optional<QString> webAddressOf(const QString& web);

// The list file OPT/<fileName> under the program folder: copied there from the program folder when
// only that one has it; when it cannot be read, the built-in list is written to it and returned.
QStringList LoadOptList(const QString& fileName, const QStringList& builtIn);
QString optListPath(const QString& fileName);
const QStringList& builtInGroups();   // TelGrup.txt
const QStringList& builtInGenders();  // Cins.txt
