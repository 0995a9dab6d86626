/*
 * Implements the dialog service with plain Qt message boxes, an input dialog, a frameless wait
 * label, the override cursor and main-window status bars.
 */
#pragma once
// Plain Qt message boxes behind the dialog service.

#include "platform/DialogService.h"

class WidgetDialogs final : public DialogService {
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
    // The wait label stays null until the first showPleaseWait creates it. Later calls reuse it,
    // and setPleaseWaitText and hidePleaseWait do nothing while it is null.
    class QLabel* m_pleaseWait = nullptr;
};
