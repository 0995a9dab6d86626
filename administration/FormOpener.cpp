/*
 * Keeps the installed form opener, reached through sessionPart, and routes each open request
 * through it, else tells the user the window cannot open here.
 */
#include "administration/FormOpener.h"

#include "session/SessionState.h"

#include "platform/Messages.h"
#include "platform/Translate.h"

namespace {
struct InstalledFormOpener {
    FormOpener opener;
};

FormOpener& installed()
{
    return sessionPart<InstalledFormOpener>().opener;
}
}  // namespace

void installFormOpener(FormOpener opener)
{
    installed() = std::move(opener);
}

void openForm(const QString& className)
{
    // An empty opener tests false and is never called.
    if (installed() && installed()(className))
        return;
    ShowMsg(className + QLatin1Char(' ') + Translate(QStringLiteral("bu programda henüz açılamıyor.")));
}
