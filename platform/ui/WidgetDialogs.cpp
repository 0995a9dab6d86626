/*
 * Shows the dialog service's messages, questions, text input, wait label, busy cursor and status
 * texts with standard Qt widgets. Dialogs are parented to the active window and titled with the
 * application's display name. The wait label is created once and then kept for reuse.
 */
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

namespace {
// This may be null when no window of the application is active; the boxes then open without a
// parent.
QWidget* parentWindow()
{
    return QApplication::activeWindow();
}

QString caption()
{
    return QApplication::applicationDisplayName();
}
}  // namespace

void WidgetDialogs::message(MessageKind kind, const QString& text)
{
    switch (kind) {
    case MessageKind::Warning: QMessageBox::warning(parentWindow(), caption(), text); break;
    case MessageKind::Error: QMessageBox::critical(parentWindow(), caption(), text); break;
    // Information, and any kind not listed, gets the information box.
    default: QMessageBox::information(parentWindow(), caption(), text); break;
    }
}

bool WidgetDialogs::confirm(const QString& text)
{
    // Only an explicit Yes counts. Any other answer, such as No or closing the box, gives false.
    return QMessageBox::question(parentWindow(), caption(), text) == QMessageBox::Yes;
}

YesNoCancel WidgetDialogs::askYesNoCancel(const QString& text)
{
    const auto answer = QMessageBox::question(parentWindow(), caption(), text,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        return YesNoCancel::Yes;
    // Any answer that is neither Yes nor No, such as Escape or closing the box, is treated as
    // Cancel.
    return answer == QMessageBox::No ? YesNoCancel::No : YesNoCancel::Cancel;
}

std::optional<QString> WidgetDialogs::inputText(const QString& title, const QString& prompt, const QString& initial,
                                                bool password)
{
    bool ok = false;
    // An empty title falls back to the application caption.
    const QString text = QInputDialog::getText(parentWindow(), title.isEmpty() ? caption() : title, prompt,
                                               password ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    // A cancelled dialog gives no value. An accepted empty entry gives an empty string, so callers
    // can tell the two apart.
    if (!ok)
        return std::nullopt;
    return text;
}

void WidgetDialogs::showPleaseWait(const QString& text)
{
    if (!m_pleaseWait) {
        // The label has no parent, so it stays alive independently of any window. Turning off
        // delete-on-close keeps the pointer valid if the label is closed.
        m_pleaseWait = new QLabel();
        m_pleaseWait->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_pleaseWait->setMargin(24);
        m_pleaseWait->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    m_pleaseWait->setText(text);
    m_pleaseWait->adjustSize();
    m_pleaseWait->show();
    // Processing events lets the label paint before the caller starts blocking work. User input is
    // excluded, so no click or key reaches the application meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WidgetDialogs::setPleaseWaitText(const QString& text)
{
    // Updating the text only while the label is visible keeps a text change from reopening a
    // hidden label.
    if (m_pleaseWait && m_pleaseWait->isVisible())
        showPleaseWait(text);
}

void WidgetDialogs::hidePleaseWait()
{
    if (m_pleaseWait)
        m_pleaseWait->hide();
}

void WidgetDialogs::pushWaitCursor()
{
    // Override cursors stack, so each push needs one matching pop.
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

void WidgetDialogs::popWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void WidgetDialogs::showStatus(const QString& text)
{
    // Only a window that has a status bar shows the text: asking a main window for its status bar
    // would create one (the board has none and must not grow one).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w))
            if (auto* bar = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
                bar->showMessage(text);
}

void WidgetDialogs::showException(const QString& text)
{
    QMessageBox::critical(parentWindow(), caption(), text);
}
