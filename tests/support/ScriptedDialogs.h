#pragma once
// Test double of the dialog service: answers from a queue and records every text it was shown.

#include "platform/DialogService.h"

#include <QQueue>
#include <QStringList>
#include <QVariant>

class ScriptedDialogs final : public DialogService {
public:
    struct Entry {
        MessageKind kind;
        QString text;
    };

    ScriptedDialogs();            // installs itself
    ~ScriptedDialogs() override;  // restores the default

    // Answers for confirm (bool), askYesNoCancel (YesNoCancel as int) and inputText (QString, or an
    // invalid QVariant for Cancel), taken in order. An empty queue answers "no" / Cancel.
    QQueue<QVariant> answers;

    QVector<Entry> transcript;  // every message, confirmation and question, in order
    QStringList statusTexts;
    QStringList pleaseWaitTexts;
    int waitCursorDepth = 0;
    int maxWaitCursorDepth = 0;

    QStringList texts() const;
    QStringList textsOf(MessageKind kind) const;
    void clear();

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
};
