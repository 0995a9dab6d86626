/*
 * Adds an action with an object name to a menu, runs its body through guarded when triggered, and
 * makes the menu's own entry visible.
 */
#include "forms/ui/editors/EditorMenu.h"

#include "platform/SilentAbort.h"

#include <QAction>
#include <QMenu>

void addEditorItem(QMenu* menu, QObject* owner, const char* name, const QString& caption, std::function<void()> run)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    QObject::connect(action, &QAction::triggered, owner, [run = std::move(run)] { guarded(run); });
    menu->menuAction()->setVisible(true);
}
