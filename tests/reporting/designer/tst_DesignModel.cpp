// The band designer's edit model: a report designed from nothing saves, reopens the same and
// paginates with the right totals; undo and redo over a run of mixed edits come back to every
// earlier document; the selection, the saved mark and the band order follow the edits.

#include "DesignerFixture.h"
#include "reporting/designer/DesignNames.h"
#include "reporting/engine/Paginator.h"
#include "reporting/output/RecordingOutput.h"
#include "support/GuiApp.h"
#include "support/TestSupport.h"

#include <functional>

using namespace reporting;
using namespace reporting::designer;
using namespace designertest;

namespace {

// The band names of the model's page in list order, to check where the model placed each band.
QStringList bandNames(const DesignModel& model)
{
    QStringList names;
    for (const Band& b : model.page().bands)
        names << b.name;
    return names;
}

// Returns what follows the prefix in each text that starts with it, in order; an exact match gives
// "", as for the title.
QStringList textsStartingWith(const QStringList& texts, const QString& prefix)
{
    QStringList out;
    for (const QString& t : texts)
        if (t.startsWith(prefix))
            out << t.mid(prefix.size());
    return out;
}

// The five bands end up ordered title, group header, data, group footer, page footer. The report
// saved to XML and read back writes the very same bytes and starts unmodified. 150 rows in groups
// of 40 make four groups (40, 40, 40, 30), each with its "Toplam:" line.
TEST(DesignFromNothing, SavesReopensTheSameAndPaginatesWithTheRightTotals)
{
    TestEnvironment env;
    DesignModel model;
    designSalesReport(model);
    EXPECT_EQ(bandNames(model), (QStringList{"ReportTitle1", "GroupHeader1", "MasterData1", "GroupFooter1", "PageFooter1"}));
    EXPECT_EQ(model.document().findBand("MasterData1")->dataset, "frDB");  // a data band reads the report's link

    const QByteArray saved = writeReportXml(model.document());
    QString error;
    const std::optional<ReportDocument> reopened = readReportXml(saved, &error);
    ASSERT_TRUE(reopened) << error.toStdString();
    DesignModel again(*reopened);
    EXPECT_EQ(writeReportXml(again.document()), saved);
    EXPECT_FALSE(again.isModified());

    const TableSource rows = salesRows(150, 40);
    Paginator paginator(*reopened, {{"frDB", &rows}});
    paginator.countAll();
    // Problems are checked before output so a bad expression or field fails here with its own
    // message.
    EXPECT_TRUE(paginator.problems().isEmpty()) << paginator.problems().join("; ").toStdString();
    RecordingOutput out;
    ASSERT_TRUE(out.write(paginator, &error)) << error.toStdString();
    ASSERT_GT(out.pages.size(), 2);

    QStringList sums;
    for (const qint64 s : groupSums(rows))
        sums << QString::number(s);
    EXPECT_EQ(textsStartingWith(out.allTexts(), "Toplam: "), sums);
    // A single empty remainder means the title text was printed once, as it stands.
    EXPECT_EQ(textsStartingWith(out.allTexts(), "Satış Raporu"), QStringList{""});
    // Each page's footer must read its own number over the page count, e.g. "2 / 3".
    for (int p = 0; p < out.pages.size(); ++p)
        EXPECT_TRUE(out.textsOf(p).contains(QStringLiteral("%1 / %2").arg(p + 1).arg(out.pages.size()))) << "page " << p + 1;
    EXPECT_EQ(textsStartingWith(out.allTexts(), "Ürün ").size(), rows.rowCount());  // every row once
}

// ---- undo and redo

struct EditCase {
    const char* name;
    std::function<void(DesignModel&)> apply;
};

// Objects are selected in document order, the pages, bands and objects as they stand, not in the
// order the texts are given.
void selectTexts(DesignModel& model, const QStringList& texts)
{
    QStringList names;
    for (const ReportPageDef& p : model.document().pages)
        for (const Band& b : p.bands)
            for (const ReportObject& o : b.objects)
                if (texts.contains(o.text))
                    names << o.name;
    model.setSelection(names);
}

// Each edit works on what the ones before it left: a new object is selected, so "nudge it right"
// and "make it bold" act on the text just added, "move the header down" needs Header1, "same size"
// acts on the three aligned fields and "grow it" and "cut it" on the picture. Reordering the list
// changes what each edit touches.
const std::vector<EditCase>& mixedEdits()
{
    static const std::vector<EditCase> edits{
        {"add a text", [](DesignModel& m) { m.addObject(ObjectKind::Text, "MasterData1", QRectF(1700, 0, 200, 50), "[frDB.\"GRUP\"]"); }},
        {"nudge it right", [](DesignModel& m) { m.nudgeSelection(QPointF(10, 0)); }},
        {"make it bold", [](DesignModel& m) { m.editSelectionLook("Kalın", [](print::PageStyle& look) { look.bold = true; }); }},
        {"add a column header", [](DesignModel& m) { m.addBand(BandKind::Header); }},
        {"move the header down", [](DesignModel& m) { m.moveBand("Header1", 1); }},
        {"keep the data together", [](DesignModel& m) { m.editBand("MasterData1", "Bir arada", [](Band& b) { b.keepTogether = true; }); }},
        {"align three fields left", [](DesignModel& m) {
             selectTexts(m, {"[frDB.\"AD\"]", "[frDB.\"NO\"]", "[frDB.\"TUTAR\"]"});
             m.alignSelection(AlignEdge::Left);
         }},
        {"same size", [](DesignModel& m) { m.sizeSelection(SizeMatch::Both); }},
        {"copy and paste into the footer", [](DesignModel& m) { m.paste(m.copySelection(), "GroupFooter1"); }},
        {"delete the pasted", [](DesignModel& m) { m.deleteSelection(); }},
        {"landscape page", [](DesignModel& m) { m.setPageLayout(QSizeF(2970, 2100), QMarginsF(50, 80, 50, 80)); }},
        {"change the group condition", [](DesignModel& m) { m.editBand("GroupHeader1", "Koşul", [](Band& b) { b.condition = "frDB.\"AD\""; }); }},
        {"drag the title", [](DesignModel& m) {
             selectTexts(m, {"Satış Raporu"});
             m.setRects({{m.selection().value(0), QRectF(300, 10, 900, 70)}}, "Taşı");
         }},
        {"add a line", [](DesignModel& m) { m.addObject(ObjectKind::Line, "ReportTitle1", QRectF(0, 75, 1900, 0), {}); }},
        {"highlight a total", [](DesignModel& m) {
             selectTexts(m, {"Toplam: [SUM(<frDB.\"TUTAR\">, MasterData1)]"});
             m.editSelection("Vurgu", [](ReportObject& o) { o.highlights = {{"SUM(<frDB.\"TUTAR\">, MasterData1) > 1000", {}, QColor(Qt::yellow)}}; });
         }},
        {"remove the header", [](DesignModel& m) { m.removeBand("Header1"); }},
        {"format the amount", [](DesignModel& m) {
             selectTexts(m, {"[frDB.\"TUTAR\"]"});
             m.editSelection("Biçim", [](ReportObject& o) { o.format = "#,##0.00"; });
         }},
        {"add a picture", [](DesignModel& m) { m.addObject(ObjectKind::Picture, "ReportTitle1", QRectF(1600, 0, 300, 70)); }},
        {"grow it with the keys", [](DesignModel& m) { m.nudgeSelection(QPointF(0, 0), QSizeF(0, 10)); }},
        {"cut it", [](DesignModel& m) { m.deleteSelection(); }},
    };
    return edits;
}

// The document after each edit is kept as XML and must differ from the one before. Undoing from
// the last edit has to give each earlier state back byte for byte and end unmodified, at the state
// marked saved; redoing then gives each later state again until none is left.
TEST(DesignUndo, EachUndoReturnsTheDocumentBeforeItsEditAndRedoMakesItAgain)
{
    TestEnvironment env;
    DesignModel model;
    designSalesReport(model);
    model.markSaved();
    QVector<QByteArray> states{writeReportXml(model.document())};
    for (const EditCase& e : mixedEdits()) {
        e.apply(model);
        states << writeReportXml(model.document());
        EXPECT_NE(states.last(), states[states.size() - 2]) << e.name << " changed nothing";
    }
    for (int i = int(mixedEdits().size()) - 1; i >= 0; --i) {
        ASSERT_TRUE(model.canUndo()) << mixedEdits()[size_t(i)].name;
        model.undo();
        EXPECT_EQ(writeReportXml(model.document()), states[i]) << "undo of " << mixedEdits()[size_t(i)].name;
    }
    EXPECT_FALSE(model.isModified());  // back at the saved document
    for (size_t i = 0; i < mixedEdits().size(); ++i) {
        ASSERT_TRUE(model.canRedo()) << mixedEdits()[i].name;
        model.redo();
        EXPECT_EQ(writeReportXml(model.document()), states[int(i) + 1]) << "redo of " << mixedEdits()[i].name;
    }
    EXPECT_FALSE(model.canRedo());
}

// Five nudges with the same key are undone as one step. The save starts a new step, so undoing the
// sixth nudge lands on the saved state at start+50, and one more undo removes all five.
TEST(DesignUndo, NudgesOfOneKeyAreOneStepButNotAcrossASave)
{
    DesignModel model;
    designSalesReport(model);
    selectTexts(model, {"[frDB.\"NO\"]"});
    const QRectF start = model.object(model.selection()[0])->rect;
    for (int i = 0; i < 5; ++i)
        model.nudgeSelection(QPointF(0, 10));
    model.markSaved();
    model.nudgeSelection(QPointF(0, 10));
    EXPECT_TRUE(model.isModified());
    model.undo();
    EXPECT_FALSE(model.isModified());
    EXPECT_EQ(model.object(model.selection()[0])->rect, start.translated(0, 50));
    model.undo();
    EXPECT_EQ(model.object(model.selection()[0])->rect, start);
}

// The second undo goes past the save into the steps of the designed report, and redo returns to
// the saved state unmodified. An edit made after undoing drops the redo steps, so the saved state
// can no longer be reached and every earlier state counts as modified.
TEST(DesignUndo, AnEditAfterUndoingPastTheSaveLeavesTheDocumentModified)
{
    DesignModel model;
    designSalesReport(model);
    model.markSaved();
    model.addBand(BandKind::Header);
    model.undo();
    model.undo();  // before the save
    model.redo();
    EXPECT_FALSE(model.isModified());
    model.undo();
    model.addBand(BandKind::Footer);
    EXPECT_TRUE(model.isModified());
    while (model.canUndo()) {
        model.undo();
        EXPECT_TRUE(model.isModified());
    }
}

// A new object is selected and its band becomes current; a box gets its frame on all sides.
// Undoing the add empties the selection, removing the current band moves the current band to
// ReportTitle1, and a name that is not in the document is not selected.
TEST(DesignSelection, FollowsObjectsThatUndoRemovesAndBandsThatGo)
{
    DesignModel model;
    designSalesReport(model);
    const QString name = model.addObject(ObjectKind::Rect, "GroupFooter1", QRectF(0, 0, 100, 40));
    EXPECT_EQ(model.selection(), QStringList{name});
    EXPECT_EQ(model.currentBand(), "GroupFooter1");
    EXPECT_EQ(model.object(name)->frameLines, print::FrameAll);  // a box shows its frame
    model.undo();
    EXPECT_TRUE(model.selection().isEmpty());
    model.setCurrentBand("GroupFooter1");
    model.removeBand("GroupFooter1");
    EXPECT_EQ(model.currentBand(), "ReportTitle1");
    model.setSelection({"NoSuchObject"});
    EXPECT_TRUE(model.selection().isEmpty());
}

// Each new band takes the place of its kind, whatever the order they are added in. Moves past
// either end and a band that does not exist leave the document byte for byte unchanged, while
// PageFooter1 at index 7 moved by -7 reaches index 0.
TEST(DesignBands, NewBandsTakeTheirPlaceAndMovesStayWithinTheList)
{
    DesignModel model;
    designSalesReport(model);
    model.addBand(BandKind::Header);
    model.addBand(BandKind::ReportSummary);
    model.addBand(BandKind::PageHeader);
    EXPECT_EQ(bandNames(model), (QStringList{"ReportTitle1", "PageHeader1", "Header1", "GroupHeader1", "MasterData1", "GroupFooter1",
                                             "ReportSummary1", "PageFooter1"}));
    const QByteArray before = writeReportXml(model.document());
    model.moveBand("ReportTitle1", -1);
    model.moveBand("PageFooter1", 1);
    model.moveBand("NoBand", 1);
    EXPECT_EQ(writeReportXml(model.document()), before);
    model.moveBand("PageFooter1", -7);
    EXPECT_EQ(bandNames(model).first(), "PageFooter1");
}

// With the model's grid, (13, 7, 96, 44) becomes (10, 10, 100, 40): position and size both snap to
// a step of 10. Step 0 turns snapping off, and an unknown band gives no object and an empty name.
TEST(DesignObjects, NewObjectsSnapToTheGridUnlessItIsOff)
{
    DesignModel model;
    designSalesReport(model);
    const QString snapped = model.addObject(ObjectKind::Text, "MasterData1", QRectF(13, 7, 96, 44));
    EXPECT_EQ(model.object(snapped)->rect, QRectF(10, 10, 100, 40));
    model.setGridStep(0);
    const QString free = model.addObject(ObjectKind::Text, "MasterData1", QRectF(13, 7, 96, 44));
    EXPECT_EQ(model.object(free)->rect, QRectF(13, 7, 96, 44));
    EXPECT_TRUE(model.addObject(ObjectKind::Text, "NoBand", QRectF(0, 0, 10, 10)).isEmpty());
}

// The fields are keyed by link, each listed once in alphabetical order; GRUP is read by both the
// group condition and the header text but appears once.
TEST(DesignObjects, FieldsUsedAreTheLinksFieldsTheDesignReads)
{
    DesignModel model;
    designSalesReport(model);
    const QMap<QString, QStringList> fields = fieldsUsed(model.document());
    EXPECT_EQ(fields.keys(), QStringList{"frDB"});
    EXPECT_EQ(fields.value("frDB"), (QStringList{"AD", "GRUP", "NO", "TUTAR"}));
}

}  // namespace
