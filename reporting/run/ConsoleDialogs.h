#pragma once
// The dialog service of a program without windows: messages go to the standard error stream, a
// question is answered "no" (nobody is there to answer it), input is cancelled and the wait
// windows show nothing.

#include "platform/DialogService.h"

namespace reporting {

class ConsoleDialogs : public DialogService {
public:
    explicit ConsoleDialogs(QString program) : m_program(std::move(program)) {}
    void message(MessageKind kind, const QString& text) override;
    bool confirm(const QString& text) override;
    YesNoCancel askYesNoCancel(const QString& text) override;
    std::optional<QString> inputText(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
    void showPleaseWait(const QString&) override {}
    void setPleaseWaitText(const QString&) override {}
    void hidePleaseWait() override {}
    void pushWaitCursor() override {}
    void popWaitCursor() override {}
    void showStatus(const QString&) override {}
    void showException(const QString& text) override;

private:
    void print(const QString& text) const;
    QString m_program;
};

}  // namespace reporting
