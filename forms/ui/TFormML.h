#pragma once
// The base of every window of the suite: translation when shown, the translators' caption editor,
// the dictionary and rights shortcuts, notifications to the opening form, the close rule with the
// optional size save, and solar-calendar date pickers where the session uses that calendar.

#include <QDialog>
#include <QPointer>
#include <QVector>
#include <functional>

class QDateEdit;
class QFrame;
class QLabel;
class TDDSet;

class TFormML : public QDialog {
    Q_OBJECT
public:
    using FormEvent = std::function<void(TFormML* form)>;

    explicit TFormML(QWidget* parent = nullptr);
    ~TFormML() override;

    bool inReposition = false;
    QVector<QFrame*> FNodes;  // the eight marker handles
    QPointer<QWidget> FCurrentNodeControl;
    FormEvent StdFormOnShow;     // a form opened by this one was shown
    FormEvent StdFormOnDestroy;  // a form opened by this one is destroyed
    QVector<QDateEdit*> SemsiTakvim;
    TDDSet* TRecDDSET = nullptr;
    QPointer<QWidget> FCSRSender;  // the form that opened this one
    QString OrgMsg;                // untranslated text of a message form
    bool NoShowInWindowList = false;

    // Edits the caption of a control for the dictionary.
    virtual void EtiketOku(QWidget* sender);
    // Descendants wire their labels' double-click here.
    void Label20DblClick(QWidget* sender) { EtiketOku(sender); }
    void connectLabelDoubleClick(QLabel* label);

    // The class names from this form's class up to TFormML.
    QStringList classAncestry() const;

    // Every way of closing (own buttons, Esc, the title bar, close()) ends here, so the close rule
    // runs for all of them. A form the rule frees is deleted later, once exec() has returned: forms
    // live on the heap.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Forms of the standard list and simple dialog families get solar-calendar pickers.
    virtual bool usesSolarPickers() const { return false; }
    virtual bool isMessageForm() const { return false; }
    // The close rule, once per close; descendants add their own steps and call this one.
    virtual void FormClose();
    // Kept above every other window, the frameless always-on-top board included.
    void stayOnTop();

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void notifyOpener(FormEvent TFormML::*event);
    void createNodes();
    void registerCaptionControls();
    void placeNodes(QWidget* control);
    void hideNodes();
    void createSolarPickers();
    void showSolarDates();
    void saveSizeIfWanted();

    void attachToOwnerWindow();

    bool m_created = false;
    bool m_translated = false;
    bool m_closeRuleRan = false;
    bool m_freeOnClose = false;
    QVector<QPointer<QWidget>> m_doubleClickLabels;
};
