/*
 * Passes each message helper to the dialog service in force, each with its own message kind. The
 * two error helpers end the current action silently once the message has been handed over, and an
 * empty stop text takes a fixed Turkish default.
 */
#include "platform/Messages.h"

#include "platform/DialogService.h"
#include "platform/SilentAbort.h"

void ShowMsg(const QString& text)
{
    DialogService::current().message(MessageKind::Information, text);
}

void ShowWarning(const QString& text)
{
    DialogService::current().message(MessageKind::Warning, text);
}

void ShowError(const QString& text)
{
    DialogService::current().message(MessageKind::Error, text);
    abortSilently();
}

void ShowErrorStop(const QString& text)
{
    ShowError(text.isEmpty() ? QStringLiteral("Program Akışı Durduruldu") : text);
}

bool ConfirmMsg(const QString& text)
{
    return DialogService::current().confirm(text);
}

bool AskYesNoCancel(const QString& text)
{
    // A No and a Cancel both give false, so a caller cannot tell them apart through this helper.
    return DialogService::current().askYesNoCancel(text) == YesNoCancel::Yes;
}

void ShowPleaseWait(const QString& text)
{
    DialogService::current().showPleaseWait(text);
}

void SetPleaseWaitText(const QString& text)
{
    DialogService::current().setPleaseWaitText(text);
}

void HidePleaseWait()
{
    DialogService::current().hidePleaseWait();
}
