/*
 * Registers the framework's editors and lists by class so that they open by name, then fills the
 * form services with the session's hooks for the dictionary, the system password, rights checking
 * and the user level.
 */
#include "forms/ui/editors/FrameworkForms.h"

#include "session/SessionState.h"

#include "forms/FormRules.h"
#include "forms/ui/editors/TFConfig.h"
#include "forms/ui/editors/TFKullaniciTDev.h"
#include "forms/ui/editors/TFLangDict.h"
#include "forms/ui/editors/TFLog.h"
#include "forms/ui/editors/TFReportUserRights.h"
#include "forms/ui/editors/TFSIRKETLER.h"
#include "forms/ui/editors/TFYetkiTDev.h"
#include "forms/ui/opening/FormOpening.h"
#include "forms/ui/stdform/TFFormList.h"
#include "forms/ui/stdform/TFSabitler.h"
#include "users/LoginState.h"
#include "users/PasswordGuards.h"

#include <QPointer>

namespace {
struct DictionaryWindow {
    QPointer<TFLangDict> shown;
};

void openDictionaryFor(QObject* form)
{
    // The QPointer lives in a session part, so each call hands OpenForm the same reference, and it
    // goes null by itself once the dictionary window is destroyed.
    QPointer<TFLangDict>& dictionary = sessionPart<DictionaryWindow>().shown;
    auto* source = qobject_cast<QWidget*>(form);
    OpenForm(QStringLiteral("TFLangDict"), dictionary, 0, QString(), false, source);
    // The form that asked is given to the dictionary only when the pointer holds a window after
    // OpenForm.
    if (dictionary)
        dictionary->setSourceForm(source);
}
}  // namespace

void RegisterFrameworkForms()
{
    RegisterFormClass<TFConfig>();
    RegisterFormClass<TFLog>();
    RegisterFormClass<TFLangDict>();
    RegisterFormClass<TFYetkiTDev>();
    RegisterFormClass<TFKullaniciTDev>();
    RegisterFormClass<TFReportUserRights>();
    RegisterFormClass<TFSIRKETLER>();
    RegisterFormClass<TFFormList>();
    RegisterFormClass<TFSabitler>();
    FormServices& services = formServices();
    services.openDictionaryEditor = openDictionaryFor;
    services.askSystemPassword = [] { return AskSystemPassword(); };
    // The form-opening services test rights in every session; the forms' own actions follow them.
    services.rightsCheckingOn = [] { return true; };
    services.userLevel = [] { return loginState().UserLevel; };
}
