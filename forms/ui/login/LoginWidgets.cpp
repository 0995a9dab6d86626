/*
 * setUpperCase stores the flag as the "upperCase" property, and makeUpperCase's textEdited handler
 * reads it on each edit, so turning it off stops upper-casing without disconnecting.
 * EnterMovesFocus is an event filter for line edits: Enter moves forward to a following line edit,
 * and Shift+Enter moves to the previous widget.
 */
#include "forms/ui/login/LoginWidgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

void setUpperCase(QLineEdit* edit, bool on)
{
    edit->setProperty("upperCase", on);
    if (on)
        edit->setText(edit->text().toUpper());
}

void makeUpperCase(QLineEdit* edit)
{
    setUpperCase(edit, true);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        // textEdited comes only from user edits, so the setText below does not trigger the handler
        // again. Text already upper-case is left alone.
        if (!edit->property("upperCase").toBool() || text == text.toUpper())
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(text.toUpper());
        // setText moves the cursor to the end, so the typing position is put back.
        edit->setCursorPosition(cursor);
    });
}

EnterMovesFocus::EnterMovesFocus(QWidget* window) : QObject(window), m_window(window) {}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !qobject_cast<QLineEdit*>(watched))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    const bool back = key->modifiers() & Qt::ShiftModifier;
    auto* edit = static_cast<QWidget*>(watched);
    // The last edit before the buttons hands Enter to the default button.
    QWidget* next = back ? edit->previousInFocusChain() : edit->nextInFocusChain();
    // Forward Enter moves only to a line edit. Otherwise false lets Enter reach the default
    // button. Shift+Enter moves back to any widget.
    if (!back && !qobject_cast<QLineEdit*>(next))
        return false;
    next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}
