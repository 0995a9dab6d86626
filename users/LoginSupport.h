#pragma once
// Small services of the login: the system language test, the access rows of ERISIM, the language
// rule and the report folders of a language.

#include <QString>
#include <functional>

// The system's default language name, as the platform names it; tests replace it for the session.
std::function<QString()>& SystemLanguageName();
bool isTurkishLanguageName(const QString& name);
bool IsTurkishSystem();

// The Turkish or the English text, by the system language.
QString trOrEn(const QString& turkish, const QString& english);

// "P" while the login dialog is shown, "A" after a successful login. SQL Server only, and only
// while "Sistem" / "Erisimleri izle" is "1".
void RecordAccess(const QString& status);

// The language of the list: empty, "TURKISH" and "TR" become "tr"; at most two characters.
QString normalisedLanguage(const QString& listValue);
// Sets CurrentLang / LangForeign from the list's value; "Varsayilan Program Dili" = "EN" forces English.
void applyLoginLanguage(const QString& listValue, const QString& programDefault);
// "RPR", "FR3", "FRF" with "_" + lower-case language code for a foreign session; the folders are made.
void setReportFolders();

// The session status line: "Logged In : " with the user, the branch and the database while somebody
// is logged in, "Not Logged In" otherwise.
QString sessionStatusText();
// Writes it into the main window's session panel (status bar panel 1).
void RefreshSessionStatus();
