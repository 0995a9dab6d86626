#include "platform/DialogService.h"

#include "platform/LogCategories.h"

namespace {

// Used before the program installs its dialogs: writes to the log and answers "no".
class LoggingDialogs final : public DialogService {
public:
    void message(MessageKind, const QString& text) override { qCWarning(lcPlatform).noquote() << text; }
    bool confirm(const QString& text) override
    {
        qCWarning(lcPlatform).noquote() << text;
        return false;
    }
    YesNoCancel askYesNoCancel(const QString& text) override
    {
        qCWarning(lcPlatform).noquote() << text;
        return YesNoCancel::Cancel;
    }
    std::optional<QString> inputText(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
    void showPleaseWait(const QString&) override {}
    void setPleaseWaitText(const QString&) override {}
    void hidePleaseWait() override {}
    void pushWaitCursor() override {}
    void popWaitCursor() override {}
    void showStatus(const QString&) override {}
    void showException(const QString& text) override { qCWarning(lcPlatform).noquote() << text; }
};

// The dialog service is the process's one way to the user, below every layer that could own it: a
// program installs its windows at start, a test its scripted double; without either, the log.
LoggingDialogs g_default;
DialogService* g_current = &g_default;

}  // namespace

DialogService& DialogService::current()
{
    return *g_current;
}

void DialogService::install(DialogService* service)
{
    g_current = service ? service : &g_default;
}
