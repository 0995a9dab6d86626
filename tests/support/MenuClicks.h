#pragma once
// Menus driven with the mouse as a user would: the item is found by its text and clicked where the
// menu shows it.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

// The item of that text in a menu that is showing; false when there is none.
inline bool clickMenuItem(QMenu* menu, const QString& text)
{
    if (!menu || !menu->isVisible())
        return false;
    for (QAction* item : menu->actions()) {
        if (item->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            return true;
        }
    }
    return false;
}

// The menu of that name that shows now (an earlier one closed is gone first).
template <typename Parent>
QMenu* shownMenu(Parent* parent, const char* name)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QMenu* menu : parent->template findChildren<QMenu*>(QString::fromLatin1(name)))
        if (menu->isVisible())
            return menu;
    return nullptr;
}
