#include "administration/ui/OpenWindows.h"

#include "data/TDDSet.h"
#include "forms/opening/FormOpeningRules.h"
#include "forms/ui/stdform/TFStdDev.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"

#include <QApplication>
#include <QPointer>

namespace {

bool editing(const db::DataSet* rows)
{
    return rows && (rows->state() == db::DataSetState::Edit || rows->state() == db::DataSetState::Insert);
}

// The open standard forms other than the main window, guarded against one closing another.
QVector<QPointer<TFStdDev>> openForms(const QWidget* mainWindow)
{
    QVector<QPointer<TFStdDev>> forms;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TFStdDev*>(window); form && window != mainWindow && window->isVisible())
            forms << form;
    return forms;
}

// Saved when the user says so and the save goes through; dropped otherwise.
void settleOpenRow(TFStdDev& form)
{
    if (!editing(&form.listDataSet()) && !editing(form.recordDataSet()))
        return;
    bool save = false;
    guarded([&] { save = ConfirmMsg(QStringLiteral("Yaptığınız değişiklik kaydedilecektir emin misiniz?")); });
    if (save)
        guarded([&] { form.AKaydet(); });
    for (db::DataSet* rows : {static_cast<db::DataSet*>(&form.listDataSet()), static_cast<db::DataSet*>(form.recordDataSet())})
        if (editing(rows))
            guarded([rows] { rows->cancel(); });
    if (form.currentPage() != 0)
        form.setActivePage(0);
}

}  // namespace

void applyLoginToOpenWindows(const QWidget* mainWindow, bool otherUser)
{
    for (const QPointer<TFStdDev>& form : openForms(mainWindow)) {
        if (form && otherUser)
            settleOpenRow(*form);
        if (!form)
            continue;
        if (otherUser && !rightGranted(openFormRight(FormKind::StdList, 0, false), form->windowTitle()))
            form->close();
        else
            form->Yetkilendirme();
    }
}

void endProgramAfterRefusedLogin(const QWidget* mainWindow)
{
    for (const QPointer<TFStdDev>& form : openForms(mainWindow)) {
        if (form)
            settleOpenRow(*form);
        if (form)
            form->close();
    }
    // Not quit(): that asks every window again, and one that says no would keep the program alive.
    QCoreApplication::exit(0);
}
