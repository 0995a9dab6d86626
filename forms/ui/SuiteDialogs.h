#pragma once
// The dialog service over the suite's own dialogs: message boxes, please-wait window, busy cursor.

#include "platform/DialogService.h"
#include "platform/ui/WidgetDialogs.h"

class SuiteDialogs final : public DialogService {
public:
    void message(MessageKind kind, const QString& text) override;
    bool confirm(const QString& text) override;
    YesNoCancel askYesNoCancel(const QString& text) override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt, const QString& initial,
                                     bool password) override;
    void showPleaseWait(const QString& text) override;
    void setPleaseWaitText(const QString& text) override;
    void hidePleaseWait() override;
    void pushWaitCursor() override;
    void popWaitCursor() override;
    void showStatus(const QString& text) override;
    void showException(const QString& text) override;

private:
    WidgetDialogs m_platform;  // the status line of the main window
};

// Makes the suite's dialogs the program's dialog service and the dictionary its translator.
void installSuiteDialogs();
