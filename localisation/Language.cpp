// Session language state and the program's dictionary name.
#include "localisation/Language.h"

#include "session/SessionState.h"
#include "platform/ProgramIdentity.h"

void setSessionLanguage(const QString& code)
{
    // The trimmed code is stored. LangForeign is true for any non-empty code other than "tr" in
    // any case; for example, " En " is stored as "En" and is foreign.
    sessionSettings().CurrentLang = code.trimmed();
    const QString upper = sessionSettings().CurrentLang.toUpper();
    sessionSettings().LangForeign = !upper.isEmpty() && upper != QLatin1String("TR");
}

bool isValidLangCode(const QString& code)
{
    // For example, "en" and "ENG" pass, while "e1" and "engl" fail.
    if (code.size() < 2 || code.size() > 3)
        return false;
    for (const QChar c : code)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    return true;
}

QString dictionaryAppName()
{
    // Module numbers not listed give an empty name.
    switch (programIdentity().ModuleNo) {
    case 1: return QStringLiteral("NOVARTAV4");
    case 8: return QStringLiteral("POS");
    case 16: return QStringLiteral("VORSA");
    default: return QString();
    }
}
