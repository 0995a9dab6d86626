#include "platform/Translate.h"

namespace {
std::function<QString(const QString&, bool)>& translator()
{
    // Installed by the dictionary layer above; the platform cannot reach the session that owns it.
    static std::function<QString(const QString&, bool)> current;
    return current;
}
}  // namespace

QString Translate(const QString& text, bool isMessage)
{
    return translator() ? translator()(text, isMessage) : text;
}

void installTranslator(std::function<QString(const QString&, bool)> fn)
{
    translator() = std::move(fn);
}
