#pragma once
// The one road from core code to the user: messages, confirmations, input boxes, please-wait and
// the wait cursor. The widgets library installs real dialogs; tests install a scripted double.

#include <QString>
#include <optional>

enum class MessageKind { Information, Warning, Error, Confirmation };
enum class YesNoCancel { Yes, No, Cancel };

class DialogService {
public:
    virtual ~DialogService() = default;

    virtual void message(MessageKind kind, const QString& text) = 0;
    virtual bool confirm(const QString& text) = 0;
    virtual YesNoCancel askYesNoCancel(const QString& text) = 0;
    // Empty optional when the user cancels.
    virtual std::optional<QString> inputText(const QString& caption, const QString& prompt, const QString& initial,
                                             bool password) = 0;

    virtual void showPleaseWait(const QString& text) = 0;
    virtual void setPleaseWaitText(const QString& text) = 0;
    virtual void hidePleaseWait() = 0;

    // Wait cursor while SQL runs; calls nest.
    virtual void pushWaitCursor() = 0;
    virtual void popWaitCursor() = 0;

    virtual void showStatus(const QString& text) = 0;

    // An error that escaped an event handler (the application's error display).
    virtual void showException(const QString& text) = 0;

    static DialogService& current();
    // Installs a service that outlives its use; nullptr restores the silent default.
    static void install(DialogService* service);
};

// Holds the wait cursor for one scope, also when an exception leaves it.
class WaitCursorScope {
public:
    WaitCursorScope() { DialogService::current().pushWaitCursor(); }
    ~WaitCursorScope() { DialogService::current().popWaitCursor(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};
