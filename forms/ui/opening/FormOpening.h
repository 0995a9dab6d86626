#pragma once
// The form-opening services: forms are created by class name from a registry (Qt has no creation
// by class name), given the caller's filter, starting page and opener, checked against the user's
// rights, and shown modally or free-standing with a tab in the main window's tab strip.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>

using FormFactory = std::function<QWidget*()>;

void RegisterFormClass(const QString& className, FormFactory factory);
template <class Form>
void RegisterFormClass()
{
    RegisterFormClass(QString::fromLatin1(Form::staticMetaObject.className()), [] { return new Form; });
}
bool FormClassRegistered(const QString& className);

// The caller's variable that holds the form while it exists.
struct FormReference {
    std::function<void(QWidget*)> set;
};
template <class Form>
FormReference referenceTo(QPointer<Form>& variable)
{
    return {[&variable](QWidget* form) { variable = qobject_cast<Form*>(form); }};
}

// mode: -1 new record, 0 list (the filter is added to the list's own), 1 one record (the filter
// replaces the list's), other values the list starting on page |mode|.
void OpenForm(const QString& className, const FormReference& reference, int mode = 0, const QString& filter = QString(),
              bool modal = false, QWidget* opener = nullptr);
// The modal result; 0 when the right is refused.
int ShowFormModal(const QString& className, const FormReference& reference, int page = 0, QWidget* opener = nullptr);
// The modal result, 99 once a record was chosen; 0 when the right is refused.
int OpenFormForSelection(const QString& className, const FormReference& reference, const QString& filter = QString());

template <class Form>
void OpenForm(const QString& className, QPointer<Form>& reference, int mode = 0, const QString& filter = QString(),
              bool modal = false, QWidget* opener = nullptr)
{
    OpenForm(className, referenceTo(reference), mode, filter, modal, opener);
}
template <class Form>
int ShowFormModal(const QString& className, QPointer<Form>& reference, int page = 0, QWidget* opener = nullptr)
{
    return ShowFormModal(className, referenceTo(reference), page, opener);
}
template <class Form>
int OpenFormForSelection(const QString& className, QPointer<Form>& reference, const QString& filter = QString())
{
    return OpenFormForSelection(className, referenceTo(reference), filter);
}

// The instance OpenForm keeps under a form name, while it exists.
QWidget* openFormInstance(const QString& formName);
