// The adapter table over Qt widget kinds, the visit of a window's widgets, and word collection.
#include "localisation/ui/TranslateComponents.h"

#include "session/SessionState.h"
#include "data/dataset/DataSet.h"
#include "localisation/LangDict.h"
#include "localisation/Language.h"
#include "platform/Translate.h"
#include "localisation/ui/TRadioGroup.h"
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

namespace {

enum class TextKind {
    Caption,      // one text, assigned unless its translation is blank
    EachCaption,  // several texts, each its own entry (grid column headers)
    List,         // item texts joined with "," and translated as one entry
    EditButtons,  // "0:caption,1:caption" as one entry, pieces without their index
};

struct Adapter {
    TextKind kind;
    std::function<bool(QObject*)> accepts;
    std::function<QStringList(QObject*)> read;
    std::function<void(QObject*, int, const QString&)> write;
};

template <typename W>
bool is(QObject* o)
{
    return qobject_cast<W*>(o) != nullptr;
}

QStringList tabTexts(QTabBar* bar)
{
    QStringList texts;
    for (int i = 0; i < bar->count(); ++i)
        texts << bar->tabText(i);
    return texts;
}

QStringList comboTexts(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

QStringList headerTexts(QAbstractItemView* view)
{
    QStringList texts;
    if (QAbstractItemModel* model = view->model())
        for (int i = 0; i < model->columnCount(); ++i)
            texts << model->headerData(i, Qt::Horizontal).toString();
    return texts;
}

QStringList actionTexts(QWidget* w)
{
    QStringList texts;
    for (QAction* a : w->actions())
        texts << a->text();
    return texts;
}

// A tab bar of a tab widget is translated through its tab widget.
bool isLooseTabBar(QObject* o)
{
    return is<QTabBar>(o) && !is<QTabWidget>(o->parent());
}

const QVector<Adapter>& adapters()
{
    static const QVector<Adapter> table = {
        {TextKind::EditButtons, is<QLineEdit>, [](QObject* o) { return actionTexts(static_cast<QWidget*>(o)); },
         [](QObject* o, int i, const QString& t) { static_cast<QWidget*>(o)->actions().at(i)->setText(t); }},
        {TextKind::Caption, is<QAbstractButton>, [](QObject* o) { return QStringList{static_cast<QAbstractButton*>(o)->text()}; },
         [](QObject* o, int, const QString& t) { static_cast<QAbstractButton*>(o)->setText(t); }},
        {TextKind::Caption, is<QLabel>, [](QObject* o) { return QStringList{static_cast<QLabel*>(o)->text()}; },
         [](QObject* o, int, const QString& t) { static_cast<QLabel*>(o)->setText(t); }},
        {TextKind::Caption, is<QGroupBox>, [](QObject* o) { return QStringList{static_cast<QGroupBox*>(o)->title()}; },
         [](QObject* o, int, const QString& t) { static_cast<QGroupBox*>(o)->setTitle(t); }},
        {TextKind::List, is<TRadioGroup>, [](QObject* o) { return static_cast<TRadioGroup*>(o)->items(); },
         [](QObject* o, int i, const QString& t) { static_cast<TRadioGroup*>(o)->setItemText(i, t); }},
        {TextKind::List, is<QComboBox>, [](QObject* o) { return comboTexts(static_cast<QComboBox*>(o)); },
         [](QObject* o, int i, const QString& t) { static_cast<QComboBox*>(o)->setItemText(i, t); }},
        {TextKind::List, is<QTabWidget>, [](QObject* o) { return tabTexts(static_cast<QTabWidget*>(o)->tabBar()); },
         [](QObject* o, int i, const QString& t) { static_cast<QTabWidget*>(o)->setTabText(i, t); }},
        {TextKind::List, isLooseTabBar, [](QObject* o) { return tabTexts(static_cast<QTabBar*>(o)); },
         [](QObject* o, int i, const QString& t) { static_cast<QTabBar*>(o)->setTabText(i, t); }},
        {TextKind::EachCaption, is<QAbstractItemView>, [](QObject* o) { return headerTexts(static_cast<QAbstractItemView*>(o)); },
         [](QObject* o, int i, const QString& t) {
             static_cast<QAbstractItemView*>(o)->model()->setHeaderData(i, Qt::Horizontal, t);
         }},
    };
    return table;
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString indexedList(const QStringList& captions)
{
    QStringList pieces;
    for (int i = 0; i < captions.size(); ++i)
        pieces << QString::number(i) + QLatin1Char(':') + captions[i];
    return pieces.join(QLatin1Char(','));
}

// The dictionary entries of one adapter on one widget.
QStringList entriesOf(const Adapter& a, QObject* o)
{
    const QStringList texts = a.read(o);
    switch (a.kind) {
    case TextKind::Caption:
    case TextKind::EachCaption: return texts;
    case TextKind::List: return texts.isEmpty() ? QStringList() : QStringList{texts.join(QLatin1Char(','))};
    case TextKind::EditButtons: {
        const QString joined = indexedList(texts);
        return joined.isEmpty() || joined == QLatin1String("0:") ? QStringList() : QStringList{joined};
    }
    }
    return {};
}

// Pieces of a translated list, or none when it did not change or is blank.
QStringList changedPieces(const QString& joined, const QString& translated)
{
    if (translated == joined || isBlank(QString(translated).remove(QLatin1Char(','))))
        return {};
    return translated.split(QLatin1Char(','));
}

// The translation of one caption; blank when there is nothing to put in its place.
QString captionTranslation(const QString& text)
{
    return isBlank(text) ? QString() : Translate(text, false);
}

void translateWith(const Adapter& a, QObject* o)
{
    const QStringList texts = a.read(o);
    if (a.kind == TextKind::Caption || a.kind == TextKind::EachCaption) {
        for (int i = 0; i < texts.size(); ++i) {
            const QString t = captionTranslation(texts[i]);
            if (!isBlank(t))
                a.write(o, i, t);
        }
        return;
    }
    const QStringList entries = entriesOf(a, o);
    if (entries.isEmpty())
        return;
    const QStringList pieces = changedPieces(entries.first(), Translate(entries.first(), false));
    for (int i = 0; i < pieces.size() && i < texts.size(); ++i)
        a.write(o, i, a.kind == TextKind::EditButtons ? pieces[i].mid(2) : pieces[i]);
}

// Widgets whose own children are parts of the widget, not components of the window.
bool isCompound(QObject* o)
{
    return is<TRadioGroup>(o) || is<QComboBox>(o) || is<QLineEdit>(o) || is<QAbstractSpinBox>(o) || is<QAbstractItemView>(o);
}

const char* const kMessageProperty = "translatedAsMessage";

bool isMessageText(const QWidget* w)
{
    return w->property(kMessageProperty).toBool();
}

void visit(QObject* parent, const std::function<void(QWidget*)>& onWidget)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || isMessageText(w))
            continue;  // actions and other windows are not components of this one
        onWidget(w);
        if (!isCompound(w))
            visit(w, onWidget);
    }
}

// The menu a button opens, if any.
QMenu* buttonMenu(QWidget* w)
{
    if (auto* push = qobject_cast<QPushButton*>(w))
        return push->menu();
    if (auto* tool = qobject_cast<QToolButton*>(w))
        return tool->menu();
    return nullptr;
}

// A widget whose own actions are menu entries: a menu bar, a menu, or a widget whose context menu
// lists its actions. A line edit's actions are its edit buttons, translated as a list.
bool actionsAreMenuEntries(QWidget* w)
{
    return is<QMenuBar>(w) || is<QMenu>(w) || (w->contextMenuPolicy() == Qt::ActionsContextMenu && !is<QLineEdit>(w));
}

// Menus are windows of their own, so the visit does not reach those that belong to the window:
// a menu belongs to it when the first widget above it that is no menu lies in the window.
bool menuBelongsTo(QMenu* menu, QWidget* module)
{
    QWidget* holder = menu->parentWidget();
    while (holder && is<QMenu>(holder))
        holder = holder->parentWidget();
    return holder && (holder == module || module->isAncestorOf(holder));
}

// Every menu entry of the window once, submenus included, in the order met.
QList<QAction*> menuEntries(QWidget* module)
{
    QList<QAction*> entries;
    QSet<QAction*> seen;
    std::function<void(QWidget*)> addEntriesOf = [&](QWidget* holder) {
        for (QAction* a : holder->actions()) {
            if (a->isSeparator() || seen.contains(a))
                continue;
            seen.insert(a);
            entries << a;
            if (QMenu* sub = a->menu())
                addEntriesOf(sub);
        }
    };
    std::function<void(QWidget*)> fromWidget = [&](QWidget* w) {
        if (actionsAreMenuEntries(w))
            addEntriesOf(w);
        if (QMenu* menu = buttonMenu(w))
            addEntriesOf(menu);
    };
    fromWidget(module);
    visit(module, fromWidget);
    for (QMenu* menu : module->findChildren<QMenu*>())
        if (menuBelongsTo(menu, module))
            addEntriesOf(menu);
    return entries;
}

void switchOffHint(QWidget* w)
{
    w->setToolTip(QString());
}

QHash<QString, std::function<QWidget*()>>& formClasses()
{
    // The window classes registered at start: the same for every session of the process.
    static QHash<QString, std::function<QWidget*()>> classes;
    return classes;
}

}  // namespace

void TranslateComponents(QWidget* module)
{
    if (!sessionSettings().LangForeign || !module)
        return;
    visit(module, [](QWidget* w) {
        for (const Adapter& a : adapters())
            if (a.accepts(w))
                translateWith(a, w);
        switchOffHint(w);
    });
    for (QAction* entry : menuEntries(module)) {
        const QString t = captionTranslation(entry->text());
        if (!isBlank(t))
            entry->setText(t);
    }
    if (module->property("translatesCaption").toBool())
        module->setWindowTitle(Translate(module->windowTitle(), false));
}

QStringList ComponentTexts(QWidget* module)
{
    QStringList entries;
    visit(module, [&](QWidget* w) {
        for (const Adapter& a : adapters())
            if (a.accepts(w))
                entries << entriesOf(a, w);
    });
    for (QAction* entry : menuEntries(module))
        entries << entry->text();
    entries.removeIf([](const QString& t) { return t.trimmed().isEmpty(); });
    return entries;
}

std::optional<QString> captionOf(QObject* control)
{
    for (const Adapter& a : adapters())
        if (a.kind == TextKind::Caption && a.accepts(control))
            return a.read(control).value(0);
    return std::nullopt;
}

bool setCaptionOf(QObject* control, const QString& text)
{
    for (const Adapter& a : adapters())
        if (a.kind == TextKind::Caption && a.accepts(control)) {
            a.write(control, 0, text);
            return true;
        }
    return false;
}

void markAsMessage(QWidget* widget)
{
    widget->setProperty(kMessageProperty, true);
}

void registerFormClass(const QString& className, std::function<QWidget*()> create)
{
    formClasses().insert(className, std::move(create));
}

namespace {

void beginCollecting(const QString& moduleName)
{
    const QString upper = sessionSettings().CurrentLang.trimmed().toUpper();
    if (upper.isEmpty() || upper == QLatin1String("TR"))
        ShowError(QStringLiteral("Lütfen Önce Bir Dil Seçiniz."));
    ShowPleaseWait(moduleName + QStringLiteral(" is translated now..."));
}

void addInterfaceTexts(const QStringList& texts)
{
    for (const QString& text : texts)
        AddWord(text, InterfaceText, QString());
}

}  // namespace

QStringList DataModuleTexts(const QObject* module)
{
    QStringList texts;
    const auto fromObject = [&](const QObject* object) {
        if (const auto* dataSet = qobject_cast<const db::DataSet*>(object)) {
            for (int i = 0; i < dataSet->fieldCount(); ++i) {
                const db::FieldDef& def = dataSet->field(i)->def();
                if (!def.displayLabel.trimmed().isEmpty() && def.displayLabel != def.name)
                    texts << def.displayLabel;
            }
        } else if (const auto* action = qobject_cast<const QAction*>(object)) {
            if (!action->text().trimmed().isEmpty())
                texts << action->text();
        }
    };
    fromObject(module);
    for (const QObject* child : module->findChildren<QObject*>())
        fromObject(child);
    return texts;
}

void CollectDataModuleWords(const QObject* module)
{
    beginCollecting(QString::fromLatin1(module->metaObject()->className()));
    addInterfaceTexts(DataModuleTexts(module));
}

void CollectWords(const QString& className)
{
    beginCollecting(className);
    const auto create = formClasses().value(className);
    if (!create)
        ShowError(className + QStringLiteral(" bulunamadı."));
    std::unique_ptr<QWidget> instance(create());
    addInterfaceTexts(ComponentTexts(instance.get()));
}
