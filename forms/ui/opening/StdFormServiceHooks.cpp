#include "forms/ui/opening/StdFormServiceHooks.h"

#include "session/SessionState.h"

#include "forms/FormRules.h"
#include "forms/stdform/StdFormRules.h"
#include "forms/ui/opening/FormOpening.h"
#include "forms/ui/stdform/TFSabitler.h"

#include <QPointer>
#include <map>

namespace {

// The hook looks the class up when it is used: a program registers its windows after the
// services are installed.
// The forms the services opened, by class name.
struct OpenedByServices {
    std::map<QString, QPointer<QWidget>> forms;  // references stay where they are
};

std::function<void(const QString&)> openerOf(const char* className, const char* what)
{
    return [className, what](const QString& filter) {
        const QString name = QString::fromLatin1(className);
        if (!FormClassRegistered(name)) {
            showNotAvailable(QString::fromUtf8(what));
            return;
        }
        OpenForm(name, sessionPart<OpenedByServices>().forms[name], 0, filter);
    };
}

int selectConstant(const QString& filter)
{
    if (!FormClassRegistered(QStringLiteral("TFSabitler")))
        RegisterFormClass<TFSabitler>();
    QPointer<QWidget> form;
    return OpenFormForSelection(QStringLiteral("TFSabitler"), form, filter);
}

}  // namespace

void InstallStdFormServiceHooks()
{
    StdFormServices& hooks = stdFormServices();
    hooks.openFormListEditor = openerOf("TFFormList", "Form Tasarımı");
    hooks.openConfigEditor = openerOf("TFConfig", "Form Çalışma Parametreleri");
    hooks.openLogViewer = openerOf("TFLog", "Kayıt Geçmişi");
    hooks.selectConstant = selectConstant;
    formServices().openRightsEditor = openerOf("TFYetkiTDev", "Form Yetki Tanımları");
}
