/*
 * Keeps one tab strip per main window in session state and attaches it to the window's bottom
 * edge: in a QMainWindow as a fixed bottom tool bar, otherwise as a child moved to the bottom on
 * every resize. Each tab stores a QPointer to its form as tab data. The strip follows each form's
 * Hide and Show events and its destroyed signal to drop and restore tabs. InstallFormServices must
 * run first to record the main window and wire the shared form hooks; the first AddFormTab then
 * creates the strip.
 */
#include "forms/ui/opening/FormTabStrip.h"

#include "session/SessionState.h"

#include "forms/FormRules.h"
#include "forms/opening/FormOpeningRules.h"
#include "forms/ui/opening/StdFormServiceHooks.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLayout>
#include <QMainWindow>
#include <QStyleOptionTab>
#include <QToolBar>
#include <QToolTip>
#include <QVariant>

namespace {

// Both pointers are QPointers, so a deleted main window or strip reads as null. mainWindow() and
// strip() return references into this session part, so assigning through them changes the stored
// values.
struct StripOfMainWindow {
    QPointer<QWidget> window;
    QPointer<FormTabStrip> tabs;
};

QPointer<QWidget>& mainWindow()
{
    return sessionPart<StripOfMainWindow>().window;
}

QPointer<FormTabStrip>& strip()
{
    return sessionPart<StripOfMainWindow>().tabs;
}

// A main window without tool bars (a plain widget) keeps the strip on its bottom edge itself.
class BottomEdgeKeeper : public QObject {
public:
    // Parented to the strip, so it is deleted with it. Placing once here puts the strip in
    // position before the window's first resize.
    BottomEdgeKeeper(QWidget* window, QWidget* child) : QObject(child), m_window(window), m_child(child)
    {
        window->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize)
            place();
        // Returning false lets the window handle its resize as usual.
        return false;
    }

private:
    // For an 800 by 600 window and kHeight 25, the strip gets x 0, y 575, width 800 and height 25.
    void place() { m_child->setGeometry(0, m_window->height() - FormTabStrip::kHeight, m_window->width(), FormTabStrip::kHeight); }

    QWidget* m_window;
    QWidget* m_child;
};

void placeAtBottom(QWidget* window, FormTabStrip* tabs)
{
    // In a QMainWindow the strip goes into a bottom tool bar that cannot be moved or floated and
    // whose toggle action is hidden. Its margins, spacing and border are zeroed so the strip fills
    // it.
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        auto* bar = new QToolBar(main);
        bar->setObjectName(QStringLiteral("PCFormsBar"));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->toggleViewAction()->setVisible(false);
        bar->setContentsMargins(0, 0, 0, 0);
        bar->layout()->setContentsMargins(0, 0, 0, 0);
        bar->layout()->setSpacing(0);
        bar->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"));
        bar->addWidget(tabs);
        main->addToolBar(Qt::BottomToolBarArea, bar);
        bar->show();
        return;
    }
    tabs->setParent(window);
    new BottomEdgeKeeper(window, tabs);
    tabs->show();
}

}  // namespace

FormTabStrip::FormTabStrip(QWidget* parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("PCForms"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With no eliding and with scroll buttons, captions stay whole and the strip scrolls when they
    // do not fit.
    setShape(QTabBar::RoundedSouth);
    setTabsClosable(true);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
    setDocumentMode(true);
    // The close button only closes the form; its own close step removes the tab.
    connect(this, &QTabBar::tabCloseRequested, this, [this](int index) { guarded([&] { closeTabForm(index); }); });
    connect(this, &QTabBar::tabBarClicked, this, [this](int index) { guarded([&] { PCFFormShow(index); }); });
}

int FormTabStrip::tabOf(const QObject* form) const
{
    // A null form fails the loop condition at once and yields -1.
    for (int i = 0; form && i < count(); ++i)
        if (tabData(i).value<QPointer<QWidget>>().data() == form)
            return i;
    return -1;
}

QWidget* FormTabStrip::formAt(int index) const
{
    return tabData(index).value<QPointer<QWidget>>().data();
}

void FormTabStrip::addForm(const QString& caption, QWidget* form)
{
    if (!form || tabOf(form) >= 0)
        return;
    insertTab(0, formTabText(caption));
    setTabData(0, QVariant::fromValue(QPointer<QWidget>(form)));
    setTabToolTip(0, caption);
    // Forms outside the base form's family do not remove their tab when destroyed.
    connect(form, &QObject::destroyed, this, &FormTabStrip::dropTabOf, Qt::UniqueConnection);
    // Stored on the form so that eventFilter can rebuild the tab with the same caption when the
    // hidden form is shown again.
    form->setProperty(kTabCaption, caption);
    form->removeEventFilter(this);
    form->installEventFilter(this);
    select(0);
}

// A form that is hidden (closed but kept in memory) has no tab to click; shown again, it gets it
// back in front. A minimised form keeps its tab: the tab is how it comes back.
bool FormTabStrip::eventFilter(QObject* watched, QEvent* event)
{
    auto* form = qobject_cast<QWidget*>(watched);
    if (form && event->type() == QEvent::Hide && !form->isMinimized()) {
        if (const int index = tabOf(form); index >= 0)
            removeTab(index);
    } else if (form && event->type() == QEvent::Show && tabOf(form) < 0) {
        addForm(form->property(kTabCaption).toString(), form);
    }
    // The event is never consumed, so the form still receives its Hide and Show.
    return QTabBar::eventFilter(watched, event);
}

void FormTabStrip::removeForm(QObject* form)
{
    if (const int index = tabOf(form); index >= 0)
        removeTab(index);
    auto* widget = qobject_cast<QWidget*>(form);
    const QString caption = widget ? widget->windowTitle() : QString();
    // A second pass removes the first tab whose text equals the form's current title. It is
    // skipped when the title is empty, so at most two tabs go.
    for (int i = 0; !caption.isEmpty() && i < count(); ++i)
        if (tabText(i) == caption) {
            removeTab(i);
            break;
        }
}

void FormTabStrip::PCFFormShow(int index)
{
    // tabBarClicked reports -1 for a click beside the tabs, which is ignored here.
    if (index < 0 || index >= count())
        return;
    select(index);
    QWidget* form = formAt(index);
    if (!form) {
        removeTab(index);
        return;
    }
    showForward(form);
}

void FormTabStrip::select(int index)
{
    m_selectionCleared = false;
    setCurrentIndex(index);
    update();
}

void FormTabStrip::clearSelection()
{
    m_selectionCleared = true;
    update();
}

bool FormTabStrip::hasSelection() const
{
    return count() > 0 && !m_selectionCleared;
}

void FormTabStrip::initStyleOption(QStyleOptionTab* option, int tabIndex) const
{
    QTabBar::initStyleOption(option, tabIndex);
    // Only the drawing loses the selected state; currentIndex stays as it was.
    if (m_selectionCleared)
        option->state &= ~QStyle::State_Selected;
}

void FormTabStrip::closeTabForm(int index)
{
    if (QWidget* form = formAt(index))
        form->close();
}

// A window's destroyed signal comes before its guards are cleared: compare the pointer itself.
void FormTabStrip::dropTabOf(QObject* form)
{
    // Runs backwards because removeTab shifts later indices. Tabs whose QPointer has already gone
    // null are dropped in the same pass.
    for (int i = count() - 1; i >= 0; --i)
        if (!formAt(i) || formAt(i) == form)
            removeTab(i);
}

QSize FormTabStrip::tabSizeHint(int index) const
{
    return {QTabBar::tabSizeHint(index).width(), kHeight};
}

QSize FormTabStrip::minimumTabSizeHint(int index) const
{
    return {QTabBar::minimumTabSizeHint(index).width(), kHeight};
}

bool FormTabStrip::event(QEvent* event)
{
    // The hint follows the form's caption as it is now, not as it was when the tab was made.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = tabAt(help->pos());
        // A click on an empty area, or on a tab whose form is gone, falls through to the base
        // handling.
        if (QWidget* form = index >= 0 ? formAt(index) : nullptr) {
            QToolTip::showText(help->globalPos(), form->windowTitle(), this);
            return true;
        }
    }
    return QTabBar::event(event);
}

void showForward(QWidget* form)
{
    if (form->isMinimized())
        form->showNormal();
    else
        form->show();
    form->raise();
    form->activateWindow();
}

void InstallFormServices(QWidget* window)
{
    // The earlier strip is only forgotten, not deleted, so EnsureFormTabStrip builds a new one for
    // this window.
    if (strip() && strip()->window() != window)
        strip() = nullptr;  // the strip of an earlier main window stays with it
    mainWindow() = window;
    // These hooks read strip() and mainWindow() when they are called, so they follow whichever
    // strip and window are current. The geometry is an empty QRect when there is no window.
    formServices().removeFormTab = [](QObject* form) { RemoveFormTab(form); };
    formServices().clearFormTabSelection = [] {
        if (strip())
            strip()->clearSelection();
    };
    formServices().mainWindowGeometry = [] { return mainWindow() ? mainWindow()->geometry() : QRect(); };
    InstallStdFormServiceHooks();
}

QWidget* formServicesMainWindow()
{
    return mainWindow();
}

FormTabStrip* formTabStrip()
{
    return strip();
}

void EnsureFormTabStrip()
{
    if (strip() || !mainWindow())
        return;
    // Created without a parent; placeAtBottom reparents it into the tool bar or the window.
    strip() = new FormTabStrip;
    placeAtBottom(mainWindow(), strip());
}

void AddFormTab(const QString& caption, QWidget* form)
{
    EnsureFormTabStrip();
    if (strip())
        strip()->addForm(caption, form);
}

void RemoveFormTab(QObject* form)
{
    if (!strip())
        return;
    // Catching here keeps a std::exception from the removal out of the code that asked for it.
    try {
        strip()->removeForm(form);
    } catch (const std::exception& e) {
        ShowMsg(QString::fromUtf8(e.what()));
    }
}

void SelectFormTab(QObject* form)
{
    if (!strip())
        return;
    if (const int index = strip()->tabOf(form); index >= 0)
        strip()->select(index);
}
