// The standard form's windows of other parts, opened by class name once the main window installed
// the form services: each with its filter when the program registered the class, "not available"
// when it did not.
#include "OpeningFixture.h"

#include "data/SqlLiterals.h"
#include "forms/FormRules.h"
#include "forms/opening/FormOpeningRules.h"
#include "forms/stdform/StdFormRules.h"
#include "forms/ui/TFSimple.h"

#include <gtest/gtest.h>

namespace {

struct HookCase {
    const char* className;
    const char* what;  // the command's caption, in the "not available" message
    std::function<void(const QString& filter)> (*hook)();
};

const HookCase kHooks[] = {
    {"TFFormList", "Form Tasarımı", [] { return stdFormServices().openFormListEditor; }},
    {"TFConfig", "Form Çalışma Parametreleri", [] { return stdFormServices().openConfigEditor; }},
    {"TFLog", "Kayıt Geçmişi", [] { return stdFormServices().openLogViewer; }},
    {"TFYetkiTDev", "Form Yetki Tanımları", [] { return formServices().openRightsEditor; }},
};

// Runs first in the executable: nothing has registered the classes yet.
TEST(StdFormServiceHooks, UnregisteredClassesAreNotAvailable)
{
    OpeningFixture f;
    for (const HookCase& c : kHooks) {
        const auto hook = c.hook();
        ASSERT_TRUE(hook) << c.className;
        hook("X=1");
        EXPECT_EQ(f.userTexts().last(), QString::fromUtf8(c.what) + " : Bu programda kullanılamıyor.") << c.className;
    }
    EXPECT_EQ(f.userTexts().size(), 4);
}

TEST(StdFormServiceHooks, RegisteredClassesOpenWithTheFilter)
{
    OpeningFixture f;
    for (const HookCase& c : kHooks)
        RegisterFormClass(c.className, [] { return new TFBasit; });  // stand-ins that keep their filter
    for (const HookCase& c : kHooks) {
        const QString filter = QString("FORMADI=") + QuotedSQL(c.className);
        c.hook()(filter);
        const QString formName = formNameOf(c.className);
        auto* form = qobject_cast<TFSimple*>(openFormInstance(formName));
        ASSERT_NE(form, nullptr) << c.className;
        EXPECT_TRUE(form->isVisible()) << c.className;
        EXPECT_EQ(form->FCSRFilitre, filter) << c.className;
    }
    EXPECT_TRUE(f.userTexts().isEmpty()) << f.userTexts().join('|').toStdString();
}

}  // namespace
