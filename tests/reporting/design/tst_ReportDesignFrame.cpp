// The design frame's work on a definition: "Kaydet" only after a change, edits across a column
// selection, the summaries of the three positions, layout copy and paste between two reports, the
// copy of a report row, lookup statements that are prepared and never run, legacy files, and the
// central library written only after the upload password.
#include "DesignFixture.h"

#include "data/TNovartaDB.h"
#include "reporting/design/ReportDesignFrame.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/library/ReportingConfig.h"
#include "session/SettingRead.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>

using namespace reporting;

namespace {

// The statement of the reports stored in these tests. Setting the same text again must not count
// as a change.
const QString kSalesSql = "SELECT TARIH, URUN, ADET, TUTAR FROM SATIS";

// A stored report loaded into a design frame with its query run, the starting point of most tests.
// column() dereferences find() without a check, so the field must exist.
struct Frame {
    explicit Frame(DesignFixture& f, const QByteArray& layout = QByteArray())
        : report(f.storedReport("Satışlar", kSalesSql, layout))
    {
        frame.DatabaseName = kLocalLibrary;
        frame.Load(report.get());
        // The columns are reconciled with the statement's fields here, so design() is only filled
        // after ExecuteQuery.
        frame.ExecuteQuery();
    }
    GridDesignColumn& column(const QString& field) { return *frame.design().find(field); }

    std::unique_ptr<TNvrReportDesigner> report;
    ReportDesignFrame frame;
};

TEST(DesignFrame, ColumnsFollowTheStatementsFields)
{
    DesignFixture f;
    // ESKI_ALAN has no field in the statement, while TARIH, ADET and TUTAR have no column in the
    // layout.
    Frame d(f, "\xEF\xBB\xBF[URUN]\r\nIndex=0\r\nCaption=Ürün Adı\r\n[ESKI_ALAN]\r\nIndex=1\r\nCaption=Eski\r\n");
    QStringList fields;
    for (const GridDesignColumn& c : d.frame.design().columns)
        fields << c.fieldName + "=" + c.caption;
    // The layout's own column first and its caption kept; a field without column gets a
    // prettified caption; a column whose field the statement lacks is gone.
    EXPECT_EQ(fields, QStringList({"URUN=Ürün Adı", "TARIH=Tarih", "ADET=Adet", "TUTAR=Tutar"}));
    // Reconciling the layout with the fields on load does not mark the frame changed.
    EXPECT_FALSE(d.frame.changed());
}

struct ChangeCase {
    const char* name;
    // The edit applied to a freshly loaded frame; changes says whether it must mark the frame
    // changed.
    std::function<void(ReportDesignFrame&)> edit;
    bool changes;
};

class DesignFrameSave : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DesignFrameSave, KaydetOnlyWhenSomethingChanged)
{
    DesignFixture f;
    Frame d(f);
    ASSERT_FALSE(d.frame.changed());
    GetParam().edit(d.frame);
    EXPECT_EQ(d.frame.changed(), GetParam().changes);
    // Cases that change nothing stop before saving.
    if (!GetParam().changes)
        return;
    EXPECT_TRUE(d.frame.SaveReport());
    // A successful save clears the changed mark.
    EXPECT_FALSE(d.frame.changed());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, DesignFrameSave,
    ::testing::Values(ChangeCase{"SameCaption", [](ReportDesignFrame& fr) { fr.setCaption("Satışlar"); }, false},
                      ChangeCase{"SameStatement", [](ReportDesignFrame& fr) { fr.setSql(kSalesSql); }, false},
                      ChangeCase{"FocusAndSelection", [](ReportDesignFrame& fr) { fr.clickColumn("ADET", true); }, false},
                      ChangeCase{"Caption", [](ReportDesignFrame& fr) { fr.setCaption("Günlük Satışlar"); }, true},
                      ChangeCase{"Statement", [](ReportDesignFrame& fr) { fr.setSql(kSalesSql + " WHERE ADET > 1"); }, true},
                      ChangeCase{"KeyField", [](ReportDesignFrame& fr) { fr.setKeyField("URUN"); }, true},
                      ChangeCase{"ColumnProperty", [](ReportDesignFrame& fr) { fr.setProperty(ColumnProperty::Visible, false); },
                                 true},
                      ChangeCase{"Summary", [](ReportDesignFrame& fr) { fr.setSummary(SummaryFooter, SummarySum); }, true},
                      ChangeCase{"DefaultOutput", [](ReportDesignFrame& fr) { fr.SetDefaultReportType(3); }, true},
                      ChangeCase{"GridArrangement", [](ReportDesignFrame& fr) { fr.markChanged(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignFrame, AnEditAppliesToEveryColumnOfTheSelection)
{
    DesignFixture f;
    Frame d(f);
    // A plain click selects URUN alone. Ctrl-clicks add TUTAR and ADET, and a second Ctrl-click on
    // ADET removes it again, leaving URUN and TUTAR in click order.
    d.frame.clickColumn("URUN", false);
    d.frame.clickColumn("TUTAR", true);
    d.frame.clickColumn("ADET", true);
    d.frame.clickColumn("ADET", true);  // Ctrl again takes it out
    EXPECT_EQ(d.frame.selection(), QStringList({"URUN", "TUTAR"}));
    d.frame.setProperty(ColumnProperty::Caption, "Değer");
    // AutoFilter ends up in the column's tag, read back below as 1 for the selected URUN and 0 for
    // ADET.
    d.frame.setProperty(ColumnProperty::AutoFilter, true);
    EXPECT_EQ(d.column("URUN").caption, "Değer");
    EXPECT_EQ(d.column("TUTAR").caption, "Değer");
    EXPECT_EQ(d.column("ADET").caption, "Adet");
    EXPECT_EQ(d.column("URUN").tag, 1);
    EXPECT_EQ(d.column("ADET").tag, 0);
    // A plain click makes one column the selection again.
    d.frame.clickColumn("ADET", false);
    d.frame.setProperty(ColumnProperty::DisplayFormat, "###0");
    EXPECT_EQ(d.column("ADET").displayFormat, "###0");
    EXPECT_EQ(d.column("TUTAR").displayFormat, "");
    // property() reports the value for the current selection, which is ADET alone after the plain
    // click.
    EXPECT_EQ(d.frame.property(ColumnProperty::DisplayFormat).toString(), "###0");
    // The edits are in the saved layout.
    ASSERT_TRUE(d.frame.SaveReport());
    GridDesign saved;
    // Reading the layout back through reload shows the edits reached the stored definition, not
    // just the frame's copy.
    saved.load(f.reload(*d.report)->GridDesignStream());
    EXPECT_EQ(saved.find("TUTAR")->caption, "Değer");
    EXPECT_EQ(saved.find("URUN")->tag, 1);
}

struct SummaryCase {
    const char* name;
    int position;
    bool ctrlOnFooterMenu;
    QStringList withSummary;  // the columns that get the kind at the position
};

class DesignFrameSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(DesignFrameSummary, KindsGoToTheColumnsOfThePosition)
{
    const SummaryCase& c = GetParam();
    DesignFixture f;
    Frame d(f);
    d.frame.clickColumn("ADET", false);
    // The selection stays ADET while the focus moves to TUTAR. The cases show how each position
    // combines the two.
    d.frame.setFocusedColumn("TUTAR");  // the footer cell clicked: the focus moves there
    if (c.position == SummaryFooter)
        d.frame.openFooterMenu(c.ctrlOnFooterMenu);
    d.frame.setSummary(c.position, SummaryAverage);
    QStringList with;
    for (const GridDesignColumn& col : d.frame.design().columns)
        if (d.frame.summaryKind(col.fieldName, c.position) == SummaryAverage)
            with << col.fieldName;
    EXPECT_EQ(with, c.withSummary);
    // One item per column at the position, and none left after "Yok".
    int items = 0;
    // The report's summary items mirror the frame: one item per column that got the kind, all at
    // this position.
    for (const TNvrGridSumItem& item : d.report->SummaryItems) {
        EXPECT_EQ(item.Position, c.position);
        EXPECT_EQ(item.Kind, SummaryAverage);
        ++items;
    }
    EXPECT_EQ(items, c.withSummary.size());
    d.frame.setSummaryFormat(c.position, "#,##0.0");
    for (const TNvrGridSumItem& item : d.report->SummaryItems)
        EXPECT_EQ(item.Format, "#,##0.0");
    // SummaryNone removes the items rather than storing a none kind.
    d.frame.setSummary(c.position, SummaryNone);
    EXPECT_TRUE(d.report->SummaryItems.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Positions, DesignFrameSummary,
                         ::testing::Values(SummaryCase{"FooterMenuMakesTheFocusedTheSelection", SummaryFooter, false, {"TUTAR"}},
                                           SummaryCase{
                                               "FooterMenuWithCtrlAddsTheFocused", SummaryFooter, true, {"ADET", "TUTAR"}},
                                           SummaryCase{"GroupFooterAddsTheFocused", SummaryGroupFooter, false, {"ADET", "TUTAR"}},
                                           SummaryCase{"GroupRowTheFocusedOnly", SummaryGroupRow, false, {"TUTAR"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesignFrame, SummariesAreStoredAtTheirPositions)
{
    DesignFixture f;
    Frame d(f);
    d.frame.clickColumn("TUTAR", false);
    d.frame.setSummary(SummaryFooter, SummarySum);
    d.frame.setSummary(SummaryGroupFooter, SummaryMax);
    d.frame.setSummary(SummaryGroupRow, SummaryCount);
    ASSERT_TRUE(d.frame.SaveReport());
    const QString text = QString::fromUtf8(f.reload(*d.report)->GridDesignStream());
    // Sum, Max and Count are stored as 1, 3 and 4, under one key per position: FooterKind,
    // GroupFooterKind and GroupKind.
    EXPECT_TRUE(text.contains("Summary.FooterKind=1"));
    EXPECT_TRUE(text.contains("Summary.GroupFooterKind=3"));
    EXPECT_TRUE(text.contains("Summary.GroupKind=4"));
    // The count is 1 because TARIH, URUN and ADET got no summary, so they carry no FooterKind key.
    EXPECT_EQ(text.count("Summary.FooterKind"), 1);  // only the column with a summary has the keys
}

TEST(DesignFrame, ALayoutIsCopiedFromOneReportToAnother)
{
    DesignFixture f;
    Frame source(f);
    source.frame.clickColumn("URUN", false);
    source.frame.setProperty(ColumnProperty::Caption, "Ürün Adı");
    source.frame.clickColumn("TUTAR", false);
    source.frame.setSummary(SummaryFooter, SummarySum);
    ASSERT_TRUE(source.frame.SaveReport());
    // The clipboard text is the marker followed by the report's GUID in braces, which is the form
    // canPaste accepts.
    const QString clipboard = source.frame.copyLayoutText();
    EXPECT_TRUE(clipboard.startsWith("~copyReport:{"));

    auto target = f.storedReport("Ürünler", "SELECT URUN, TUTAR FROM SATIS");
    ReportDesignFrame frame;
    frame.Load(target.get());
    frame.ExecuteQuery();
    ASSERT_TRUE(ReportDesignFrame::canPaste(clipboard));
    // The source's edits are saved first because the paste reaches the source through its GUID,
    // not through the source frame.
    ASSERT_TRUE(frame.paste(clipboard));
    QStringList columns;
    for (const GridDesignColumn& c : frame.design().columns)
        columns << c.fieldName + "=" + c.caption;
    // The source's columns that the target's statement lacks are not taken over.
    EXPECT_EQ(columns, QStringList({"URUN=Ürün Adı", "TUTAR=Tutar"}));
    EXPECT_EQ(frame.summaryKind("TUTAR", SummaryFooter), SummarySum);
    // A paste counts as a change, so the target still has to be saved.
    EXPECT_TRUE(frame.changed());
}

class DesignFramePaste : public ::testing::TestWithParam<const char*> {};

TEST_P(DesignFramePaste, OnlyAGuidAfterTheMarkerIsTaken)
{
    DesignFixture f;
    Frame d(f);
    const QString text = QString::fromUtf8(GetParam());
    // The statement count is taken before the attempt, to show that a rejected text never reaches
    // the database.
    const int statements = f.s.statementCount();
    EXPECT_FALSE(ReportDesignFrame::canPaste(text));
    EXPECT_FALSE(d.frame.paste(text));
    EXPECT_EQ(f.s.statementCount(), statements);  // nothing was looked up
    EXPECT_FALSE(d.frame.changed());
}

INSTANTIATE_TEST_SUITE_P(Clipboard, DesignFramePaste,
                         ::testing::Values("", "~copyReport:", "~copyReport:Satışlar",
                                           "copyReport:{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B11}",
                                           "~copyReport:{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B11}' OR '1'='1",
                                           "~copyReport:{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B11}}"));

TEST(DesignFrame, CloneKeepsATitleWithAnApostrophe)
{
    DesignFixture f;
    Frame d(f);
    // The queued answer becomes the new title. The apostrophe checks that a quote in the title is
    // stored exactly as typed.
    f.s.dialogs.answers.enqueue(QString("Müdür'ün Satışları"));
    const std::optional<QString> made = d.frame.cloneReport();
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(f.s.dialogs.texts().last(), "Kopya rapor oluşturuldu!");
    // The copy is found by the GUID that cloneReport returns. It carries the statement and module
    // 8, and RPRNAME comes back as an invalid (null) value.
    const auto r = f.cnn().query("SELECT TITLE, SQL, MODULEID, RPRNAME FROM ZUVAZUZADI..RT_REPORTS WHERE [GUID] = :G",
                                 {{"G", *made}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), "Müdür'ün Satışları");
    EXPECT_EQ(r.rows[0][1].toString(), kSalesSql);
    EXPECT_EQ(r.rows[0][2].toInt(), 8);
    EXPECT_FALSE(r.rows[0][3].isValid());
    // The prompt proposed "Kopyası - " and the title; a cancel copies nothing.
    EXPECT_FALSE(d.frame.cloneReport().has_value());
    // Two rows: the stored original and the single copy.
    EXPECT_EQ(f.cnn().query("SELECT COUNT(*) FROM ZUVAZUZADI..RT_REPORTS").rows[0][0].toInt(), 2);
}

TEST(DesignFrame, LookupStatementsArePreparedNeverRun)
{
    DesignFixture f;
    Frame d(f);
    d.frame.clickColumn("URUN", false);
    // Prepares, but fails when run: the probe passes because it never runs it.
    d.frame.setProperty(ColumnProperty::LookupSql, "SELECT abs(-9223372036854775807 - 1) AS X");
    EXPECT_TRUE(d.frame.probeLookup("URUN"));
    d.frame.setProperty(ColumnProperty::LookupSql, "SATIS_YOK");
    EXPECT_FALSE(d.frame.probeLookup("URUN"));
    // A bare table name is probed as SELECT * FROM that table, and the message names the field as
    // "Urun".
    EXPECT_EQ(f.s.dialogs.texts().last(), "Urun için oluşturulan SQL hatalı.\r\rSELECT * FROM SATIS_YOK");
    d.frame.setProperty(ColumnProperty::KeyFieldNames, "URUN");
    d.frame.setProperty(ColumnProperty::ListFieldNames, "ADET");
    // With key and list fields set, the statement lists them, comma-separated, in place of *.
    EXPECT_EQ(ReportDesignFrame::lookupStatement(d.column("URUN")), "SELECT URUN,ADET FROM SATIS_YOK");
}

TEST(DesignFrame, ALegacyFileWhoseRulerIsTheLastLineIsToldAndNothingChanges)
{
    DesignFixture f;
    Frame d(f);
    const QString path = f.s.env.path("liste.rpr");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The legacy layout is a statement, a caption, a header line and a ruler of dashes. Here the
    // ruler is the last line, with no field line after it.
    file.write("SELECT URUN, ADET FROM SATIS\nSATIS LISTESI\nUrun      Adet\n--------- ----");
    file.close();
    // The file is refused with a message about its last line, and the frame keeps the fixture's
    // designer.
    EXPECT_FALSE(d.frame.OpenRpr(path));
    ASSERT_FALSE(f.s.dialogs.texts().isEmpty());
    EXPECT_TRUE(f.s.dialogs.texts().last().contains("son satırı"));
    EXPECT_EQ(d.frame.designer(), d.report.get());

    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "SELECT URUN, ADET FROM SATIS ORDER BY URUN\nSATIS LISTESI\nUrun      Adet\n--------- --------\n[URUN]    [ADET:4]\n");
    file.close();
    ASSERT_TRUE(d.frame.OpenRpr(path));
    // A loaded file puts a new designer in the frame, so the fixture's report is no longer the one
    // being designed.
    EXPECT_NE(d.frame.designer(), d.report.get());
    EXPECT_EQ(d.frame.designer()->ReportCaption(), "SATIS LISTESI");
    d.frame.ExecuteQuery();
    EXPECT_EQ(d.frame.design().find("ADET")->caption, "Adet");
}

struct CentralCase {
    const char* name;
    const char* setting;
    QVariant typed;  // invalid: cancelled
    bool written;
};

class DesignFrameCentral : public ::testing::TestWithParam<CentralCase> {};

TEST_P(DesignFrameCentral, TheCentralLibraryIsWrittenOnlyAfterTheUploadPassword)
{
    const CentralCase& c = GetParam();
    DesignFixture f;
    TNovartaDB central;
    // The central library on its own SQLite file in the session folder, as in the library fixture.
    central.setConnectionString("Provider=SQLite;Data Source=" + f.s.env.path("merkez.sqlite"));
    attachReportLibrary(central, kCentralLibrary);
    storeConfig(ReportingSetting::UploadPassword, c.setting);
    auto report = TNvrReportDesigner::CreateNewReport(8, "Merkez Raporu", QString());
    report->setCnn(&f.cnn());
    // The central connection goes in as the list connection and the central library as the
    // database name, so SaveReport targets the central library.
    report->setCnnList(&central);
    report->setDBName(kCentralLibrary);
    report->SetReportSql(kSalesSql);
    ReportDesignFrame frame;
    frame.Load(report.get());
    frame.ExecuteQuery();
    // Marked changed so that SaveReport has something to write.
    frame.markChanged();
    // An invalid value queues no answer, which the password prompt takes as a cancel.
    if (c.typed.isValid())
        f.s.dialogs.answers.enqueue(c.typed);
    EXPECT_EQ(frame.SaveReport(), c.written);
    EXPECT_EQ(central.query("SELECT COUNT(*) FROM STD_REPORTS..RT_REPORTS").rows[0][0].toInt(), c.written ? 1 : 0);
    // A refused save leaves the frame marked changed, so the edit is not lost.
    EXPECT_EQ(frame.changed(), !c.written);
}

INSTANTIATE_TEST_SUITE_P(Passwords, DesignFrameCentral,
                         ::testing::Values(CentralCase{"NoPasswordSet", "", QString("x"), false},
                                           CentralCase{"Cancelled", "gizli", QVariant(), false},
                                           CentralCase{"Wrong", "gizli", QString("gizl"), false},
                                           CentralCase{"Right", "gizli", QString("gizli"), true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
