#pragma once
// An item of an editor's "İş&lemler" menu whose body runs guarded, with the object name tests and the
// program's shortcuts find it by.

#include <QString>
#include <functional>

class QMenu;
class QObject;

void addEditorItem(QMenu* menu, QObject* owner, const char* name, const QString& caption, std::function<void()> run);
