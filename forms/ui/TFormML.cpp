// The multi-language base form.
#include "forms/ui/TFormML.h"

#include "forms/FormsConfig.h"
#include "session/SettingRead.h"

#include "session/SessionState.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "forms/FormRules.h"
#include "localisation/LangDict.h"
#include "localisation/Language.h"
#include "platform/Translate.h"
#include "localisation/ui/TranslateComponents.h"
#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendar>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>

namespace {

// Side of each of the eight square handles, in pixels.
constexpr int kNodeSize = 5;

// Settings are read only inside a session; outside one (a tool, a test) the default holds.
QString formSetting(FormsSetting id)
{
    return FSDM ? config(id) : settingEntry(id).defaultValue();
}

// The kinds of control whose caption Ctrl+Shift+click can edit.
bool captionEditingKind(QObject* o)
{
    return qobject_cast<QLabel*>(o) || qobject_cast<QAbstractButton*>(o) || qobject_cast<QGroupBox*>(o);
}

Qt::CursorShape nodeCursor(int i)
{
    // Opposite handles resize along the same axis, so the cursors repeat every four. For example,
    // handle 0 (top-left) and handle 4 (bottom-right) both get the falling diagonal.
    static const Qt::CursorShape shapes[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    return shapes[i % 4];
}

// Corners and edge mid-points, clockwise from the top-left, 2 pixels outside the control.
QPoint nodePosition(int i, const QRect& r)
{
    // Subtracting half the handle centres it on its point. For a control whose left is 10, the
    // left handles start at 10 - 2 - 2 = 6 and cover pixels 6 to 10.
    const int left = r.left() - 2 - kNodeSize / 2, right = r.right() + 2 - kNodeSize / 2;
    const int top = r.top() - 2 - kNodeSize / 2, bottom = r.bottom() + 2 - kNodeSize / 2;
    const int midX = r.center().x() - kNodeSize / 2, midY = r.center().y() - kNodeSize / 2;
    const QPoint points[] = {{left, top},     {midX, top},    {right, top},   {right, midY},
                             {right, bottom}, {midX, bottom}, {left, bottom}, {left, midY}};
    return points[i];
}

QDateEdit* newSolarPicker(QDateEdit* editor)
{
    // The picker takes the editor's parent, place and date, shown in the Jalali calendar with the
    // year first. Putting it into the layout is left to the caller.
    auto* picker = new QDateEdit(editor->parentWidget());
    picker->setCalendar(QCalendar(QCalendar::System::Jalali));
    picker->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    picker->setCalendarPopup(true);
    picker->setGeometry(editor->geometry());
    picker->setDate(editor->date());
    return picker;
}

}  // namespace

TFormML::TFormML(QWidget* parent) : QDialog(parent)
{
    // The handles exist before any descendant control, so registerCaptionControls can leave them
    // out by identity.
    createNodes();
}

TFormML::~TFormML()
{
    // This runs in the base destructor after the descendant's destructor has finished. Any virtual
    // call made from FormDestroy therefore resolves to TFormML's own version.
    FormDestroy();
}

void TFormML::createNodes()
{
    // Eight handles: four corners and four edge mid-points, hidden until a control is picked.
    for (int i = 0; i < 8; ++i) {
        auto* node = new QFrame(this);
        node->setObjectName(QStringLiteral("Node") + QString::number(i));
        node->setFrameShape(QFrame::NoFrame);
        node->setAutoFillBackground(true);
        node->setStyleSheet(QStringLiteral("background: black;"));
        node->setFixedSize(kNodeSize, kNodeSize);
        node->setCursor(nodeCursor(i));
        node->hide();
        FNodes << node;
    }
}

QStringList TFormML::classAncestry() const
{
    // Class names run from the most derived class up to, but not including, QDialog. For a
    // TFMailForm the list is TFMailForm, TFSimple, TFormML; FormClose passes it to freedOnClose.
    QStringList names;
    for (const QMetaObject* m = metaObject(); m && m != &QDialog::staticMetaObject; m = m->superClass())
        names << QLatin1String(m->className());
    return names;
}

// Components exist only once the descendant's constructor has run, so creation work waits for the
// first show.
void TFormML::FormCreate()
{
    // Runs once per form, however often it is shown again.
    if (m_created)
        return;
    m_created = true;
    // Only descendants that opt in through usesSolarPickers get pickers, and only in a session set
    // to the solar calendar.
    if (sessionSettings().SolarCalendar && usesSolarPickers())
        createSolarPickers();
    registerCaptionControls();
}

void TFormML::registerCaptionControls()
{
    // Labels, buttons and group boxes that exist at the first show get this form as their event
    // filter, so that eventFilter sees their Ctrl+Shift+clicks. Controls created later are not
    // registered.
    for (QWidget* w : findChildren<QWidget*>()) {
        // Compared as widgets: most children are no frames, and casting them to one is undefined.
        const bool node = std::any_of(FNodes.cbegin(), FNodes.cend(), [w](const QWidget* n) { return n == w; });
        if (captionEditingKind(w) && !node)
            w->installEventFilter(this);
    }
}

void TFormML::createSolarPickers()
{
    for (QDateEdit* editor : findChildren<QDateEdit*>()) {
        // The contains test skips the pickers themselves, which are date editors too. Editors
        // already replaced are hidden and fail isVisibleTo, so a repeated call adds nothing.
        if (!editor->isVisibleTo(this) || SemsiTakvim.contains(editor))
            continue;
        QDateEdit* picker = newSolarPicker(editor);
        const QString field = editor->property("dataField").toString();
        // A picker bound to a field gets the editor's name with a PERS_ prefix, so an editor
        // edDate bound to a field yields PERS_edDate. An unbound picker keeps the editor's name.
        picker->setObjectName(field.isEmpty() ? editor->objectName() : QStringLiteral("PERS_") + editor->objectName());
        picker->setProperty("dataField", field);
        // replaceWidget hands back the layout item that held the editor, and that item belongs to
        // the caller, hence the delete. Without a layout, the picker keeps only the copied
        // geometry.
        if (QLayout* layout = editor->parentWidget() ? editor->parentWidget()->layout() : nullptr)
            delete layout->replaceWidget(editor, picker);
        // A bound picker writes its date straight into the record's field, putting a browsing
        // record into edit first. An unbound picker passes the date back to the hidden editor.
        if (!field.isEmpty())
            connect(picker, &QDateEdit::dateChanged, this, [this, field](const QDate& date) {
                guarded([&] {
                    if (!TRecDDSET)
                        return;
                    if (TRecDDSET->state() == db::DataSetState::Browse)
                        TRecDDSET->edit();
                    TRecDDSET->fieldByName(field)->setValue(date);
                });
            });
        else
            connect(picker, &QDateEdit::dateChanged, editor, &QDateEdit::setDate);
        editor->hide();
        picker->show();
        SemsiTakvim << picker;
    }
}

void TFormML::showSolarDates()
{
    // Each show copies the record's dates into the bound pickers. Null fields and unbound pickers
    // keep the date they had.
    for (QDateEdit* picker : SemsiTakvim) {
        const QString field = picker->property("dataField").toString();
        db::Field* f = TRecDDSET && !field.isEmpty() ? TRecDDSET->findField(field) : nullptr;
        if (f && !f->isNull()) {
            // Without the blocker, dateChanged would fire and put the record into edit just for
            // being shown.
            const QSignalBlocker still(picker);
            picker->setDate(f->asDateTime().date());
        }
    }
}

void TFormML::notifyOpener(FormEvent TFormML::*event)
{
    // The opener's own handler is used when the opener is a TFormML with that event set. Otherwise
    // the handler of the form whose window holds the opener's parent is used. Nothing happens when
    // the opener is gone or neither form has the handler.
    if (!FCSRSender)
        return;
    if (auto* opener = qobject_cast<TFormML*>(FCSRSender.data()); opener && opener->*event) {
        (opener->*event)(this);
        return;
    }
    QWidget* parent = FCSRSender->parentWidget();
    if (auto* owner = parent ? qobject_cast<TFormML*>(parent->window()) : nullptr; owner && owner->*event)
        (owner->*event)(this);
}

void TFormML::FormShow()
{
    // Creation comes first so that the pickers exist before showSolarDates fills them.
    FormCreate();
    showSolarDates();
    notifyOpener(&TFormML::StdFormOnShow);
    // A second pass would look up the translated texts as Turkish keys and store them as such.
    if (!m_translated) {
        TranslateComponents(this);
        // In a Turkish session the flag stays false, so TranslateComponents runs on every show. In
        // a foreign session it runs once.
        m_translated = sessionSettings().LangForeign;
    }
    if (NoShowInWindowList)
        return;
    // A child named mnuFormCaption supplies the title from its text property, or from its title
    // property when it has no text.
    if (QObject* caption = findChild<QObject*>(QStringLiteral("mnuFormCaption"))) {
        const QVariant text = caption->property("text").isValid() ? caption->property("text") : caption->property("title");
        if (text.isValid())
            setWindowTitle(text.toString());
    }
}

void TFormML::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows from the window system, such as restoring from minimised, rerun nothing.
    if (event->spontaneous())
        return;
    // Each program-driven show rearms the close rule for the next done.
    m_closeRuleRan = false;
    attachToOwnerWindow();
    guarded([this] { FormShow(); });
}

void TFormML::stayOnTop()
{
    // Changing a window flag on a visible widget hides it, so a call made after show needs another
    // show.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

namespace {
// The window a kept-on-top box belongs to: the active one, else a visible always-on-top window
// (the board), so that the window manager stacks the box above it.
QWidget* ownerWindowFor(const QWidget* box)
{
    QWidget* active = QApplication::activeWindow();
    // The box may already be the active window, and it must never become its own owner.
    if (active && active != box)
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != box && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)
            && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
            return w;
    return nullptr;
}
}  // namespace

// Called before the window is mapped, while its transient parent can still be set.
void TFormML::attachToOwnerWindow()
{
    // Only top-level boxes kept on top and having a native window get a transient parent. A widget
    // with a parent is already tied to that parent.
    if (!(windowFlags() & Qt::WindowStaysOnTopHint) || parentWidget() || !windowHandle())
        return;
    if (QWidget* owner = ownerWindowFor(this); owner && owner->windowHandle())
        windowHandle()->setTransientParent(owner->windowHandle());
}

void TFormML::saveSizeIfWanted()
{
    // Sizes are saved only in a session, with maximised forms off and size saving on. They are
    // stored under the class name with the geometry and a state: 1 minimised, 2 maximised, 0
    // normal.
    if (!FSDM || formSetting(FormsSetting::MaximisedForms) != QLatin1String("0")
        || formSetting(FormsSetting::SaveFormSizes) != QLatin1String("1"))
        return;
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    FSDM->FormBoyutlariniKaydet(QLatin1String(metaObject()->className()), state, geometry());
}

// The title bar and close() reach here too: the dialog's close event rejects while visible.
void TFormML::done(int result)
{
    // The flag lets FormClose run once per showing, however many times done is reached, until
    // showEvent rearms it.
    if (!m_closeRuleRan) {
        m_closeRuleRan = true;
        guarded([this] { FormClose(); });
    }
    QDialog::done(result);
    // m_freeOnClose is decided in TFormML::FormClose, so an override that does not call the base
    // leaves the form alive.
    if (m_freeOnClose)
        deleteLater();  // after exec() has returned, so a modal caller can still read the form
}

void TFormML::FormClose()
{
    saveSizeIfWanted();
    m_freeOnClose = freedOnClose(classAncestry());
}

void TFormML::keyReleaseEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    // Shortcuts act on key release. The dictionary editor opens only on a shared-server database.
    // The rights editor opens only after the system password is accepted, and it receives the
    // current caption. Either way the event then goes on to QDialog.
    const FormShortcut shortcut = shortcutFor(event->key(), m & Qt::ControlModifier, m & Qt::AltModifier, m & Qt::ShiftModifier,
                                              m & Qt::MetaModifier);
    FormServices& services = formServices();
    guarded([&] {
        if (shortcut == FormShortcut::DictionaryEditor && FSDM && FSDM->DB->dialect().isSharedServer()
            && services.openDictionaryEditor)
            services.openDictionaryEditor(this);
        if (shortcut == FormShortcut::RightsEditor && services.askSystemPassword && services.openRightsEditor
            && services.askSystemPassword()) {
            services.currentFormCaption = windowTitle();
            services.openRightsEditor(rightsEditorFilter(windowTitle()));
        }
    });
    QDialog::keyReleaseEvent(event);
}

void TFormML::placeNodes(QWidget* control)
{
    // The rectangle is mapped into form coordinates because the control may sit inside nested
    // panels. raise keeps the handles above sibling controls.
    const QRect r(control->mapTo(this, QPoint(0, 0)), control->size());
    for (int i = 0; i < FNodes.size(); ++i) {
        FNodes[i]->move(nodePosition(i, r));
        FNodes[i]->raise();
        FNodes[i]->show();
    }
    FCurrentNodeControl = control;
    inReposition = true;
}

void TFormML::hideNodes()
{
    for (QFrame* node : FNodes)
        node->hide();
    inReposition = false;
}

void TFormML::connectLabelDoubleClick(QLabel* label)
{
    // The label is both filtered and listed, so eventFilter routes its double-clicks to
    // Label20DblClick. Its Ctrl+Shift+clicks still reach caption editing.
    label->installEventFilter(this);
    m_doubleClickLabels << label;
}

bool TFormML::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (control && event->type() == QEvent::MouseButtonPress) {
        // Only Ctrl and Shift are compared; Alt and Meta are ignored. The handles frame the
        // control while the caption dialog is open and go away after it. The click is swallowed so
        // the control does not act on it.
        const auto mods = static_cast<QMouseEvent*>(event)->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
            placeNodes(control);
            guarded([&] { EtiketOku(control); });
            hideNodes();
            return true;
        }
    }
    // Only labels added through connectLabelDoubleClick are handled here; other double-clicks pass
    // on to QDialog.
    if (control && event->type() == QEvent::MouseButtonDblClick && m_doubleClickLabels.contains(control)) {
        guarded([&] { Label20DblClick(control); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormML::EtiketOku(QWidget* sender)
{
    // Caption editing is off in a Turkish session and unless the setting is "1". A control without
    // a caption is ignored.
    if (sessionSettings().CurrentLang.toUpper() == QLatin1String("TR")
        || formSetting(FormsSetting::TranslateCaptionOnDoubleClick) != QLatin1String("1"))
        return;
    const std::optional<QString> shown = captionOf(sender);
    if (!shown)
        return;
    // TFMesajForm is matched by class name as well as by isMessageForm.
    const bool message = isMessageForm() || QLatin1String(metaObject()->className()) == QLatin1String("TFMesajForm");
    // Message forms edit the original message and store it as a message entry. Other forms store
    // the answer under the key ReverseLookup finds for the shown text.
    const QString source = message ? OrgMsg : ReverseLookup(*shown);
    const auto answer = DialogService::current().inputText(Translate(QStringLiteral("Yeni Etiket"), false), source, *shown,
                                                           false);
    // A cancelled, empty or unchanged answer leaves both the dictionary and the control as they
    // were.
    if (!answer || answer->isEmpty() || *answer == source)
        return;
    if (message)
        SetWord(NormaliseKey(OrgMsg).toUpper(), MessageText, *answer);
    else
        SetWord(NormaliseKey(source), InterfaceText, *answer);
    setCaptionOf(sender, *answer);
}

void TFormML::FormDestroy()
{
    // The opener is told of the destruction before the form leaves the tabs.
    notifyOpener(&TFormML::StdFormOnDestroy);
    if (!NoShowInWindowList && formServices().removeFormTab) {
        try {
            formServices().removeFormTab(this);
        } catch (const std::exception& e) {
            guarded([&] { ShowMsg(QString::fromUtf8(e.what())); });
        }
    }
    // The pickers are children of the form's widgets, so clearing only drops the list's pointers.
    SemsiTakvim.clear();
}
