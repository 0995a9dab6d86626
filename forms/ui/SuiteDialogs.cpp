// The suite's dialogs behind the dialog service.
#include "forms/ui/SuiteDialogs.h"

#include "forms/ui/TFBekle.h"
#include "forms/ui/TFConfirmMsgForm.h"
#include "localisation/LangDict.h"

#include <QApplication>

void SuiteDialogs::message(MessageKind kind, const QString& text)
{
    switch (kind) {
    case MessageKind::Warning: TFConfirmMsgForm::ShowWarning(text); break;
    case MessageKind::Error:
        TFConfirmMsgForm::ShowErrorBox(text);  // the caller ends its action
        break;
    case MessageKind::Confirmation:
    case MessageKind::Information: TFConfirmMsgForm::ShowMsg(text); break;
    }
}

bool SuiteDialogs::confirm(const QString& text)
{
    return TFConfirmMsgForm::Confirm(text);
}

YesNoCancel SuiteDialogs::askYesNoCancel(const QString& text)
{
    return m_platform.askYesNoCancel(text);
}

std::optional<QString> SuiteDialogs::inputText(const QString& caption, const QString& prompt, const QString& initial,
                                               bool password)
{
    return m_platform.inputText(caption, prompt, initial, password);
}

void SuiteDialogs::showPleaseWait(const QString& text)
{
    ShowPleaseWaitWindow(text);
}

void SuiteDialogs::setPleaseWaitText(const QString& text)
{
    SetPleaseWaitWindowText(text);
}

void SuiteDialogs::hidePleaseWait()
{
    HidePleaseWaitWindow();
}

void SuiteDialogs::pushWaitCursor()
{
    BeginWaitCursor(QString());
}

// Nested scopes restore one level each; EndWaitCursor clears them all.
void SuiteDialogs::popWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void SuiteDialogs::showStatus(const QString& text)
{
    m_platform.showStatus(text);
}

void SuiteDialogs::showException(const QString& text)
{
    TFConfirmMsgForm::ShowErrorBox(text);
}

void installSuiteDialogs()
{
    static SuiteDialogs dialogs;
    DialogService::install(&dialogs);
    installDictionary();
}
