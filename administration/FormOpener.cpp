#include "administration/FormOpener.h"

#include "platform/Messages.h"
#include "platform/Translate.h"

namespace {
FormOpener& installed()
{
    static FormOpener opener;
    return opener;
}
}  // namespace

void installFormOpener(FormOpener opener)
{
    installed() = std::move(opener);
}

void openForm(const QString& className)
{
    if (installed() && installed()(className))
        return;
    ShowMsg(className + QLatin1Char(' ') + Translate(QStringLiteral("bu programda henüz açılamıyor.")));
}
