// The suite's dialogs behind the dialog service.
#include "forms/ui/SuiteDialogs.h"

#include "forms/ui/TFBekle.h"
#include "forms/ui/TFConfirmMsgForm.h"
#include "localisation/LangDict.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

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

// The suite's own box, so its buttons read like every other question's, in the session language.
YesNoCancel SuiteDialogs::askYesNoCancel(const QString& text)
{
    switch (TFConfirmMsgForm::AskYesNoCancel(text)) {
    case TFConfirmMsgForm::Yes: return YesNoCancel::Yes;
    case TFConfirmMsgForm::No: return YesNoCancel::No;
    default: return YesNoCancel::Cancel;
    }
}

std::optional<QString> SuiteDialogs::inputText(const QString& caption, const QString& prompt, const QString& initial,
                                               bool password)
{
    QInputDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
    box.setLabelText(prompt);
    box.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    box.setTextValue(initial);
    // The buttons read as those of the suite's message box, in the session language.
    const bool english = TFConfirmMsgForm::englishButtons();
    box.setOkButtonText(english ? QStringLiteral("&OK") : QStringLiteral("&Tamam"));
    box.setCancelButtonText(english ? QStringLiteral("&Cancel") : QStringLiteral("&Vazgeç"));
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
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
    // The dialog service the program installs for its whole run (see DialogService).
    static SuiteDialogs dialogs;
    DialogService::install(&dialogs);
    installDictionary();
}
