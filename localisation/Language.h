#pragma once
// The session language as the dictionary sees it. CurrentLang and LangForeign are session settings;
// this adds the rule that sets them, the check of the code and the dictionary's name of the program.

#include "session/SessionSettings.h"

#include <QString>

// Sets CurrentLang and LangForeign from a language code: blank and "tr" in any case are Turkish.
void setSessionLanguage(const QString& code);

// The code goes into SQL as a column name, so only two or three ASCII letters are accepted.
bool isValidLangCode(const QString& code);

// APPNAME of the dictionary rows of the running program, by its module number.
QString dictionaryAppName();
