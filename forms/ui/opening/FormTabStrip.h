#pragma once
// The open-forms tab strip "PCForms" along the bottom of the main window: one tab per form that is
// open without being modal, in front the newest, a close button on each and the form's caption as
// its hint. A click brings the tab's form forward.

#include <QPointer>
#include <QString>
#include <QTabBar>

class QMainWindow;

class FormTabStrip : public QTabBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 25;

    explicit FormTabStrip(QWidget* parent = nullptr);

    // The tab holding the form, -1 when it has none.
    int tabOf(const QObject* form) const;
    QWidget* formAt(int index) const;
    // Inserts the form's tab in front and selects it, unless the form has a tab already.
    void addForm(const QString& caption, QWidget* form);
    // The form's tab, then a tab showing the form's caption.
    void removeForm(QObject* form);

    // A click on a tab: restores or shows its form; a tab whose form is gone is deleted.
    void PCFFormShow(int index);

    // No tab is drawn as chosen until one is chosen again: a form of the strip lost the focus. A tab
    // bar always keeps a current tab, so only its look changes.
    void clearSelection();
    bool hasSelection() const;
    // Makes the tab current and drawn as chosen.
    void select(int index);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The style's tabs are taller than the strip: they are drawn to its height, not clipped by it.
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void initStyleOption(QStyleOptionTab* option, int tabIndex) const override;

private:
    static constexpr const char* kTabCaption = "formTabCaption";
    void closeTabForm(int index);
    void dropTabOf(QObject* form);

    bool m_selectionCleared = false;
};

// The main window whose bottom edge carries the strip; the program installs it at start-up. Also
// wires the base form's tab removal on destroy.
void InstallFormServices(QWidget* mainWindow);
QWidget* formServicesMainWindow();

// The strip, when the main window has one.
FormTabStrip* formTabStrip();
// Creates the strip when the main window has none (nothing without a main window).
void EnsureFormTabStrip();
void AddFormTab(const QString& caption, QWidget* form);
// Errors are shown as a message.
void RemoveFormTab(QObject* form);
void SelectFormTab(QObject* form);
// Restores a minimised form, else shows it, and raises it.
void showForward(QWidget* form);
