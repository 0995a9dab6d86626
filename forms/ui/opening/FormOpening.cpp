#include "forms/ui/opening/FormOpening.h"

#include "session/SessionState.h"

#include "data/SqlHelpers.h"
#include "data/TDDSet.h"
#include "forms/opening/FormOpeningRules.h"
#include "forms/opening/ListReopen.h"
#include "forms/stdform/SelectedRecord.h"
#include "forms/ui/TFSimple.h"
#include "forms/ui/opening/FormTabStrip.h"
#include "forms/ui/stdform/TFStdDev.h"
#include "platform/AppError.h"
#include "platform/LogCategories.h"
#include "platform/Messages.h"
#include "users/PasswordGuards.h"
#include "users/Rights.h"

#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QStackedWidget>
#include <QTabWidget>
#include <cstdlib>

namespace {

QHash<QString, FormFactory>& factories()
{
    // The window classes the program and its libraries register at start: the same for every
    // session of the process.
    static QHash<QString, FormFactory> registry;
    return registry;
}

// Forms OpenForm created, by form name: how a second opening finds the first.
struct OpenedForms {
    QHash<QString, QPointer<QWidget>> named;
};

QHash<QString, QPointer<QWidget>>& instances()
{
    return sessionPart<OpenedForms>().named;
}

QWidget* createForm(const QString& className)
{
    const auto found = factories().constFind(className);
    if (found == factories().constEnd())
        throw AppError(QStringLiteral("Form sınıfı tanımlı değil: ") + className);
    return (*found)();
}

FormKind kindOf(const QWidget* form)
{
    if (qobject_cast<const TFStdDev*>(form))
        return FormKind::StdList;
    if (qobject_cast<const TFSimple*>(form))
        return FormKind::Simple;
    if (qobject_cast<const TFormML*>(form))
        return FormKind::MultiLanguage;
    return FormKind::Other;
}

void setStartPage(QWidget* form, int page)
{
    if (auto* stdForm = qobject_cast<TFStdDev*>(form)) {
        stdForm->setActivePage(page);
        return;
    }
    if (auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("PC")))
        tabs->setCurrentIndex(page);
    else if (auto* pages = form->findChild<QStackedWidget*>(QStringLiteral("PC")))
        pages->setCurrentIndex(page);
}

void setOpener(QWidget* form, QWidget* opener)
{
    if (auto* ml = qobject_cast<TFormML*>(form); ml && opener)
        ml->FCSRSender = opener;
}

void recordCaption(QWidget* form)
{
    if (auto* simple = qobject_cast<TFSimple*>(form))
        simple->CaptionKaydet();
    else
        recordOpenedCaption(form->windowTitle());
}

int runModal(QWidget* form)
{
    if (auto* dialog = qobject_cast<QDialog*>(form))
        return dialog->exec();
    // A plain window: modal to the application until it is hidden or gone.
    QPointer<QWidget> guard(form);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    QEventLoop loop;
    while (guard && guard->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

void freeForm(QPointer<QWidget> form, const FormReference& reference)
{
    reference.set(nullptr);
    delete form.data();
}

void bringForward(QWidget* form)
{
    showForward(form);
    SelectFormTab(form);
}

// A second opening of a form open in tabbed mode: refiltered when the filter differs. A window
// behind the system password that was closed (kept hidden) is a new opening of it: it asks again.
void reuse(QWidget* form, int mode, const QString& filter)
{
    if (!form->isVisible() && form->property(kAsksSystemPassword).toBool() && !AskSystemPassword())
        return;
    if (auto* stdForm = qobject_cast<TFStdDev*>(form)) {
        TDDSet& list = stdForm->listDataSet();
        if (list.eFilter != filter && stdForm->settleForOpener()) {
            list.eFilter = filter;
            stdForm->takeOpenersFilter(filter);
            reopenList(list);
        }
        if (mode == 1 && listMayEdit(list))
            list.edit();
    }
    // A form kept hidden after a record was not found has no tab yet.
    AddFormTab(form->windowTitle(), form);
    bringForward(form);
}

// An older instance is freed before a modal opening; a row its list has not saved is posted
// first, or, when the user keeps it, the older form stays and comes forward instead.
bool releaseOlderInstance(QWidget* form)
{
    if (auto* stdForm = qobject_cast<TFStdDev*>(form); stdForm && !stdForm->settleForOpener()) {
        bringForward(form);
        return false;
    }
    delete form;  // its own destroy step guards what it calls, so nothing comes back from here
    return true;
}

void passValues(QWidget* form, int mode, const QString& filter, bool shownModally, bool modalRequested, QWidget* opener)
{
    if (auto* stdForm = qobject_cast<TFStdDev*>(form)) {
        stdForm->takeOpenersFilter(filter);
        stdForm->AP = std::abs(mode);
        stdForm->Modal = shownModally;
    } else if (auto* simple = qobject_cast<TFSimple*>(form)) {
        simple->FCSRFilitre = filter;
        simple->Modal = modalRequested;
    }
    setOpener(form, opener);
}

// The list as the mode wants it. False when mode 1 found no record: the form is not shown.
bool prepareList(TFStdDev& form, int mode, const QString& filter)
{
    TDDSet& list = form.listDataSet();
    if (mode == -1) {
        list.eFilter = QStringLiteral("1=0");
        reopenList(list);
        list.insert();
    } else if (mode == 1) {
        list.eFilter = filter;
        reopenList(list);
        if (listMayEdit(list))
            list.edit();
        if (list.isEmpty()) {
            // The list's SQL is for the administrator's log, not for the user's eyes.
            const QString sql = list.commandText();
            qCWarning(lcForms).noquote() << form.objectName() << "found no record:" << sql;
            LogError(QStringLiteral("Aradığınız kayıt bulunmadı ! (") + form.objectName() + QStringLiteral(") ") + sql);
            ShowWarning(recordNotFoundText(form.windowTitle()));
            return false;
        }
    } else if (!filter.isEmpty()) {
        if (list.isActive())
            list.close();
        list.eFilter = joinedFilter(list.eFilter, filter);
    }
    return true;
}

}  // namespace

void RegisterFormClass(const QString& className, FormFactory factory)
{
    factories().insert(className, std::move(factory));
}

bool FormClassRegistered(const QString& className)
{
    return factories().contains(className);
}

QWidget* openFormInstance(const QString& formName)
{
    return instances().value(formName).data();
}

void OpenForm(const QString& className, const FormReference& reference, int mode, const QString& filter, bool modal,
              QWidget* opener)
{
    // Also when an open instance only comes forward: the branch may have changed since.
    rebuildSubeFilterSQL();
    const QString formName = formNameOf(className);
    const bool tabbed = tabbedFormsOn();
    const bool shownModally = modal || !tabbed;
    if (!shownModally) {
        EnsureFormTabStrip();
        if (QWidget* open = openFormInstance(formName)) {
            reference.set(open);
            reuse(open, mode, filter);
            return;
        }
    }
    if (QWidget* older = openFormInstance(formName)) {
        if (!releaseOlderInstance(older))
            return;
        reference.set(nullptr);
    }

    QPointer<QWidget> form = createForm(className);
    form->setObjectName(formName);
    instances().insert(formName, form);
    reference.set(form);
    passValues(form, mode, filter, shownModally, modal, opener);

    const QString caption = form->windowTitle();
    const FormKind kind = kindOf(form);
    if (!rightGranted(openFormRight(kind, mode, isLoginFormName(formName)), caption)) {
        freeForm(form, reference);
        ShowMsg(rightsRefusalText(sessionUserGroup(), caption, false));
        return;
    }

    formHandOver().SelectedRecordKey.clear();
    auto* stdForm = qobject_cast<TFStdDev*>(form.data());
    if (stdForm) {
        if (!prepareList(*stdForm, mode, filter)) {
            if (shownModally)
                freeForm(form, reference);
            return;  // in tabbed mode it stays, hidden, for the next opening
        }
    } else {
        recordCaption(form);
    }

    if (shownModally) {
        runModal(form);
        if (auto* still = qobject_cast<TFStdDev*>(form.data()))
            still->listDataSet().eFilter.clear();
        freeForm(form, reference);
        return;
    }
    form->show();
    AddFormTab(form->windowTitle(), form);
}

int ShowFormModal(const QString& className, const FormReference& reference, int page, QWidget* opener)
{
    QPointer<QWidget> form = createForm(className);
    reference.set(form);
    setStartPage(form, page);
    if (auto* stdForm = qobject_cast<TFStdDev*>(form.data()))
        stdForm->Modal = true;
    else if (auto* simple = qobject_cast<TFSimple*>(form.data()))
        simple->Modal = true;

    const QString caption = form->windowTitle();
    const bool admitted =
        rightGranted(showFormModalRight(kindOf(form), page), caption) || isLoginFormName(form->objectName());
    setOpener(form, opener);
    if (!admitted) {
        freeForm(form, reference);
        ShowMsg(rightsRefusalText(sessionUserGroup(), caption, true));
        return 0;
    }
    const int result = runModal(form);
    freeForm(form, reference);
    return result;
}

int OpenFormForSelection(const QString& className, const FormReference& reference, const QString& filter)
{
    QPointer<QWidget> form = createForm(className);
    reference.set(form);
    auto* stdForm = qobject_cast<TFStdDev*>(form.data());
    if (stdForm) {
        stdForm->FCSRFilitre = filter;
        stdForm->SecModu = true;
        stdForm->Modal = true;
        stdForm->AP = 0;
        stdForm->setActivePage(0);
    }
    const QString caption = form->windowTitle();
    if (!rightGranted(selectionRight(kindOf(form)), caption)) {
        freeForm(form, reference);
        ShowMsg(rightsRefusalText(sessionUserGroup(), caption, true));
        return 0;
    }

    const QString condition = filter.isEmpty() ? QStringLiteral(" 1=1 ") : filter;
    formHandOver().SelectedRecordKey.clear();
    if (stdForm)
        stdForm->listDataSet().eFilter = joinedFilter(stdForm->listDataSet().eFilter, condition);
    else
        recordCaption(form);
    const int modalResult = runModal(form);
    const auto* chosen = qobject_cast<TFStdDev*>(form.data());
    const int result = selectionResult(modalResult, chosen && chosen->Secildi);
    freeForm(form, reference);
    return result;
}
