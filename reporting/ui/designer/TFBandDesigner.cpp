/*
 * Main window of the band designer, built around one DesignModel. It opens either on a report
 * definition, whose design is stored in the report and saved back into it, or on a design file;
 * both parse the XML and hand the document to the model. The model's documentChanged and
 * selectionChanged signals drive syncBands, syncSelection and updateTitle. These rebuild one
 * BandCanvas per band of the first page, refresh the property and band panels, set which actions
 * are enabled and set the title. Most commands forward to the model; saving, previewing, zoom and
 * fitting the page on first show are handled here.
 */
#include "reporting/ui/designer/TFBandDesigner.h"

#include "platform/AppError.h"
#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "reporting/designer/DesignClipboard.h"
#include "reporting/designer/DesignNames.h"
#include "reporting/engine/Paginator.h"
#include "reporting/model/GridDesign.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/ui/ReportPagePreview.h"
#include "reporting/ui/ReportRunPreview.h"
#include "reporting/ui/designer/BandCanvas.h"
#include "reporting/ui/designer/BandListPanel.h"
#include "reporting/ui/designer/DesignPageDialog.h"
#include "reporting/ui/designer/DesignSources.h"
#include "reporting/ui/designer/ObjectPropertyPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace reporting {

using designer::AlignEdge;
using designer::SizeMatch;

namespace {

// Must stay in ascending order: setZoom clamps to the first and last entries, zoom in and zoom out
// walk the array in order, and build selects index 2, the entry 1, as 100%.
const double kDesignerZooms[] = {0.5, 0.75, 1, 1.25, 1.5, 2, 3};
// The number of rows each data link gets in a preview without a connection.
constexpr int kDesignerSampleRows = 3;
const QString kDesignerFileFilter = QStringLiteral("Rapor tasarımı (*.fr3);;Tüm dosyalar (*)");

}  // namespace

// The window deletes itself on close, so the openers return a window the caller does not free. The
// model's signals are connected only after build has created the views they update.
TFBandDesigner::TFBandDesigner(QWidget* parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    build();
    // After a document change the canvases are rebuilt before the selection is shown on them, and
    // the title picks up the modified mark.
    connect(&m_model, &designer::DesignModel::documentChanged, this, [this] {
        syncBands();
        syncSelection();
        updateTitle();
    });
    connect(&m_model, &designer::DesignModel::selectionChanged, this, &TFBandDesigner::syncSelection);
    resize(1280, 760);
}

TFBandDesigner::~TFBandDesigner() = default;

TFBandDesigner* TFBandDesigner::openOnDefinition(TNvrReportDesigner& report, DefinitionSave save, QWidget* parent)
{
    ReportDocument doc;
    // A stored design of ten bytes or fewer is treated as none, and the window starts on an empty
    // document. A parse failure throws AppError before any window is created.
    if (report.FastReportDesign().size() > 10) {
        QString error;
        std::optional<ReportDocument> read = readReportXml(report.FastReportDesign(), &error);
        if (!read)
            throw AppError(error);
        doc = std::move(*read);
    }
    if (doc.links.isEmpty())
        doc.links << DataLink{QStringLiteral("frDB"), QStringLiteral("AdoQuery")};  // the report's own rows
    auto* window = new TFBandDesigner(parent);
    window->m_report = &report;
    window->m_definitionSave = save;
    GridDesign grid;
    report.LoadGridDesign(grid);
    // The grid design's field names become m_columns, which fields() offers under every data link.
    for (const GridDesignColumn& c : grid.columns)
        window->m_columns << c.fieldName;
    window->m_model.replaceDocument(std::move(doc));
    window->fillFieldList();
    window->updateTitle();
    return window;
}

// A missing file is not an error: the window opens empty on that path, and updateActions keeps
// Save enabled until the file exists. A file that cannot be opened or parsed throws AppError.
TFBandDesigner* TFBandDesigner::openOnFile(const QString& path, QWidget* parent)
{
    ReportDocument doc;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("Rapor tasarımı açılamadı: %1 (%2)").arg(path, file.errorString()));
        QString error;
        std::optional<ReportDocument> read = readReportXml(file.readAll(), &error);
        if (!read)
            throw AppError(error);
        doc = std::move(*read);
    }
    auto* window = new TFBandDesigner(parent);
    window->m_path = path;
    window->m_model.replaceDocument(std::move(doc));
    window->fillFieldList();
    window->updateTitle();
    return window;
}

// ---- building

void TFBandDesigner::addAction(const QString& name, const QString& text, const QKeySequence& keys, void (TFBandDesigner::*slot)())
{
    // Stored under its object name; build and updateActions look actions up by that name.
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    if (!keys.isEmpty())
        a->setShortcut(keys);
    connect(a, &QAction::triggered, this, slot);
    m_actions.insert(name, a);
}

void TFBandDesigner::buildActions()
{
    addAction(QStringLiteral("ASave"), QStringLiteral("Kaydet"), QKeySequence::Save, &TFBandDesigner::ASaveExecute);
    addAction(QStringLiteral("ASaveAs"), QStringLiteral("Farklı Kaydet..."), QKeySequence(), &TFBandDesigner::ASaveAsExecute);
    addAction(QStringLiteral("APreview"), QStringLiteral("Önizle"), QKeySequence(Qt::Key_F5), &TFBandDesigner::APreviewExecute);
    addAction(QStringLiteral("APageSetup"), QStringLiteral("Sayfa Ayarları..."), QKeySequence(), &TFBandDesigner::APageSetupExecute);
    addAction(QStringLiteral("AScripts"), QStringLiteral("Olay Betikleri..."), QKeySequence(), &TFBandDesigner::AScriptsExecute);
    addAction(QStringLiteral("AUndo"), QStringLiteral("Geri Al"), QKeySequence::Undo, &TFBandDesigner::AUndoExecute);
    addAction(QStringLiteral("ARedo"), QStringLiteral("Yinele"), QKeySequence(Qt::CTRL | Qt::Key_Y), &TFBandDesigner::ARedoExecute);
    addAction(QStringLiteral("ACut"), QStringLiteral("Kes"), QKeySequence::Cut, &TFBandDesigner::ACutExecute);
    addAction(QStringLiteral("ACopy"), QStringLiteral("Kopyala"), QKeySequence::Copy, &TFBandDesigner::ACopyExecute);
    addAction(QStringLiteral("APaste"), QStringLiteral("Yapıştır"), QKeySequence::Paste, &TFBandDesigner::APasteExecute);
    addAction(QStringLiteral("ADelete"), QStringLiteral("Sil"), QKeySequence(), &TFBandDesigner::ADeleteExecute);
    addAction(QStringLiteral("ASelectAll"), QStringLiteral("Banttakilerin Tümünü Seç"), QKeySequence::SelectAll, &TFBandDesigner::ASelectAllExecute);
    addAction(QStringLiteral("AZoomIn"), QStringLiteral("Yakınlaştır"), QKeySequence::ZoomIn, &TFBandDesigner::AZoomInExecute);
    addAction(QStringLiteral("AZoomOut"), QStringLiteral("Uzaklaştır"), QKeySequence::ZoomOut, &TFBandDesigner::AZoomOutExecute);
    addAction(QStringLiteral("AGrid"), QStringLiteral("Izgaraya Yasla"), QKeySequence(), &TFBandDesigner::AGridExecute);
    // Grid snapping starts on, and AGridExecute reads this checked state.
    m_actions.value(QStringLiteral("AGrid"))->setCheckable(true);
    m_actions.value(QStringLiteral("AGrid"))->setChecked(true);
    // Shortcuts of the window only: the property boxes keep their own Ctrl+C, Ctrl+Z and Delete.
    for (QAction* a : std::as_const(m_actions))
        a->setShortcutContext(Qt::WindowShortcut);
}

QWidget* TFBandDesigner::buildPalette()
{
    auto* split = new QSplitter(Qt::Vertical, this);
    m_palette = new ui::DesignPalette(split);
    m_fieldList = new ui::DesignFieldList(split);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({130, 400});
    return split;
}

void TFBandDesigner::build()
{
    // Must run first, because act returns null for a name that has not been inserted yet.
    buildActions();
    auto act = [this](const char* name) { return m_actions.value(QString::fromLatin1(name)); };

    QMenu* file = menuBar()->addMenu(QStringLiteral("Dosya"));
    file->addActions({act("ASave"), act("ASaveAs")});
    file->addSeparator();
    file->addActions({act("APreview"), act("APageSetup"), act("AScripts")});
    file->addSeparator();
    file->addAction(QStringLiteral("Kapat"), this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Düzen"));
    edit->addActions({act("AUndo"), act("ARedo")});
    edit->addSeparator();
    edit->addActions({act("ACut"), act("ACopy"), act("APaste"), act("ADelete"), act("ASelectAll")});

    QMenu* align = menuBar()->addMenu(QStringLiteral("Hizala"));
    const std::pair<const char*, AlignEdge> edges[] = {{"Sola Hizala", AlignEdge::Left},          {"Sağa Hizala", AlignEdge::Right},
                                                       {"Üste Hizala", AlignEdge::Top},           {"Alta Hizala", AlignEdge::Bottom},
                                                       {"Yatay Ortala", AlignEdge::HorizontalCentre}, {"Dikey Ortala", AlignEdge::VerticalCentre}};
    // The align and size actions are stored under their captions, and updateActions enables them
    // by the same captions, so a caption changed here must also change there.
    for (const auto& [caption, edge] : edges) {
        QAction* a = align->addAction(QString::fromUtf8(caption), this, [this, edge = edge] { m_model.alignSelection(edge); });
        m_actions.insert(QString::fromUtf8(caption), a);
    }
    align->addSeparator();
    const std::pair<const char*, SizeMatch> sizes[] = {
        {"Aynı Genişlik", SizeMatch::Width}, {"Aynı Yükseklik", SizeMatch::Height}, {"Aynı Boyut", SizeMatch::Both}};
    for (const auto& [caption, match] : sizes) {
        QAction* a = align->addAction(QString::fromUtf8(caption), this, [this, match = match] { m_model.sizeSelection(match); });
        m_actions.insert(QString::fromUtf8(caption), a);
    }
    QMenu* view = menuBar()->addMenu(QStringLiteral("Görünüm"));
    view->addActions({act("AZoomIn"), act("AZoomOut"), act("AGrid")});

    QToolBar* bar = addToolBar(QStringLiteral("Tasarım"));
    bar->setObjectName(QStringLiteral("designerBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addActions({act("ASave"), act("APreview")});
    bar->addSeparator();
    bar->addActions({act("AUndo"), act("ARedo")});
    bar->addSeparator();
    bar->addActions({act("ACut"), act("ACopy"), act("APaste"), act("ADelete")});
    bar->addSeparator();
    auto* alignButton = new QToolButton(bar);
    alignButton->setText(QStringLiteral("Hizala"));
    alignButton->setMenu(align);
    alignButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(alignButton);
    bar->addSeparator();
    bar->addActions({act("AZoomOut"), act("AZoomIn")});
    m_zoomBox = new QComboBox(bar);
    for (const double z : kDesignerZooms)
        m_zoomBox->addItem(QStringLiteral("%%1").arg(int(z * 100)), z);
    // Shows the 1 entry, that is 100%.
    m_zoomBox->setCurrentIndex(2);
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
    bar->addWidget(m_zoomBox);
    bar->addAction(act("AGrid"));

    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("designPage"));
    m_page->setAttribute(Qt::WA_StyledBackground);
    m_page->setStyleSheet(QStringLiteral("QWidget#designPage { background: white; }"));
    m_bandStack = new QVBoxLayout(m_page);
    m_bandStack->setSpacing(6);
    // SetFixedSize sizes the page to its stacked bands, so the scroll area scrolls over the page
    // instead of squeezing it.
    m_bandStack->setSizeConstraint(QLayout::SetFixedSize);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("designScroll"));
    m_scroll->setWidget(m_page);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The page's widgets would inherit the dark role of the scroll area, and with it light text.
    m_page->setBackgroundRole(QPalette::Window);
    setCentralWidget(m_scroll);

    auto* left = new QDockWidget(QStringLiteral("Nesneler ve Alanlar"), this);
    left->setObjectName(QStringLiteral("sourcesDock"));
    left->setFeatures(QDockWidget::DockWidgetMovable);
    left->setWidget(buildPalette());
    addDockWidget(Qt::LeftDockWidgetArea, left);

    auto* right = new QDockWidget(QStringLiteral("Bantlar ve Özellikler"), this);
    right->setObjectName(QStringLiteral("propertiesDock"));
    right->setFeatures(QDockWidget::DockWidgetMovable);
    auto* rightSplit = new QSplitter(Qt::Vertical, right);
    m_bands = new ui::BandListPanel(m_model, rightSplit);
    // Both panels get their fields through this window at the time they ask, so they see the
    // current columns and links.
    m_bands->fields = [this] { return fields(); };
    auto* propertyScroll = new QScrollArea(rightSplit);
    propertyScroll->setWidgetResizable(true);
    m_properties = new ui::ObjectPropertyPanel(m_model);
    m_properties->fields = [this] { return fields(); };
    propertyScroll->setWidget(m_properties);
    rightSplit->setSizes({250, 520});
    right->setWidget(rightSplit);
    addDockWidget(Qt::RightDockWidgetArea, right);
    resizeDocks({left, right}, {160, 360}, Qt::Horizontal);

    m_state = new QLabel(this);
    statusBar()->addWidget(m_state, 1);
}

double TFBandDesigner::scale() const
{
    // Screen pixels per design unit: the screen's logical dpi divided by the design units per
    // inch, times the zoom.
    return m_zoom * logicalDpiX() / print::kUnitsPerInch;
}

void TFBandDesigner::setZoom(double zoom)
{
    // Clamps to 0.5 to 3 and selects the matching combo entry; a zoom between entries leaves the
    // combo as it was. The canvases are rescaled through syncBands.
    m_zoom = std::clamp(zoom, kDesignerZooms[0], kDesignerZooms[std::size(kDesignerZooms) - 1]);
    for (int i = 0; i < m_zoomBox->count(); ++i)
        if (qFuzzyCompare(m_zoomBox->itemData(i).toDouble(), m_zoom))
            m_zoomBox->setCurrentIndex(i);
    syncBands();
}

// ---- showing the model

ui::BandCanvas* TFBandDesigner::canvas(const QString& band) const
{
    // Linear search; returns nullptr when no canvas shows that band.
    for (ui::BandCanvas* c : m_canvases)
        if (c->bandName() == band)
            return c;
    return nullptr;
}

void TFBandDesigner::syncBands()
{
    // Afterwards canvas i shows band i of the page: surplus canvases are removed from the end,
    // missing ones are appended, and then all are rescaled and refilled. Each new canvas asks this
    // window for the armed palette kind and hands its keys to designKey.
    const ReportPageDef& page = m_model.page();
    const QVector<Band>& bands = page.bands;
    while (m_canvases.size() > bands.size()) {
        // Later: the change may come from within an event of the band that goes.
        ui::BandCanvas* gone = m_canvases.takeLast();
        gone->hide();
        m_bandStack->removeWidget(gone);
        gone->deleteLater();
    }
    const double s = scale();
    for (int i = 0; i < bands.size(); ++i) {
        if (i >= m_canvases.size()) {
            auto* c = new ui::BandCanvas(m_model, m_page);
            c->view()->armedKind = [this] { return armedKind(); };
            c->view()->disarm = [this] { static_cast<ui::DesignPalette*>(m_palette)->disarm(); };
            c->view()->keys = [this](QKeyEvent* e) { return designKey(e); };
            connect(c->view(), &ui::BandView::objectActivated, this, [this](const QString& name) {
                const ReportObject* o = m_model.object(name);
                // Activating a picture asks for an image file and stores its bytes in every
                // selected object; a cancelled dialog gives an empty name, and nothing changes.
                // Activating any other object opens the expression editor on its text.
                if (o && o->kind == ObjectKind::Picture) {
                    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Resim Seç"), QString(),
                                                                      QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp)"));
                    QFile picture(file);
                    if (!file.isEmpty() && picture.open(QIODevice::ReadOnly)) {
                        const QByteArray bytes = picture.readAll();
                        m_model.editSelection(QStringLiteral("Resim"), [&](ReportObject& r) { r.picture = bytes; });
                    }
                } else if (o) {
                    m_properties->editText();
                }
            });
            m_bandStack->addWidget(c);
            m_canvases << c;
        }
        m_canvases[i]->setScale(s);
        m_canvases[i]->showBand(bands[i], page.printable().width(), m_model.document());
    }
    // The side margins are the page's left and right margins in pixels at the current scale; the
    // top and bottom margins are fixed.
    m_bandStack->setContentsMargins(int(page.margins.left() * s), 12, int(page.margins.right() * s), 24);
    // Any document change can change the fields the design uses, so the field list is refilled.
    fillFieldList();
}

void TFBandDesigner::syncSelection()
{
    // Runs on every selection change and, through documentChanged, after every document change.
    for (ui::BandCanvas* c : std::as_const(m_canvases))
        c->showSelection(m_model.selection(), m_model.currentBand());
    m_properties->refresh();
    m_bands->refresh();
    updateActions();
}

void TFBandDesigner::updateActions()
{
    // Cut, copy and delete need a selection; aligning and matching sizes need at least two
    // objects.
    const bool any = !m_model.selection().isEmpty();
    const bool several = m_model.selection().size() > 1;
    // What undo and redo would take back shows in their tips: the tool bar keeps its width.
    m_actions.value(QStringLiteral("AUndo"))->setEnabled(m_model.canUndo());
    m_actions.value(QStringLiteral("AUndo"))->setToolTip(m_model.canUndo() ? QStringLiteral("Geri Al: %1").arg(m_model.undoLabel()) : QStringLiteral("Geri Al"));
    m_actions.value(QStringLiteral("ARedo"))->setEnabled(m_model.canRedo());
    m_actions.value(QStringLiteral("ARedo"))->setToolTip(m_model.canRedo() ? QStringLiteral("Yinele: %1").arg(m_model.redoLabel()) : QStringLiteral("Yinele"));
    for (const char* name : {"ACut", "ACopy", "ADelete"})
        m_actions.value(QString::fromLatin1(name))->setEnabled(any);
    for (const char* name : {"Sola Hizala", "Sağa Hizala", "Üste Hizala", "Alta Hizala", "Yatay Ortala", "Dikey Ortala", "Aynı Genişlik",
                             "Aynı Yükseklik", "Aynı Boyut"})
        m_actions.value(QString::fromUtf8(name))->setEnabled(several);
    // Save is enabled when the design is modified, or for a file design whose file does not exist
    // yet, so that a new design can be written unchanged.
    m_actions.value(QStringLiteral("ASave"))->setEnabled(m_model.isModified() || (!m_report && !QFile::exists(m_path)));
}

void TFBandDesigner::updateTitle()
{
    const QString what = m_report ? m_report->ReportCaption() : QFileInfo(m_path).fileName();
    setWindowTitle(QStringLiteral("Bant Rapor Tasarımı - %1%2").arg(what, m_model.isModified() ? QStringLiteral(" *") : QString()));
    QString state = m_model.isModified() ? QStringLiteral("Değişti") : QStringLiteral("Kaydedildi");
    // The status line notes when the design holds event scripts, which are kept but not run, and
    // when it has more pages than the first, the only one shown.
    if (!m_model.document().scripts.isEmpty())
        state += QStringLiteral("  |  Tasarımda %1 olay betiği var; çalıştırılmaz (Dosya > Olay Betikleri)").arg(m_model.document().scripts.size());
    if (m_model.document().pages.size() > 1)
        state += QStringLiteral("  |  Yalnızca ilk sayfa gösteriliyor; diğer sayfalar olduğu gibi kaydedilir");
    m_state->setText(state);
}

QMap<QString, QStringList> TFBandDesigner::fields() const
{
    // Starts from the fields the document already uses, per link, and adds the grid columns to
    // every link, skipping names already there in any letter case. A link using Tutar, with
    // columns TUTAR and Tarih, gets only Tarih added. Every link gets an entry, even one with no
    // fields.
    QMap<QString, QStringList> out = designer::fieldsUsed(m_model.document());
    for (const DataLink& link : m_model.document().links) {
        QStringList& offered = out[link.name];
        for (const QString& c : m_columns)
            if (!offered.contains(c, Qt::CaseInsensitive))
                offered << c;
    }
    return out;
}

void TFBandDesigner::fillFieldList()
{
    static_cast<ui::DesignFieldList*>(m_fieldList)->showFields(fields());
}

std::optional<ObjectKind> TFBandDesigner::armedKind() const
{
    return static_cast<ui::DesignPalette*>(m_palette)->armedKind();
}

// ---- keys

bool TFBandDesigner::designKey(QKeyEvent* event)
{
    // Ctrl moves by 1 unit; otherwise the step is the grid step, or 10 when the grid is off. With
    // a grid of 10, Shift+Right widens the selection by 10 instead of moving it.
    const double step = event->modifiers() & Qt::ControlModifier ? 1 : (m_model.gridStep() > 0 ? m_model.gridStep() : 10);
    QPointF by;
    switch (event->key()) {
    case Qt::Key_Left: by = QPointF(-step, 0); break;
    case Qt::Key_Right: by = QPointF(step, 0); break;
    case Qt::Key_Up: by = QPointF(0, -step); break;
    case Qt::Key_Down: by = QPointF(0, step); break;
    case Qt::Key_Delete: m_model.deleteSelection(); return true;
    case Qt::Key_Escape:
        static_cast<ui::DesignPalette*>(m_palette)->disarm();
        m_model.setSelection({});
        return true;
    // Other keys return false so that the caller passes them on, as keyPressEvent does.
    default: return false;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        m_model.nudgeSelection({}, QSizeF(by.x(), by.y()));
    else
        m_model.nudgeSelection(by);
    return true;
}

void TFBandDesigner::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_fitted)
        return;
    // The first time: the largest zoom up to 100% at which the whole width of the page shows.
    m_fitted = true;
    // The room is the viewport width less twice the frame width. The page width is in pixels at
    // zoom 1.
    const double room = m_scroll->viewport()->width() - 2 * m_scroll->frameWidth();
    const double pageWidth = m_model.page().size.width() * logicalDpiX() / print::kUnitsPerInch;
    // Walks the zooms from the largest, skips those above 1, and takes the first at which the page
    // fits, or 0.5 as the last one. For a page 900 pixels wide and 800 of room, 1 gives 900 and
    // fails, while 0.75 gives 675 and is taken.
    for (int i = int(std::size(kDesignerZooms)) - 1; i >= 0; --i)
        if (kDesignerZooms[i] <= 1 && (pageWidth * kDesignerZooms[i] <= room || i == 0)) {
            setZoom(kDesignerZooms[i]);
            return;
        }
}

void TFBandDesigner::keyPressEvent(QKeyEvent* event)
{
    if (!designKey(event))
        QMainWindow::keyPressEvent(event);
}

// ---- saving

bool TFBandDesigner::save()
{
    const QByteArray xml = writeReportXml(m_model.document());
    // A file design is saved through saveAs on its own path.
    if (!m_report)
        return saveAs(m_path);
    // The design goes into the report, and the report definition itself is written only when the
    // window was opened with DefinitionSave::Definition. A failure shows a warning and returns
    // false with the model still modified, which stops closeEvent from closing.
    try {
        m_report->FastReportDesign() = xml;
        if (m_definitionSave == DefinitionSave::Definition)
            m_report->SaveReport();
    } catch (const AppError& e) {
        ShowWarning(QStringLiteral("Rapor kaydedilemedi: %1").arg(e.message()));
        return false;
    }
    m_model.markSaved();
    updateTitle();
    updateActions();
    emit saved();
    return true;
}

bool TFBandDesigner::saveAs(const QString& path)
{
    QSaveFile file(path);
    // Written to a temporary file and renamed, so a failed write leaves the old design whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(writeReportXml(m_model.document())) < 0 || !file.commit()) {
        ShowWarning(QStringLiteral("Rapor tasarımı kaydedilemedi: %1 (%2)").arg(path, file.errorString()));
        return false;
    }
    // For a file design the window moves to the new path and is marked saved. With a report, only
    // a copy is written, and the report's state and the modified mark stay as they were.
    if (!m_report) {
        m_path = path;
        m_model.markSaved();
        updateTitle();
        updateActions();
        emit saved();
    }
    return true;
}

void TFBandDesigner::ASaveExecute()
{
    save();
}

void TFBandDesigner::ASaveAsExecute()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Farklı Kaydet"), m_path, kDesignerFileFilter);
    if (path.isEmpty())
        return;
    // A name without a suffix gets .fr3.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".fr3");
    saveAs(path);
}

void TFBandDesigner::closeEvent(QCloseEvent* event)
{
    // Yes closes the window only if save succeeds; Cancel, or a failed save, keeps it open.
    if (m_model.isModified()) {
        switch (DialogService::current().askYesNoCancel(QStringLiteral("Tasarımda kaydedilmemiş değişiklikler var. Kaydedilsin mi?"))) {
        case YesNoCancel::Yes:
            if (!save()) {
                event->ignore();
                return;
            }
            break;
        case YesNoCancel::No: break;
        case YesNoCancel::Cancel: event->ignore(); return;
        }
    }
    QMainWindow::closeEvent(event);
}

// ---- the other commands

void TFBandDesigner::APreviewExecute()
{
    try {
        // A report with a connection gets the real preview, run on its own data.
        if (m_report && m_report->Cnn()) {
            showReportPreview(*m_report, m_model.document(), this);
            return;
        }
        // No rows to read: a few sample rows whose fields show their own names, so the data bands show.
        const QMap<QString, QStringList> linkFields = fields();
        std::vector<std::unique_ptr<ReportDataSource>> sources;
        QHash<QString, const ReportDataSource*> links;
        for (const DataLink& link : m_model.document().links) {
            const QStringList names = linkFields.value(link.name);
            QVariantList sample;
            for (const QString& name : names)
                sample << name;
            // Every row is the same list of field names, so each field prints its own name in each
            // of the sample rows.
            sources.push_back(std::make_unique<TableSource>(names, QVector<QVariantList>(kDesignerSampleRows, sample)));
            links.insert(link.name, sources.back().get());
        }
        auto report = std::make_unique<Paginator>(m_model.document(), links);
        // The Paginator keeps the sources alive; links holds raw pointers into them, so the
        // sources must live as long as the report does.
        report->adoptSources(std::move(sources));
        auto* preview = new ReportPagePreview(std::move(report), this);
        // The preview window deletes itself on close, and Escape closes it.
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->setWindowFlag(Qt::Window);
        preview->setWindowTitle(QStringLiteral("Önizle - %1").arg(windowTitle()));
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), preview);
        connect(close, &QShortcut::activated, preview, &QWidget::close);
        preview->resize(900, 700);
        preview->show();
    } catch (const AppError& e) {
        // Errors from either kind of preview show as a warning instead of leaving the command.
        ShowWarning(e.message());
    }
}

void TFBandDesigner::APageSetupExecute()
{
    ui::DesignPageDialog dialog(m_model.page().size, m_model.page().margins, this);
    // The new page size and margins apply only when the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted)
        m_model.setPageLayout(dialog.pageSize(), dialog.margins());
}

void TFBandDesigner::AScriptsExecute()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Olay Betikleri"));
    auto* layout = new QVBoxLayout(&dialog);
    const QStringList& scripts = m_model.document().scripts;
    auto* note = new QLabel(scripts.isEmpty() ? QStringLiteral("Bu tasarımda olay betiği yok.")
                                              : QStringLiteral("Tasarımın olay betikleri yalnızca saklanır; bu program betik çalıştırmaz. "
                                                               "Betiklerin yaptığı işler ifadelerle ve bant ayarlarıyla yapılmalıdır."),
                            &dialog);
    note->setWordWrap(true);
    layout->addWidget(note);
    // A read-only listing of the scripts, separated by blank lines; nothing here edits them.
    auto* text = new QPlainTextEdit(scripts.join(QStringLiteral("\n\n")), &dialog);
    text->setObjectName(QStringLiteral("scriptText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Kapat"));
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(620, 420);
    dialog.exec();
}

void TFBandDesigner::AUndoExecute()
{
    m_model.undo();
}

void TFBandDesigner::ARedoExecute()
{
    m_model.redo();
}

void TFBandDesigner::ACopyExecute()
{
    const QByteArray copied = m_model.copySelection();
    // An empty copy leaves the clipboard as it was. The clipboard takes ownership of the
    // QMimeData.
    if (copied.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setData(designer::kObjectsMimeType, copied);
    QApplication::clipboard()->setMimeData(data);
}

void TFBandDesigner::ACutExecute()
{
    // The copy is taken from the selection before deleteSelection removes it.
    ACopyExecute();
    m_model.deleteSelection();
}

void TFBandDesigner::APasteExecute()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(designer::kObjectsMimeType))
        return;
    // A false result from paste is reported to the user as no band being chosen.
    if (!m_model.paste(data->data(designer::kObjectsMimeType), m_model.currentBand()))
        statusBar()->showMessage(QStringLiteral("Panodakiler yapıştırılamadı: önce bir bant seçiniz."), 4000);
}

void TFBandDesigner::ADeleteExecute()
{
    m_model.deleteSelection();
}

void TFBandDesigner::ASelectAllExecute()
{
    // Selects only the objects of the current band; with no current band nothing changes.
    const Band* band = m_model.document().findBand(m_model.currentBand());
    if (!band)
        return;
    QStringList names;
    for (const ReportObject& o : band->objects)
        names << o.name;
    m_model.setSelection(names);
}

void TFBandDesigner::AZoomInExecute()
{
    // Takes the first zoom above the current one; at 3 nothing happens. The 1e-6 margin makes a
    // zoom equal to an entry count as equal, so from 1, zoom in gives 1.25.
    for (const double z : kDesignerZooms)
        if (z > m_zoom + 1e-6) {
            setZoom(z);
            return;
        }
}

void TFBandDesigner::AZoomOutExecute()
{
    // The mirror of zoom in: takes the largest zoom below the current one; at 0.5 nothing happens.
    for (int i = int(std::size(kDesignerZooms)) - 1; i >= 0; --i)
        if (kDesignerZooms[i] < m_zoom - 1e-6) {
            setZoom(kDesignerZooms[i]);
            return;
        }
}

void TFBandDesigner::AGridExecute()
{
    // Checked snaps to 10 units, and unchecked sets 0, which turns the grid off. designKey still
    // moves by 10 when the grid step is 0.
    m_model.setGridStep(m_actions.value(QStringLiteral("AGrid"))->isChecked() ? 10 : 0);
}

}  // namespace reporting
