// The band designer's window driven by real mouse and key events: a palette entry placed with a
// click, objects dragged and sized on the grid as one undo step, a band's height dragged by its
// grip, Ctrl+click and a rubber band selecting, arrows and Shift+arrows nudging; a bad text or
// expression refused with its column; saving to a file and into a definition's band design; the
// scripts a design holds listed and the question before unsaved changes are lost.

#include "../DesignerFixture.h"
#include "platform/AppError.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/ui/designer/BandCanvas.h"
#include "reporting/ui/designer/BandListPanel.h"
#include "reporting/ui/designer/ExpressionEditorDialog.h"
#include "reporting/ui/designer/ObjectPropertyPanel.h"
#include "reporting/ui/designer/TFBandDesigner.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "support/WidgetApp.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace reporting;
using namespace reporting::designer;
using namespace designertest;

namespace {

// Each test gets a fresh designer window opened on a file written from the sales design. The
// window is kept after close so tests can still check it, and the QPointer lets TearDown skip
// deletion if the window is already gone.
class BandDesignerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Widgets cannot be created before the application object exists.
        ensureWidgetApplication();
        DesignModel model;
        designSalesReport(model);
        // The file must be written in full before openOnFile reads it; a failed open stops SetUp
        // before a window exists.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(writeReportXml(model.document()));
        file.close();
        window = TFBandDesigner::openOnFile(path);
        // Tests call close() and then still query the window, and TearDown deletes it itself, so
        // closing must not destroy it.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // Mouse positions are mapped through the views' geometry, which is only settled once the
        // window is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override
    {
        if (window)
            window->model().markSaved();  // no question when the fixture closes it
        // Deleting a null QPointer does nothing, so a failed SetUp still tears down.
        delete window;
    }

    ui::BandView* view(const QString& band) const { return window->canvas(band)->view(); }
    // Converts a point in the band's design units to viewport pixels, so tests give positions
    // independent of zoom and scroll.
    QPoint at(const QString& band, const QPointF& unit) const { return view(band)->mapFromScene(unit); }
    QPoint centreOf(const QString& object) const
    {
        // Uses the object's own band, since each band has its own view and coordinate system.
        return at(window->model().bandOf(object), window->model().object(object)->rect.center());
    }
    QRectF rectOf(const QString& object) const { return window->model().object(object)->rect; }
    // The press, a move to the midpoint, a move to the target and the release arrive in that
    // order, as a real drag would, so the view sees motion before the button comes up.
    void drag(const QString& band, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* viewport = view(band)->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, to);
    }

    TestEnvironment env;
    // Answers queued in dialogs.answers are given to the window's questions in order, and shown
    // messages are recorded by kind.
    ScriptedDialogs dialogs;
    // Initialised from env, which works only because env is declared above path.
    QString path = env.path("sales.fr3");
    QPointer<TFBandDesigner> window;
};

TEST_F(BandDesignerWindow, APaletteClickPlacesAnObjectOnTheGridWhereTheBandIsClicked)
{
    QListWidget* palette = window->palette();
    QTest::mouseClick(palette->viewport(), Qt::LeftButton, {}, palette->visualItemRect(palette->item(3)).center());  // Dikdörtgen
    // The click is 3 units right of a grid line, so the snapped left edge of 1200 shows that
    // placement rounds to the grid.
    QTest::mouseClick(view("GroupFooter1")->viewport(), Qt::LeftButton, {}, at("GroupFooter1", QPointF(1203, 12)));
    const QStringList selection = window->model().selection();
    ASSERT_EQ(selection.size(), 1);
    EXPECT_EQ(window->model().bandOf(selection[0]), "GroupFooter1");
    EXPECT_EQ(window->model().object(selection[0])->kind, ObjectKind::Rect);
    // On the grid, and up into the band as far as the box's height lets it.
    EXPECT_EQ(rectOf(selection[0]).topLeft(), QPointF(1200, 0));
    EXPECT_TRUE(palette->selectedItems().isEmpty());  // one click, one object
    // With the palette cleared, a click on empty room places nothing and only drops the selection.
    QTest::mouseClick(view("GroupFooter1")->viewport(), Qt::LeftButton, {}, at("GroupFooter1", QPointF(1650, 30)));
    EXPECT_TRUE(window->model().selection().isEmpty());
}

TEST_F(BandDesignerWindow, DraggingMovesTheSelectionOnTheGridAsOneStepAndTheCornerSizes)
{
    // Memo4..6 are the data band's three fields.
    QTest::mouseClick(view("MasterData1")->viewport(), Qt::LeftButton, {}, centreOf("Memo4"));
    // Ctrl adds to the selection instead of replacing it, giving the order Memo4, Memo6.
    QTest::mouseClick(view("MasterData1")->viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf("Memo6"));
    EXPECT_EQ(window->model().selection(), (QStringList{"Memo4", "Memo6"}));
    const QRectF four = rectOf("Memo4"), six = rectOf("Memo6"), five = rectOf("Memo5");
    const QString undoBefore = window->model().undoLabel();
    // The offset is the pixel difference of two mapped points, so zoom and scroll cancel out. 73
    // units snap to 70, which is what the next two checks expect.
    drag("MasterData1", centreOf("Memo4"), centreOf("Memo4") + (at("MasterData1", QPointF(73, 0)) - at("MasterData1", QPointF(0, 0))));
    EXPECT_EQ(rectOf("Memo4"), four.translated(70, 0));
    EXPECT_EQ(rectOf("Memo6"), six.translated(70, 0));
    // Memo5 was not selected, so it must not move.
    EXPECT_EQ(rectOf("Memo5"), five);
    EXPECT_EQ(window->model().undoLabel(), "Taşı");
    // One undo restores both objects and the previous label, so the whole drag was recorded as one
    // step.
    window->action("AUndo")->trigger();
    EXPECT_EQ(rectOf("Memo4"), four);
    EXPECT_EQ(rectOf("Memo6"), six);
    EXPECT_EQ(window->model().undoLabel(), undoBefore);

    window->model().setSelection({"Memo5"});
    // Lets the view update to the new selection before the press lands on its corner.
    QApplication::processEvents();
    // Two pixels inside the bottom-right corner, so the press hits the corner and not the space
    // beside it.
    const QPoint corner = at("MasterData1", five.bottomRight()) - QPoint(2, 2);
    // 100 units lies on the grid, so the width grows by exactly 100 and the top-left stays put.
    drag("MasterData1", corner, corner + (at("MasterData1", QPointF(100, 0)) - at("MasterData1", QPointF(0, 0))));
    EXPECT_EQ(rectOf("Memo5"), QRectF(five.topLeft(), five.size() + QSizeF(100, 0)));
    EXPECT_EQ(window->model().undoLabel(), "Boyutlandır");
}

TEST_F(BandDesignerWindow, ARubberBandSelectsWhatItCoversAndTheMenuAlignsAndSizes)
{
    // The drag runs from lower right to upper left. It covers Memo5 and Memo6 but stops short of
    // Memo4, and the selection comes out in that order.
    const QPoint from = at("MasterData1", QPointF(1800, 45));  // empty room: the fields end at 160 mm
    const QPoint to = at("MasterData1", QPointF(700, 5));
    drag("MasterData1", from, to);
    EXPECT_EQ(window->model().selection(), (QStringList{"Memo5", "Memo6"}));
    // Menu actions are looked up by their visible text.
    window->action(QStringLiteral("Aynı Genişlik"))->trigger();
    EXPECT_EQ(rectOf("Memo6").width(), rectOf("Memo5").width());
    window->action(QStringLiteral("Sola Hizala"))->trigger();
    EXPECT_EQ(rectOf("Memo6").left(), rectOf("Memo5").left());
    EXPECT_FALSE(window->action(QStringLiteral("Aynı Boyut"))->isEnabled() && window->model().selection().size() < 2);
}

TEST_F(BandDesignerWindow, ArrowsMoveShiftArrowsSizeAndDeleteRemoves)
{
    QTest::mouseClick(view("MasterData1")->viewport(), Qt::LeftButton, {}, centreOf("Memo5"));
    const QRectF five = rectOf("Memo5");
    QWidget* viewport = view("MasterData1");
    // Each plain arrow press moves one grid step of 10 units, and Ctrl+arrow moves 1 unit. Two
    // rights and one Ctrl+down give the translation (20, 1).
    QTest::keyClick(viewport, Qt::Key_Right);
    QTest::keyClick(viewport, Qt::Key_Right);
    QTest::keyClick(viewport, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(rectOf("Memo5"), five.translated(20, 1));
    // Shift+arrow changes the size by one grid step instead of moving.
    QTest::keyClick(viewport, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(rectOf("Memo5").size(), five.size() + QSizeF(10, 0));
    window->action("AUndo")->trigger();  // the size
    EXPECT_EQ(rectOf("Memo5"), five.translated(20, 1));
    window->action("AUndo")->trigger();  // the moves in a row are one step
    EXPECT_EQ(rectOf("Memo5"), five);
    // Delete removes the selected object outright, so a lookup by its name returns null.
    QTest::keyClick(viewport, Qt::Key_Delete);
    EXPECT_EQ(window->model().object("Memo5"), nullptr);
}

TEST_F(BandDesignerWindow, CopyCutAndPasteGoThroughTheClipboardIntoTheCurrentBand)
{
    window->model().setSelection({"Memo4", "Memo5"});
    // Copy takes Memo4 and Memo5 in selection order. Paste puts them into the current band, not
    // the band they came from.
    window->action("ACopy")->trigger();
    window->model().setCurrentBand("GroupFooter1");
    window->action("APaste")->trigger();
    // The pasted copies become the selection, so their new names are read from it. The second copy
    // carries Memo5's text.
    const QStringList pasted = window->model().selection();
    ASSERT_EQ(pasted.size(), 2);
    EXPECT_EQ(window->model().bandOf(pasted[0]), "GroupFooter1");
    EXPECT_EQ(window->model().object(pasted[1])->text, "[frDB.\"AD\"]");
    window->model().setSelection({"Memo6"});
    // Cut removes the object at once; the later paste still has its text.
    window->action("ACut")->trigger();
    EXPECT_EQ(window->model().object("Memo6"), nullptr);
    window->model().setCurrentBand("ReportTitle1");
    window->action("APaste")->trigger();
    ASSERT_EQ(window->model().selection().size(), 1);
    EXPECT_EQ(window->model().bandOf(window->model().selection()[0]), "ReportTitle1");
    EXPECT_EQ(window->model().object(window->model().selection()[0])->text, "[frDB.\"TUTAR\"]");
}

TEST_F(BandDesignerWindow, ZoomScalesEveryBandAndStaysWithinItsSteps)
{
    // Zoom 1 fixes the baseline width that the later widths are compared with.
    window->setZoom(1);
    const int width = window->canvas("MasterData1")->view()->width();
    window->action("AZoomIn")->trigger();
    EXPECT_GT(window->zoom(), 1);
    // The view's pixel width follows the zoom factor within 2 pixels of rounding.
    EXPECT_NEAR(window->canvas("MasterData1")->view()->width(), width * window->zoom(), 2);
    // Twenty steps are more than enough to reach the bottom, where zoom stops at 0.5 instead of
    // going lower.
    for (int i = 0; i < 20; ++i)
        window->action("AZoomOut")->trigger();
    EXPECT_DOUBLE_EQ(window->zoom(), 0.5);
    // A different band is measured here, so the check shows that every band scaled, not only the
    // first one.
    EXPECT_NEAR(window->canvas("PageFooter1")->view()->width(), width * 0.5, 2);
}

TEST_F(BandDesignerWindow, TheGripDragsTheBandsHeightOnTheGrid)
{
    ui::BandCanvas* canvas = window->canvas("GroupFooter1");
    QWidget* grip = canvas->findChild<QWidget*>("bandGrip");
    ASSERT_TRUE(grip);
    // 200 design units in pixels at the current scale, rounded because mouse positions are whole
    // pixels.
    const int pixels = int(std::round(200 * window->scale()));
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(20, 2));
    QTest::mouseMove(grip, QPoint(20, 2 + pixels));
    QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(20, 2 + pixels));
    const double height = window->model().document().findBand("GroupFooter1")->height;
    // The band is expected to end near 250 units, within 10, after growing by the dragged 200. Its
    // height must be a whole multiple of 10, i.e. snapped to the grid.
    EXPECT_NEAR(height, 250, 10);
    EXPECT_EQ(std::fmod(height, 10), 0);
    EXPECT_EQ(window->model().undoLabel(), "Bant yüksekliği");
}

TEST_F(BandDesignerWindow, ABadTextIsRefusedWithItsColumnAndTheDesignKeepsTheGoodOne)
{
    window->model().setSelection({"Memo7"});
    auto* text = window->properties()->findChild<QLineEdit*>("objectText");
    auto* error = window->properties()->findChild<QLabel*>("propertyError");
    ASSERT_TRUE(text && error);
    const QString good = window->model().object("Memo7")->text;
    // The trailing "+" lacks an operand. The parser stops at the closing bracket, character 44
    // counted from 1.
    text->setText("Toplam: [SUM(<frDB.\"TUTAR\">, MasterData1) +]");
    // The signal is emitted directly, so no focus change or key press is needed for the panel to
    // commit.
    emit text->editingFinished();
    EXPECT_EQ(window->model().object("Memo7")->text, good);
    EXPECT_TRUE(error->text().startsWith("Sütun 44: ")) << error->text().toStdString();
    // The cursor is placed just before the reported column. Column 44 counted from 1 is cursor
    // position 43 counted from 0.
    EXPECT_EQ(text->cursorPosition(), 43);
    text->setText("Genel: [SUM(<frDB.\"TUTAR\">, MasterData1)]");
    emit text->editingFinished();
    // A valid text replaces the old one and clears the error label.
    EXPECT_EQ(window->model().object("Memo7")->text, text->text());
    EXPECT_TRUE(error->text().isEmpty());
}

TEST_F(BandDesignerWindow, TheHighlightBoxChangesTheFirstHighlightAndKeepsTheOthers)
{
    window->model().setSelection({"Memo6"});
    window->model().editSelection("Vurgular", [](ReportObject& o) {
        // Two highlights are set so the test can show that edits in the box touch only the first.
        o.highlights = {{"frDB.\"TUTAR\" > 50", {}, QColor(Qt::yellow)}, {"frDB.\"TUTAR\" > 90", "Kalın", {}}};
    });
    auto* box = window->properties()->findChild<QLineEdit*>("highlightCondition");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "frDB.\"TUTAR\" > 50");
    box->setText("frDB.\"TUTAR\" >");
    emit box->editingFinished();
    // An incomplete condition leaves the stored highlight as it was.
    EXPECT_EQ(window->model().object("Memo6")->highlights[0].condition, "frDB.\"TUTAR\" > 50");  // refused
    box->setText("frDB.\"TUTAR\" > 60");
    emit box->editingFinished();
    const QVector<Highlight>& after = window->model().object("Memo6")->highlights;
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].condition, "frDB.\"TUTAR\" > 60");
    EXPECT_EQ(after[1].condition, "frDB.\"TUTAR\" > 90");
    EXPECT_EQ(after[1].style, "Kalın");
    // Clearing the box removes the first highlight instead of storing an empty condition, leaving
    // only the second.
    box->clear();
    emit box->editingFinished();
    ASSERT_EQ(window->model().object("Memo6")->highlights.size(), 1);
    EXPECT_EQ(window->model().object("Memo6")->highlights[0].condition, "frDB.\"TUTAR\" > 90");
}

TEST_F(BandDesignerWindow, TheExpressionEditorRefusesABadExpressionAndPointsAtIt)
{
    // In "frDB.\"TUTAR\" > > 2" the second ">" is character 16 counted from 1, where an operand
    // was expected.
    ui::ExpressionEditorDialog dialog(ui::ExpressionEditorDialog::Mode::Expression, "frDB.\"TUTAR\" > > 2", window->fields(), window);
    dialog.show();
    // Accepting a bad expression keeps the dialog open and unaccepted. It reports the column and
    // moves the cursor to position 15, just before that character.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.status()->text().startsWith("Sütun 16: ")) << dialog.status()->text().toStdString();
    EXPECT_EQ(dialog.editor()->textCursor().position(), 15);
    dialog.editor()->setPlainText("frDB.\"TUTAR\" > 2");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(BandDesignerWindow, ABandConditionIsCheckedAndTheBandListAddsAndMoves)
{
    window->model().setCurrentBand("GroupHeader1");
    auto* condition = window->bands()->findChild<QLineEdit*>("bandCondition");
    ASSERT_TRUE(condition);
    // The dangling "+" is refused, so the condition stays "frDB.\"GRUP\"" from the sales design.
    condition->setText("frDB.\"GRUP\" +");
    emit condition->editingFinished();
    EXPECT_EQ(window->model().document().findBand("GroupHeader1")->condition, "frDB.\"GRUP\"");
    condition->setText("frDB.\"AD\"");
    emit condition->editingFinished();
    EXPECT_EQ(window->model().document().findBand("GroupHeader1")->condition, "frDB.\"AD\"");
    QListWidget* list = window->bands()->list();
    // Clicking the third row makes MasterData1 the current band. The list has one row per band,
    // five in the sales design.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(window->model().currentBand(), "MasterData1");
    EXPECT_EQ(list->count(), 5);
    // A band added through the model gets its own canvas and list row without any call on the
    // window. Removing it takes the canvas away again.
    const QString added = window->model().addBand(BandKind::Header);
    ASSERT_TRUE(window->canvas(added));
    EXPECT_EQ(window->canvases().size(), 6);
    EXPECT_EQ(window->bands()->list()->count(), 6);
    window->model().removeBand(added);
    EXPECT_EQ(window->canvases().size(), 5);
}

TEST_F(BandDesignerWindow, SavingWritesTheFileThatReopensTheSame)
{
    window->model().addObject(ObjectKind::Line, "ReportTitle1", QRectF(0, 70, 1900, 0));
    // Any change marks the model modified, and the title then ends in " *".
    EXPECT_TRUE(window->windowTitle().endsWith(" *"));
    ASSERT_TRUE(window->save());
    EXPECT_FALSE(window->model().isModified());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file is exactly what writeReportXml gives for the current document.
    EXPECT_EQ(file.readAll(), writeReportXml(window->model().document()));

    const QString other = env.path("copy.fr3");
    ASSERT_TRUE(window->saveAs(other));
    EXPECT_EQ(window->filePath(), other);
    // A path under a missing folder fails. The failure is reported by exactly one warning through
    // the scripted dialogs.
    EXPECT_FALSE(window->saveAs(env.path("no/such/folder/x.fr3")));
    EXPECT_EQ(dialogs.textsOf(MessageKind::Warning).size(), 1);
}

TEST_F(BandDesignerWindow, UnsavedChangesAreAskedAboutBeforeClosing)
{
    window->model().addBand(BandKind::Footer);
    // Cancel keeps the window open and the change unsaved.
    dialogs.answers << int(YesNoCancel::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    // Yes saves to the window's file before closing, so the file then holds the new band.
    dialogs.answers << int(YesNoCancel::Yes);
    EXPECT_TRUE(window->close());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Footer1"));
}

TEST(BandDesignerDefinition, SavingWritesTheDesignIntoTheDefinitionAndScriptsAreListed)
{
    ensureWidgetApplication();
    TestEnvironment env;
    DesignModel model;
    designSalesReport(model);
    model.edit("Betik", [](ReportDocument& doc) { doc.scripts << "procedure Memo1OnBeforePrint; begin end;"; });
    TNvrReportDesigner report;
    // The definition carries the design as XML bytes, with the script added above.
    report.FastReportDesign() = writeReportXml(model.document());
    QPointer<TFBandDesigner> window = TFBandDesigner::openOnDefinition(report, TFBandDesigner::DefinitionSave::DesignOnly);
    window->show();
    int saved = 0;
    // Counts emissions, so the test can show that one save reports once.
    QObject::connect(window, &TFBandDesigner::saved, [&] { ++saved; });
    window->model().editBand("MasterData1", "Bir arada", [](Band& b) { b.keepTogether = true; });
    ASSERT_TRUE(window->save());
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(report.FastReportDesign(), writeReportXml(window->model().document()));
    // The bytes written into the definition read back with the edited band setting intact.
    EXPECT_TRUE(readReportXml(report.FastReportDesign(), nullptr)->findBand("MasterData1")->keepTogether);

    QString shown;
    // The zero timer runs from the event loop that is running while the script list is open. It
    // reads the text, checks it cannot be edited and closes the dialog so trigger() can return.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (auto* text = dialog ? dialog->findChild<QPlainTextEdit*>("scriptText") : nullptr) {
            shown = text->toPlainText();
            EXPECT_TRUE(text->isReadOnly());
        }
        if (dialog)
            dialog->close();
    });
    window->action("AScripts")->trigger();
    // Stays empty if no modal dialog with a "scriptText" editor appeared.
    EXPECT_EQ(shown, "procedure Memo1OnBeforePrint; begin end;");
    delete window;
}

TEST(BandDesignerDefinition, ADesignThatIsNotOursIsRefusedWithItsReason)
{
    ensureWidgetApplication();
    TNvrReportDesigner report;
    report.FastReportDesign() = QByteArray("<?xml version=\"1.0\"?><TfrxReport Version=\"6\"/>");
    // A design in another engine's format throws AppError instead of returning a window.
    EXPECT_THROW(TFBandDesigner::openOnDefinition(report, TFBandDesigner::DefinitionSave::DesignOnly), AppError);
}

}  // namespace
