// What the programs install at start-up for the text reports: the spreadsheet route of legacy
// reports, list types and folio templates, and the operation password before a template is edited.

#include "../ReportFixture.h"
#include "session/ConfigStore.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "support/WidgetApp.h"
#include "text_printing/TextOutputHooks.h"
#include "text_printing/TextReportOutput.h"
#include "text_printing/ui/TextPrintingWindows.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The program's start-up hooks for one test, removed afterwards.
struct InstalledHooks {
    // Installs the program's start-up hooks on construction and resets the whole session state on
    // destruction, so nothing installed here reaches the next test.
    InstalledHooks() { installTextPrintingWindows(); }
    ~InstalledHooks() { resetSessionState(); }
};

struct SpreadsheetCase {
    const char* name;
    const char* templateName;
    int outputType;
    const char* folio;  // the workstation's folio and invoice output, empty to leave it unset
    // Expected workbook file name under EXPORT.
    const char* workbook;
};

class SpreadsheetRoute : public ::testing::TestWithParam<SpreadsheetCase> {};

}  // namespace

TEST_P(SpreadsheetRoute, WritesTheWorkbookOfTheDetailRows)
{
    ensureWidgetApplication();
    ReportFixture f;
    InstalledHooks hooks;
    const SpreadsheetCase& c = GetParam();
    // Workstation key in the Excel group set to "1". The test does not open a workbook program.
    WriteConfigPC(QStringLiteral("Excel"), QStringLiteral("Exceli acmadan kaydet"), QStringLiteral("1"));
    // The folio is a C string, so an empty one is left unset rather than written as an empty
    // value.
    if (*c.folio)
        WriteConfigPC(QStringLiteral("Printer"),
                      QStringLiteral("Folyo ve Fatura Çıktısı (0:Ekran 1:DOS 2:Windows 3:Excel 4 :Dosya)"),
                      QString::fromLatin1(c.folio));
    const QString name = QString::fromLatin1(c.templateName);
    f.installTemplate(name, {QStringLiteral("{[KODU ]}")});
    // The same rows are passed for both row arguments of RunTextReport.
    ReportRows* rows = f.rows(QStringLiteral("SELECT KODU, TUTAR FROM HESAP ORDER BY ID"));
    sessionSettings().ListOutputType = c.outputType;
    EXPECT_TRUE(RunTextReport(name, rows, rows, {}));
    EXPECT_TRUE(QFile::exists(f.env.path(QStringLiteral("EXPORT/") + QString::fromLatin1(c.workbook))))
        << f.dialogs.texts().join('|').toStdString();
    // Without these hooks, a spreadsheet route with no provider shows the not-available message;
    // here it must not appear.
    EXPECT_FALSE(f.dialogs.texts().contains(notAvailableText()));
}

INSTANTIATE_TEST_SUITE_P(Programs, SpreadsheetRoute,
                         ::testing::Values(SpreadsheetCase{"LegacyReport", "ESKI.RPR", 2, "", "ESKI.RPR.xlsx"},
                                           SpreadsheetCase{"ListTemplate", "LISTE.LST", 2, "", "LISTE.LST.xlsx"},
                                           SpreadsheetCase{"FolioTemplate", "FFATURA.RPF", 0, "3", "FFATURA.RPF.xlsx"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextReportServices, EditingAListTemplateAsksThePasswordAndOpensTheEditor)
{
    ensureWidgetApplication();
    ReportFixture f;
    InstalledHooks hooks;
    // The operation password is stored under the right's name, and the queued answer below must
    // match it.
    WriteConfig(QStringLiteral("Sistem"), QStringLiteral("Liste Çıktı Tasarımı"), QStringLiteral("4321"));
    f.installTemplate(QStringLiteral("L.LST"), {QStringLiteral("x")});
    const QString marker = f.env.path(QStringLiteral("edited"));
    const QString script = f.env.path(QStringLiteral("editor.sh"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writes only the first argument, through a temporary file and a rename, so the wait loop sees
    // either no file or a complete one.
    file.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(marker).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray saved = qgetenv("VISUAL");
    qputenv("VISUAL", script.toUtf8());
    // Consumed by the password prompt; an empty queue afterwards shows the prompt was reached.
    f.dialogs.answers << QStringLiteral("4321");
    sessionSettings().ListOutputType = 4;
    const bool generated = RunTextReport(QStringLiteral("L.LST"), nullptr, nullptr, {});
    qputenv("VISUAL", saved);
    // Unlike a refused password, opening the editor reports that no output was generated.
    EXPECT_FALSE(generated);
    EXPECT_TRUE(f.dialogs.answers.isEmpty());  // the password was asked
    for (int i = 0; i < 100 && !QFile::exists(marker); ++i)
        QThread::msleep(50);
    QFile edited(marker);
    ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
    // The editor receives the template's path under Tsr.
    EXPECT_EQ(QString::fromUtf8(edited.readAll()), f.env.path(QStringLiteral("Tsr/L.LST")));
}
