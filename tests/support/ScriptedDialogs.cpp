/*
 * Records all that the application shows through the dialog service and answers its questions from
 * the `answers` queue. Each instance installs itself on construction and uninstalls on
 * destruction. Confirmations, three-way questions and input prompts go into the transcript as
 * Confirmation entries, and exceptions go in as Error entries.
 */
#include "support/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
{
    DialogService::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    DialogService::install(nullptr);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Entry& e : transcript)
        out << e.text;
    return out;
}

QStringList ScriptedDialogs::textsOf(MessageKind kind) const
{
    QStringList out;
    for (const Entry& e : transcript)
        if (e.kind == kind)
            out << e.text;
    return out;
}

void ScriptedDialogs::clear()
{
    transcript.clear();
    statusTexts.clear();
    pleaseWaitTexts.clear();
}

void ScriptedDialogs::message(MessageKind kind, const QString& text)
{
    transcript.push_back({kind, text});
}

bool ScriptedDialogs::confirm(const QString& text)
{
    transcript.push_back({MessageKind::Confirmation, text});
    // An empty queue answers false; otherwise the queued value is converted with toBool.
    return answers.isEmpty() ? false : answers.dequeue().toBool();
}

YesNoCancel ScriptedDialogs::askYesNoCancel(const QString& text)
{
    transcript.push_back({MessageKind::Confirmation, text});
    // The queued int is cast straight to YesNoCancel, so tests queue the enum's underlying value;
    // an empty queue gives Cancel.
    return answers.isEmpty() ? YesNoCancel::Cancel : YesNoCancel(answers.dequeue().toInt());
}

std::optional<QString> ScriptedDialogs::inputText(const QString&, const QString& prompt, const QString&, bool)
{
    transcript.push_back({MessageKind::Confirmation, prompt});
    if (answers.isEmpty())
        return std::nullopt;
    const QVariant answer = answers.dequeue();
    // An invalid QVariant stands for Cancel and gives nullopt; caption, initial text and password
    // flag are ignored.
    if (!answer.isValid())
        return std::nullopt;
    return answer.toString();
}

void ScriptedDialogs::showPleaseWait(const QString& text)
{
    pleaseWaitTexts << text;
}

void ScriptedDialogs::setPleaseWaitText(const QString& text)
{
    pleaseWaitTexts << text;
}

void ScriptedDialogs::hidePleaseWait() {}

void ScriptedDialogs::pushWaitCursor()
{
    // The maximum outlives the pops, so a test can check how deep the nesting went after the depth
    // is back at zero.
    maxWaitCursorDepth = std::max(maxWaitCursorDepth, ++waitCursorDepth);
}

void ScriptedDialogs::popWaitCursor()
{
    --waitCursorDepth;
}

void ScriptedDialogs::showStatus(const QString& text)
{
    statusTexts << text;
}

void ScriptedDialogs::showException(const QString& text)
{
    transcript.push_back({MessageKind::Error, text});
}
