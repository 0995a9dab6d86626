// The designer's tools on their own: snapping and the align and same-size sums, objects through
// the clipboard into the same and another design, and the expression check that names where an
// expression goes wrong.

#include "DesignerFixture.h"
#include "reporting/designer/DesignClipboard.h"
#include "reporting/designer/DesignNames.h"
#include "reporting/designer/ExpressionCheck.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace reporting;
using namespace reporting::designer;
using namespace designertest;

namespace {

// ---- geometry

struct SnapCase {
    const char* name;
    QRectF rect;
    double step;
    QRectF position;
    QRectF size;
};

// Position snapping moves the top-left to the nearest line: (14, 16) becomes (10, 20) and (-14,
// -6) becomes (-10, -10). Size snapping keeps the top-left and moves the right and bottom edges:
// right 14+33 = 47 goes to 50, so width 36, and bottom 60 stays. A width that would snap to 0 is
// raised to one step, but a height of 0 stays 0. Step 0 changes nothing.
TEST(DesignGeometry, SnapsPositionsAndSizesToTheGrid)
{
    const SnapCase cases[] = {
        {"on the grid", QRectF(20, 40, 100, 50), 10, QRectF(20, 40, 100, 50), QRectF(20, 40, 100, 50)},
        {"rounds to the nearest line", QRectF(14, 16, 33, 44), 10, QRectF(10, 20, 33, 44), QRectF(14, 16, 36, 44)},
        {"never smaller than a step", QRectF(20, 20, 2, 2), 10, QRectF(20, 20, 2, 2), QRectF(20, 20, 10, 10)},
        {"grid off", QRectF(14, 16, 33, 44), 0, QRectF(14, 16, 33, 44), QRectF(14, 16, 33, 44)},
        {"a flat line stays flat", QRectF(14, 16, 480, 0), 10, QRectF(10, 20, 480, 0), QRectF(14, 16, 476, 0)},
        {"negative side", QRectF(-14, -6, 20, 20), 10, QRectF(-10, -10, 20, 20), QRectF(-14, -6, 24, 16)},
    };
    for (const SnapCase& c : cases) {
        EXPECT_EQ(snappedPosition(c.rect, c.step), c.position) << c.name;
        EXPECT_EQ(snappedSize(c.rect, c.step), c.size) << c.name;
    }
}

struct AlignCase {
    const char* name;
    AlignEdge edge;
    QVector<QRectF> expected;
};

// Every rectangle keeps its size and moves on one axis only. Right: the reference ends at 300, so
// width 50 goes to x 250 and width 400 to x -100. Across: the centre is 200, so widths 50 and 400
// go to 175 and 0. Down: the centre is 130, so heights 20 and 100 go to 120 and 80. sized copies
// width, height or both and keeps the top-left.
TEST(DesignGeometry, AlignsEveryRectangleToTheReference)
{
    const QRectF reference(100, 100, 200, 60);
    const QVector<QRectF> rects{reference, QRectF(0, 300, 50, 20), QRectF(500, 0, 400, 100)};
    const AlignCase cases[] = {
        {"left", AlignEdge::Left, {reference, QRectF(100, 300, 50, 20), QRectF(100, 0, 400, 100)}},
        {"right", AlignEdge::Right, {reference, QRectF(250, 300, 50, 20), QRectF(-100, 0, 400, 100)}},
        {"top", AlignEdge::Top, {reference, QRectF(0, 100, 50, 20), QRectF(500, 100, 400, 100)}},
        {"bottom", AlignEdge::Bottom, {reference, QRectF(0, 140, 50, 20), QRectF(500, 60, 400, 100)}},
        {"centres across", AlignEdge::HorizontalCentre, {reference, QRectF(175, 300, 50, 20), QRectF(0, 0, 400, 100)}},
        {"centres down", AlignEdge::VerticalCentre, {reference, QRectF(0, 120, 50, 20), QRectF(500, 80, 400, 100)}},
    };
    for (const AlignCase& c : cases)
        EXPECT_EQ(aligned(rects, reference, c.edge), c.expected) << c.name;
    EXPECT_EQ(sized(rects, reference, SizeMatch::Width)[1], QRectF(0, 300, 200, 20));
    EXPECT_EQ(sized(rects, reference, SizeMatch::Height)[2], QRectF(500, 0, 400, 60));
    EXPECT_EQ(sized(rects, reference, SizeMatch::Both)[1], QRectF(0, 300, 200, 60));
}

// The model takes the first name in the selection as reference, so NO takes TUTAR's width while
// TUTAR stays as it was. With only one object selected, aligning leaves the document unchanged.
TEST(DesignGeometry, TheModelAlignsToTheFirstSelectedAndNeedsTwo)
{
    DesignModel model;
    designSalesReport(model);
    model.setSelection({"Memo6", "Memo4"});  // TUTAR first, then NO
    const QRectF first = model.object("Memo6")->rect;
    model.sizeSelection(SizeMatch::Width);
    EXPECT_EQ(model.object("Memo4")->rect.width(), first.width());
    EXPECT_EQ(model.object("Memo6")->rect, first);
    model.setSelection({"Memo4"});
    const QByteArray before = writeReportXml(model.document());
    model.alignSelection(AlignEdge::Right);
    EXPECT_EQ(writeReportXml(model.document()), before);
}

// ---- clipboard

TEST(DesignClipboard, PastedObjectsGetFreeNamesShiftWhenTheyWouldCoverAndKeepTheirLook)
{
    DesignModel model;
    designSalesReport(model);
    model.setSelection({"Memo4", "Memo5"});
    model.editSelectionLook("Kalın", [](print::PageStyle& look) {
        look.bold = true;
        look.fill = QColor(Qt::yellow);
    });
    const QByteArray copied = model.copySelection();
    ASSERT_TRUE(model.paste(copied, "MasterData1"));
    ASSERT_EQ(model.selection().size(), 2);
    const ReportObject* a = model.object(model.selection()[0]);
    EXPECT_EQ(a->text, model.object("Memo4")->text);
    EXPECT_EQ(a->rect, model.object("Memo4")->rect.translated(10, 10));
    EXPECT_EQ(a->style, model.object("Memo4")->style);
    EXPECT_NE(a->name, "Memo4");

    DesignModel other;  // another design: the style comes along
    const QString band = other.addBand(BandKind::MasterData);
    ASSERT_TRUE(other.paste(copied, band));
    const ReportObject* pasted = other.object(other.selection()[0]);
    EXPECT_EQ(pasted->rect, model.object("Memo4")->rect);
    EXPECT_TRUE(styleOf(other.document(), *pasted).bold);
    EXPECT_EQ(styleOf(other.document(), *pasted).fill, QColor(Qt::yellow));
}

// The target already has a style named Stil1 with another look (italic), so the pasted object is
// given a different style name holding the copied bold look, and the target's own Stil1 stays
// italic.
TEST(DesignClipboard, AStyleNameTakenByAnotherLookIsRenamedOnPaste)
{
    DesignModel model;
    designSalesReport(model);
    model.setSelection({"Memo1"});
    model.editSelectionLook("Kalın", [](print::PageStyle& look) { look.bold = true; });
    const QByteArray copied = model.copySelection();

    DesignModel other;
    other.edit("Stil", [](ReportDocument& doc) { doc.styles.append({"Stil1", print::PageStyle{.italic = true}}); });
    const QString band = other.addBand(BandKind::ReportTitle);
    ASSERT_TRUE(other.paste(copied, band));
    const ReportObject* pasted = other.object(other.selection()[0]);
    EXPECT_NE(pasted->style, "Stil1");
    EXPECT_TRUE(styleOf(other.document(), *pasted).bold);
    EXPECT_FALSE(styleOf(other.document(), *pasted).italic);
    EXPECT_TRUE(other.document().style("Stil1")->italic);
}

// Empty bytes, plain text and a whole report's XML are all refused, as is a copy made with nothing
// selected. None of them changes the document or leaves a paste step on top of the undo list.
TEST(DesignClipboard, BytesThatAreNotCopiedObjectsAreRefused)
{
    DesignModel model;
    designSalesReport(model);
    const QByteArray before = writeReportXml(model.document());
    for (const QByteArray& bytes : {QByteArray(), QByteArray("hello"), writeReportXml(model.document())})
        EXPECT_FALSE(model.paste(bytes, "MasterData1")) << bytes.left(40).constData();
    model.setSelection({});
    EXPECT_FALSE(model.paste(model.copySelection(), "MasterData1"));  // nothing selected
    EXPECT_EQ(writeReportXml(model.document()), before);
    EXPECT_FALSE(model.canUndo() && model.undoLabel() == "Yapıştır");
}

// ---- expressions

struct BadExpression {
    const char* text;
    int position;
    bool isTemplate;
};

// The message starts with the column counted from 1: "1 +" fails at 3, past its last character,
// and reads "Sütun 4: ". In a template the position counts in the whole text, so "Toplam: [1 +]"
// fails at 12, the closing bracket. An empty expression fails at 0.
TEST(DesignExpressions, ABadExpressionIsRefusedWithWhereItGoesWrong)
{
    const BadExpression cases[] = {
        {"1 +", 3, false},
        {"frDB.\"TUTAR\" > > 2", 15, false},
        {"SUM(frDB.\"TUTAR\", 12)", 18, false},
        {"'unclosed", 0, false},
        {"a ; b", 2, false},
        {"IIF(a, b", 8, false},
        {"(1 + 2", 6, false},
        {"", 0, false},
        {"Toplam: [1 +]", 12, true},
        {"A [frDB.\"X\"] B [)]", 16, true},
        {"Sayfa [Page#", 6, true},
    };
    for (const BadExpression& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::optional<ExpressionProblem> problem = c.isTemplate ? checkTemplate(text) : checkExpression(text);
        ASSERT_TRUE(problem) << c.text;
        EXPECT_EQ(problem->position, c.position) << c.text << ": " << problem->message.toStdString();
        EXPECT_TRUE(problem->message.startsWith(QStringLiteral("Sütun %1: ").arg(c.position + 1))) << problem->message.toStdString();
    }
}

// Good expressions, good templates and every catalogue entry must pass. Variables pass as they are
// inserted; functions first get a 1 in each empty argument place and MasterData1 for Band.
TEST(DesignExpressions, GoodExpressionsAndTheCataloguesEntriesPass)
{
    for (const char* text : {"frDB.\"TUTAR\" * 2 > 100 and not (frDB.\"AD\" = '')", "SUM(<frDB.\"TUTAR\">, MasterData1)", "COUNT(MasterData1)"})
        EXPECT_FALSE(checkExpression(QString::fromUtf8(text))) << text;
    for (const char* text : {"Sayfa [Page#] / [TotalPages#]", "no brackets", "[IIF(1 > 0, 'a', 'b')]"})
        EXPECT_FALSE(checkTemplate(QString::fromUtf8(text))) << text;
    for (const CatalogEntry& v : expressionVariables())
        EXPECT_FALSE(checkTemplate(v.insert)) << v.insert.toStdString();
    for (const CatalogEntry& f : expressionFunctions()) {
        // Functions are offered with their argument places empty; filled with values they compile.
        QString filled = f.insert;
        // A hypothetical "IIF(, , )" becomes "IIF(1, , )", then "IIF(1, , 1)", and with the next
        // replacement "IIF(1, 1, 1)"; "()" is replaced last, once the argument places with commas
        // are filled.
        filled.replace(QStringLiteral("(,"), QStringLiteral("(1,")).replace(QStringLiteral(", )"), QStringLiteral(", 1)"));
        filled.replace(QStringLiteral(", ,"), QStringLiteral(", 1,")).replace(QStringLiteral("()"), QStringLiteral("(1)"));
        filled.replace(QStringLiteral(", Band"), QStringLiteral(", MasterData1")).replace(QStringLiteral("(Band"), QStringLiteral("(MasterData1"));
        EXPECT_FALSE(checkExpression(filled)) << filled.toStdString();
    }
}

}  // namespace
