#pragma once
// Message helpers of the suite over the dialog service.

#include <QString>

void ShowMsg(const QString& text);
void ShowWarning(const QString& text);
[[noreturn]] void ShowError(const QString& text);      // shows, then ends the action silently
[[noreturn]] void ShowErrorStop(const QString& text);  // as ShowError; empty text gets a default
bool ConfirmMsg(const QString& text);
bool AskYesNoCancel(const QString& text);              // true only for Yes
