#pragma once
// Message helpers of the suite over the dialog service.

#include <QString>

void ShowMsg(const QString& text);
void ShowWarning(const QString& text);
[[noreturn]] void ShowError(const QString& text);      // shows, then ends the action silently
[[noreturn]] void ShowErrorStop(const QString& text);  // as ShowError; empty text gets a default
bool ConfirmMsg(const QString& text);
bool AskYesNoCancel(const QString& text);  // true only for Yes

// The please-wait window, shown with a translated text; calls may nest their texts.
void ShowPleaseWait(const QString& text);
void SetPleaseWaitText(const QString& text);
void HidePleaseWait();
