#pragma once
// Translation of a window's texts through the dictionary, and collection of its texts into the
// dictionary. One table of adapters says, for each Qt widget kind, where its texts are and how a
// translation is put back.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;
class QWidget;

// Translates every text of the window in place (only in a foreign session): its widgets and its
// menu entries (menu bar, menus, context menus, a button's menu).
void TranslateComponents(QWidget* module);

// A widget showing a message that its window translates itself, as a message: neither translated
// as a caption nor collected as one.
void markAsMessage(QWidget* widget);

// The dictionary entries a window offers: captions, joined item lists, joined edit buttons and
// menu entries.
QStringList ComponentTexts(QWidget* module);

// The single caption of a control (label, button, group box ...) and its setter.
std::optional<QString> captionOf(QObject* control);
bool setCaptionOf(QObject* control, const QString& text);

// Forms registered by class name, so that their texts can be collected without opening them.
void registerFormClass(const QString& className, std::function<QWidget*()> create);
// Adds every text of a fresh instance of the class to the dictionary.
void CollectWords(const QString& className);

// The texts a data module holds: the display labels of its datasets' fields (where they differ
// from the field's name) and the texts of its actions, its own and its children's.
QStringList DataModuleTexts(const QObject* module);
// Adds the texts of a data module to the dictionary. The running instance is read: a data module
// is created once per program and holds the session's state, so no second one is made.
void CollectDataModuleWords(const QObject* module);
