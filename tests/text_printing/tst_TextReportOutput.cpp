// Where reports go: the routing table by template kind and output type, the output type that
// document templates leave behind, and the outputs this program does not have.

#include "ReportFixture.h"
#include "support/QtPrinters.h"
#include "session/ConfigStore.h"
#include "platform/ProgramIdentity.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "text_printing/RecordingPrinter.h"
#include "text_printing/TextOutputHooks.h"
#include "text_printing/TextReportOutput.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct RouteCase {
    const char* name;
    int type;
    const char* folio;
    TextRoute route;
};

class Routing : public ::testing::TestWithParam<RouteCase> {};

// Hooks of one test, removed afterwards with the rest of the session state.
struct HookScope {
    ~HookScope() { resetSessionState(); }
};

}  // namespace

// Builds the three inputs from the row and names the template and type in the failure message, so
// a failing table row can be found.
TEST_P(Routing, FollowsTheTable)
{
    const RouteCase& c = GetParam();
    EXPECT_EQ(RouteFor(QString::fromLatin1(c.name), c.type, QString::fromLatin1(c.folio)), c.route)
        << c.name << " type " << c.type;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Routing,
    ::testing::Values(RouteCase{"a.rpf", 0, "", TextRoute::Window}, RouteCase{"A.RPF", 1, "", TextRoute::Window},
                      RouteCase{"A.RPF", 2, "", TextRoute::Spreadsheet}, RouteCase{"A.RPF", 3, "", TextRoute::TextFile},
                      RouteCase{"A.RPF", 5, "", TextRoute::None}, RouteCase{"A.RPF", 9, "", TextRoute::TextPrinter},
                      RouteCase{"L.LST", 0, "", TextRoute::Window}, RouteCase{"L.LST", 1, "", TextRoute::Layout},
                      RouteCase{"L.LST", 2, "", TextRoute::Spreadsheet}, RouteCase{"L.LST", 3, "", TextRoute::TextFile},
                      RouteCase{"L.LST", 5, "", TextRoute::DesignedFile}, RouteCase{"L.LST", 9, "", TextRoute::None},
                      RouteCase{"R.SBL", 0, "", TextRoute::Window}, RouteCase{"R.SBL", 1, "", TextRoute::Layout},
                      RouteCase{"R.RPR", 5, "", TextRoute::Xml}, RouteCase{"R.SBL", 9, "", TextRoute::TextPrinter},
                      RouteCase{"R.SBL", 4, "", TextRoute::None}, RouteCase{"FFATURA.RPF", 9, "0", TextRoute::Window},
                      RouteCase{"XTCIN.RPF", 0, "1", TextRoute::TextPrinter}, RouteCase{"OZFAT.RPF", 0, "2", TextRoute::Window},
                      RouteCase{"OZFAT.RPF", 0, "3", TextRoute::Spreadsheet},
                      RouteCase{"OZFAT.RPF", 0, "4", TextRoute::TextFile}));

TEST(TextReportOutput, OrderSlipGoesToThePrinterAndTheTypeStaysForLaterReports)
{
    ReportFixture f;
    // Locals are destroyed in reverse order, so the session state is reset before the fixture is
    // torn down and after the recording printer is gone.
    HookScope hooks;
    ScopedRecordingPrinter sink;
    programIdentity().ModuleNo = 8;
    sessionSettings().ListOutputType = 0;
    // A fixed answer from the printer hook lets the print run without a chooser dialog, and its
    // name must reach the job.
    textOutputHooks().choosePrinter = [](const QStringList&, int) -> std::optional<QString> { return QStringLiteral("TM-T88"); };
    int windows = 0;
    // Counts window openings so the later list run can prove that it opened none.
    textOutputHooks().showTextWindow = [&](const QString&, const QStringList&, const QString&, const QString&) { ++windows; };
    f.installTemplate(QStringLiteral("SIPARIS.RPF"), {QStringLiteral("Masa 5")});
    f.installTemplate(QStringLiteral("LISTE.LST"), {QStringLiteral("Liste")});

    EXPECT_TRUE(RunTextReport(QStringLiteral("SIPARIS.RPF"), nullptr, nullptr, {}));
    // The order slip leaves type 9 behind in the session settings, and the next report starts from
    // that type.
    EXPECT_EQ(sessionSettings().ListOutputType, 9);
    ASSERT_EQ(sink.printer.jobs.size(), 1);
    EXPECT_EQ(sink.printer.jobs[0].printer, "TM-T88");
    // The job begins with the template's only line, followed by the control byte the raw path
    // writes and CR LF.
    EXPECT_TRUE(sink.printer.jobs[0].data.startsWith("Masa 5\x0f\r\n"));

    // Per the routing table, an .LST template with type 9 routes to None, so there is neither a
    // new job nor a window.
    EXPECT_TRUE(RunTextReport(QStringLiteral("LISTE.LST"), nullptr, nullptr, {}));  // type 9: a list has no output
    EXPECT_EQ(sink.printer.jobs.size(), 1);
    EXPECT_EQ(windows, 0);
    // The session settings outlive the test, so the type is put back to 0 for the tests that
    // follow.
    sessionSettings().ListOutputType = 0;
}

TEST(TextReportOutput, DocumentOnScreenWhenDirectPrintIsOff)
{
    ReportFixture f;
    HookScope hooks;
    programIdentity().ModuleNo = 8;
    sessionSettings().ListOutputType = 3;
    // The workstation key is written as "0", which turns the direct print of this module's
    // documents off.
    WriteConfig(QStringLiteral("Yazici"), QStringLiteral("Siparis ve Adisyon Direk Dos Ciktisi Ver"), QStringLiteral("0"));
    QStringList shown;
    QString caption;
    textOutputHooks().showTextWindow = [&](const QString& c, const QStringList& lines, const QString&, const QString&) {
        caption = c;
        shown = lines;
    };
    f.installTemplate(QStringLiteral("FIS.RPF"), {QStringLiteral("Fis")});
    RunTextReport(QStringLiteral("FIS.RPF"), nullptr, nullptr, {});
    // The document output moves the type from 3 to 0 instead of printing, and the caption is the
    // template's file name.
    EXPECT_EQ(sessionSettings().ListOutputType, 0);
    EXPECT_EQ(caption, "FIS.RPF");
    EXPECT_EQ(shown, QStringList{"Fis"});
}

TEST(TextReportOutput, OutputsWithoutAProviderSayTheyAreNotAvailable)
{
    ReportFixture f;
    HookScope hooks;
    f.installTemplate(QStringLiteral("L.LST"), {QStringLiteral("x")});
    // For an .LST template these types route to Layout, Spreadsheet and DesignedFile. With no
    // provider registered, each run shows the same message once, giving three identical texts.
    for (int type : {1, 2, 5}) {
        sessionSettings().ListOutputType = type;
        RunTextReport(QStringLiteral("L.LST"), nullptr, nullptr, {});
    }
    sessionSettings().ListOutputType = 0;
    EXPECT_EQ(f.dialogs.texts(), QStringList(3, notAvailableText()));
}

namespace {
// These counters are file-level and are never reset, so the expected count of 1 holds only while
// this is the one test that registers recordExport.
int exported = 0;
QString exportedName;
// Has the callback shape registerSpreadsheetExport takes. The data set is ignored and only the
// report name is kept.
void recordExport(db::DataSet*, const QString& name)
{
    ++exported;
    exportedName = name;
}
}  // namespace

TEST(TextReportOutput, RegisteredSpreadsheetExportTakesLegacyReportsAtOnce)
{
    ReportFixture f;
    HookScope hooks;
    registerSpreadsheetExport(&recordExport);
    sessionSettings().ListOutputType = 2;
    // Type 2 hands the .RPR name straight to the registered export, so no template is installed
    // and the transcript stays empty.
    RunTextReport(QStringLiteral("ESKI.RPR"), nullptr, nullptr, {});  // no template needed
    sessionSettings().ListOutputType = 0;
    EXPECT_EQ(exported, 1);
    EXPECT_EQ(exportedName, "ESKI.RPR");
    EXPECT_TRUE(f.dialogs.transcript.isEmpty());
}

TEST(TextReportOutput, EditingNeedsTheOperationPassword)
{
    ReportFixture f;
    HookScope hooks;
    sessionSettings().ListOutputType = 4;
    f.installTemplate(QStringLiteral("L.LST"), {QStringLiteral("x")});
    QString askedFor;
    // Returning false refuses the password, so the editor is not opened. The report still counts
    // as generated.
    textOutputHooks().askOperationPassword = [&](const QString& right) {
        askedFor = right;
        return false;
    };
    EXPECT_TRUE(RunTextReport(QStringLiteral("L.LST"), nullptr, nullptr, {}));  // refused: generated, no output
    EXPECT_EQ(askedFor, QStringLiteral("Liste Çıktı Tasarımı"));
    sessionSettings().ListOutputType = 0;
}

TEST(TextReportOutput, EditorGetsThePathAsOneArgument)
{
    ReportFixture f;
    const QString out = f.env.path(QStringLiteral("editor-args"));
    const QString script = f.env.path(QStringLiteral("editor.sh"));
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    // The script writes each argument followed by '|' to a temporary file and renames it, so the
    // polling loop below never reads a half-written file.
    file.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(out).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray saved = qgetenv("VISUAL");
    // VISUAL carries an extra argument, and the path below holds a space and a semicolon. The
    // expected "--wait|path|" shows the command is split into words while the path arrives as one
    // argument.
    qputenv("VISUAL", (script + QStringLiteral(" --wait")).toUtf8());
    const QString path = f.env.path(QStringLiteral("Tsr/a b;rm -rf x.LST"));
    ASSERT_TRUE(OpenInEditor(path));
    // The previous VISUAL is restored before any assertion can end the test.
    qputenv("VISUAL", saved);
    // The editor may finish after OpenInEditor returns, so this polls up to 100 times 50 ms, about
    // five seconds.
    for (int i = 0; i < 100 && !QFile::exists(out); ++i)
        QThread::msleep(50);
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(result.readAll()), QStringLiteral("--wait|") + path + QStringLiteral("|"));
}

TEST(TextReportOutput, XmlOfTheDetailGoesToTheExportFolder)
{
    ReportFixture f;
    HookScope hooks;
    sessionSettings().ListOutputType = 5;
    f.installTemplate(QStringLiteral("R.SBL"), {QStringLiteral("x")});
    RunTextReport(QStringLiteral("R.SBL"), nullptr, f.rows(QStringLiteral("SELECT KODU, TUTAR FROM HESAP WHERE ID=1")), {});
    sessionSettings().ListOutputType = 0;
    QFile xml(f.env.path(QStringLiteral("EXPORT/XMLDosya.XML")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(xml.readAll());
    // The row appears as attributes of one element, and the amount is written with a plain decimal
    // point and no grouping.
    EXPECT_TRUE(text.contains(QStringLiteral("<z:row KODU=\"100\" TUTAR=\"1250.5\"/>"))) << text.toStdString();
}
