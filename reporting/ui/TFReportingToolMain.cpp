/*
 * Builds the reporting tool window: a ribbon of tabs above a stacked widget that holds a tree page
 * and the design frame. The tree window is kept one per session through a QPointer stored in the
 * session. ShowReports either raises that window or creates it, hiding the design tabs and showing
 * the tree tab only to users allowed to design. createDesignWindow and DesignReport build a
 * separate modal window on one definition instead. Ribbon buttons are QToolButtons bound to
 * QActions. Tree commands run through guarded(), and design commands are the design frame's own
 * named actions.
 */
#include "reporting/ui/TFReportingToolMain.h"

#include "data/db/Connection.h"
#include "forms/ui/opening/FormOpening.h"
#include "platform/Messages.h"
#include "platform/ProgramIdentity.h"
#include "platform/SilentAbort.h"
#include "reporting/design/DesignRights.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/library/ReportSync.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/ui/RunReport.h"
#include "reporting/ui/TfrmDesign.h"
#include "reporting/ui/TfrmTree.h"
#include "session/SessionState.h"
#include "session/TFSDM.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace reporting {

namespace {

// Session-held slot for the tree window; the QPointer becomes null by itself when the window is
// destroyed.
struct ReportingToolWindows {
    QPointer<TFReportingToolMain> tree;
};

// Returns a reference so that ShowReports and closeEvent can assign to the slot.
QPointer<TFReportingToolMain>& singleTree()
{
    return sessionPart<ReportingToolWindows>().tree;
}

// The combo's index is what SetDefaultReportType receives and what GetDefatulReportType's result
// selects, so each caption's position carries the value.
const QStringList kOutputs = {
    QStringLiteral("Liste"),           QStringLiteral("Liste Önizleme"),          QStringLiteral("Özel"),
    QStringLiteral("Dinamik (Laser)"), QStringLiteral("Dinamik (Nokta Vuruşlu)"), QStringLiteral("Excel")};

// A ribbon group: small buttons in columns of three.
class RibbonGroup {
public:
    // The group box is added to the tab's row at construction, so groups appear in the order they
    // are made.
    RibbonGroup(QHBoxLayout* tab, const QString& title) : box(new QGroupBox(title)), grid(new QGridLayout(box))
    {
        grid->setContentsMargins(4, 2, 4, 2);
        grid->setSpacing(2);
        tab->addWidget(box);
    }
    QToolButton* add(QAction* action)
    {
        auto* b = new QToolButton(box);
        b->setDefaultAction(action);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        place(b);
        return b;
    }
    void place(QWidget* w)
    {
        // Fills column by column: count%3 gives the row and count/3 the column. For example, the
        // fifth button (count 4) lands in row 1, column 1.
        grid->addWidget(w, count % 3, count / 3);
        ++count;
    }
    QGroupBox* box;
    QGridLayout* grid;
    int count = 0;
};

QHBoxLayout* tabRow(QWidget* tab)
{
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(2, 2, 2, 2);
    return row;
}

}  // namespace

// buildRibbon() must run before the connects below, because txtColumnCaption and cbDefaultOutput
// are created inside it.
TFReportingToolMain::TFReportingToolMain(QWidget* parent) : TFormML(parent)
{
    setObjectName(QStringLiteral("FReportingToolMain"));
    setWindowTitle(QStringLiteral("Raporlama Aracı"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    frmTree = new TfrmTree(this);
    frmDesign = new TfrmDesign(this);
    pageControl = new QStackedWidget(this);
    m_treePage = new QWidget(pageControl);
    auto* treeColumn = new QVBoxLayout(m_treePage);
    treeColumn->setContentsMargins(4, 4, 4, 4);
    treeColumn->addWidget(frmTree, 1);
    auto* band = new QHBoxLayout;
    btnRaporla = new QPushButton(QStringLiteral("Raporla"), m_treePage);
    btnRaporla->setObjectName(QStringLiteral("btnRaporla"));
    band->addStretch(1);
    band->addWidget(btnRaporla);
    treeColumn->addLayout(band);
    pageControl->addWidget(m_treePage);
    pageControl->addWidget(frmDesign);
    buildRibbon();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ribbon);
    column->addWidget(pageControl, 1);
    resize(1100, 720);

    connect(btnRaporla, &QPushButton::clicked, this, [this] { guarded([this] { runSelected(); }); });
    connect(frmTree, &TfrmTree::runRequested, this, [this] { guarded([this] { runSelected(); }); });
    connect(frmDesign, &TfrmDesign::OnFocusedColumnChanged, this,
            [this] { txtColumnCaption->setText(frmDesign->focusedCaption()); });
    connect(frmDesign, &TfrmDesign::gridFocusChanged, this, &TFReportingToolMain::gridFocus);
    connect(txtColumnCaption, &QLineEdit::textEdited, this, [this](const QString& text) { frmDesign->setFocusedCaption(text); });
    // activated fires only on a user choice, so setCurrentIndex in createDesignWindow does not
    // write the value back into the design.
    connect(cbDefaultOutput, &QComboBox::activated, this, [this](int index) { frmDesign->SetDefaultReportType(index); });
    // Works in either window use; see serverMode.
    auto* serverKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), this);
    connect(serverKey, &QShortcut::activated, this, [this] { serverMode(); });
}

TFReportingToolMain::~TFReportingToolMain()
{
    // FreeAll runs both here and in closeEvent, so a window destroyed without being closed still
    // releases the frames' data.
    frmDesign->FreeAll();
    frmTree->FreeAll();
}

void TFReportingToolMain::buildRibbon()
{
    ribbon = new QTabWidget(this);
    ribbon->setObjectName(QStringLiteral("ribbon"));
    ribbon->setDocumentMode(true);
    auto* appButton = new QToolButton(ribbon);
    appButton->setText(QStringLiteral("Korda Bilişim"));
    appButton->setPopupMode(QToolButton::InstantPopup);
    auto* appMenu = new QMenu(appButton);
    appMenu->addAction(QStringLiteral("Kapat"), this, &QWidget::close);
    appButton->setMenu(appMenu);
    ribbon->setCornerWidget(appButton, Qt::TopLeftCorner);
    // The tree tab and the design tab share the title "Tasarım"; each window use hides one of
    // them.
    m_treeTab = treeTab();
    m_designTab = designTab();
    m_gridTab = gridTab();
    ribbon->addTab(m_treeTab, QStringLiteral("Tasarım"));
    ribbon->addTab(m_designTab, QStringLiteral("Tasarım"));
    ribbon->addTab(m_gridTab, QStringLiteral("Grid Tasarım"));
    // The height is fixed to the ribbon's size when it is built, so the page below takes the rest.
    ribbon->setMaximumHeight(ribbon->sizeHint().height());
    // The active tab chooses the page: the design tab and "Grid Tasarım" the design page.
    connect(ribbon, &QTabWidget::currentChanged, this, [this](int index) {
        // A tree window stays on the tree page for every tab. A design window shows the design
        // frame for any tab other than the tree tab.
        QWidget* tab = ribbon->widget(index);
        pageControl->setCurrentWidget(tab == m_treeTab ? m_treePage : (m_isTree ? m_treePage : static_cast<QWidget*>(frmDesign)));
    });
}

// The caption is also the object name and the key into m_treeActions, which treeAction() looks up.
// A repeated caption would replace the earlier entry in the hash.
QAction* TFReportingToolMain::treeCommand(const QString& caption, const std::function<void()>& body)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(caption);
    // Each body runs inside guarded(), as the button connections in the constructor do.
    connect(action, &QAction::triggered, this, [body] { guarded(body); });
    m_treeActions.insert(caption, action);
    return action;
}

QWidget* TFReportingToolMain::treeTab()
{
    auto* tab = new QWidget;
    QHBoxLayout* row = tabRow(tab);
    RibbonGroup report(row, QStringLiteral("Rapor"));
    // frmTree already exists here, because the constructor creates it before calling
    // buildRibbon().
    TfrmTree* t = frmTree;
    report.add(treeCommand(QStringLiteral("Raporla"), [this] { runSelected(); }));
    report.add(treeCommand(QStringLiteral("Rapor Ekle"), [t] { t->ATreeNewReport(); }));
    report.add(treeCommand(QStringLiteral("Rapor Düzenle"), [this] { editSelected(); }));
    report.add(treeCommand(QStringLiteral("Rapor Sil"), [t] { t->ATreeDeleteNode(); }));
    report.add(treeCommand(QStringLiteral("Çoğalt"), [t] { t->ATreeCloneReport(); }));
    RibbonGroup arrange(row, QStringLiteral("Rapor Ağacı Tasarımı"));
    arrange.add(treeCommand(QStringLiteral("Yeni Kategori"), [t] { t->ATreeNewNode(); }));
    arrange.add(treeCommand(QStringLiteral("Yeni Alt Kategori"), [t] { t->ATreeNewSubNode(); }));
    arrange.add(treeCommand(QStringLiteral("Kategori Sil"), [t] { t->ATreeDeleteNode(); }));
    arrange.add(treeCommand(QStringLiteral("Genişlet"), [t] { t->ATreeExpand(); }));
    arrange.add(treeCommand(QStringLiteral("Daralt"), [t] { t->ATreeColapse(); }));
    arrange.add(treeCommand(QStringLiteral("Yukarı Taşı"), [t] { t->ATreeMoveUp(); }));
    arrange.add(treeCommand(QStringLiteral("Aşağı Taşı"), [t] { t->ATreeMoveDown(); }));
    arrange.add(treeCommand(QStringLiteral("Üst Kategoriye Taşı"), [t] { t->ATreeMoveLeft(); }));
    arrange.add(treeCommand(QStringLiteral("Sıralamayı Düzenle"), [t] { t->ATreeReorderAll(); }));
    arrange.add(treeCommand(QStringLiteral("İsim Değiştir"), [t] { t->ATreeRename(); }));
    arrange.add(treeCommand(QStringLiteral("Yetkilendirme"), [this] { openRights(); }));
    RibbonGroup korda(row, QStringLiteral("Korda"));
    korda.add(treeCommand(QStringLiteral("Korda Sunucudan Raporları İndir"), [this] { downloadFromServer(); }));
    row->addStretch(1);
    return tab;
}

QWidget* TFReportingToolMain::designTab()
{
    auto* tab = new QWidget;
    QHBoxLayout* row = tabRow(tab);
    TfrmDesign* d = frmDesign;
    RibbonGroup design(row, QStringLiteral("Tasarım"));
    // The save button gets a split menu: a click saves, and the arrow offers ASaveToServer.
    QToolButton* save = design.add(d->action(QStringLiteral("ASaveReport")));
    auto* saveMenu = new QMenu(save);
    saveMenu->addAction(d->action(QStringLiteral("ASaveToServer")));
    save->setMenu(saveMenu);
    save->setPopupMode(QToolButton::MenuButtonPopup);
    for (const char* name : {"ACloneReport", "AUpdateFromServer", "AOpenRpr", "AExecuteQuery"})
        design.add(d->action(QLatin1String(name)));
    RibbonGroup helper(row, QStringLiteral("Yardımcı"));
    helper.add(d->action(QStringLiteral("ASqlWizard")));
    helper.add(d->action(QStringLiteral("ABestFitAllColumns")));
    RibbonGroup reports(row, QStringLiteral("  Raporlama  "));
    reports.add(d->action(QStringLiteral("APageSetup")));
    reports.add(d->action(QStringLiteral("AShowGridPreview")));
    QToolButton* asBand = reports.add(d->action(QStringLiteral("AShowAsFR")));
    auto* bandMenu = new QMenu(asBand);
    bandMenu->addAction(d->action(QStringLiteral("ACreateFRDesing")));
    bandMenu->addAction(d->action(QStringLiteral("ACreateFRDesingDM")));
    bandMenu->addSeparator();
    bandMenu->addAction(d->action(QStringLiteral("ADesignFR")));
    bandMenu->addAction(d->action(QStringLiteral("AClearFRDesign")));
    asBand->setMenu(bandMenu);
    asBand->setPopupMode(QToolButton::MenuButtonPopup);
    // Spans rows 0 to 2 of column 1, beside the three actions in column 0. AShowAsFR is the third
    // of those, at count 2.
    auto* outputBox = new QWidget(reports.box);
    auto* outputRow = new QVBoxLayout(outputBox);
    outputRow->setContentsMargins(0, 0, 0, 0);
    outputRow->addWidget(new QLabel(QStringLiteral("Varsayılan Rapor Çıktısı"), outputBox));
    cbDefaultOutput = new QComboBox(outputBox);
    cbDefaultOutput->setObjectName(QStringLiteral("cbDefaultOutput"));
    cbDefaultOutput->addItems(kOutputs);
    outputRow->addWidget(cbDefaultOutput);
    reports.grid->addWidget(outputBox, 0, 1, 3, 1);
    RibbonGroup result(row, QStringLiteral("Sonuç"));
    result.add(d->action(QStringLiteral("AShowReport")));
    row->addStretch(1);
    return tab;
}

QWidget* TFReportingToolMain::gridTab()
{
    auto* tab = new QWidget;
    QHBoxLayout* row = tabRow(tab);
    TfrmDesign* d = frmDesign;
    RibbonGroup list(row, QStringLiteral("Liste Tasarımı"));
    for (const char* name : {"AShowAllColumns", "AHideAllColumns", "AResetColumns"})
        list.add(d->action(QLatin1String(name)));
    auto* captionBox = new QWidget(list.box);
    auto* captionRow = new QVBoxLayout(captionBox);
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->addWidget(new QLabel(QStringLiteral("Sütun Başlığı"), captionBox));
    txtColumnCaption = new QLineEdit(captionBox);
    txtColumnCaption->setObjectName(QStringLiteral("txtColumnCaption"));
    // Wide enough for about 24 'x' characters in the edit's font.
    txtColumnCaption->setMinimumWidth(txtColumnCaption->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 24);
    captionRow->addWidget(txtColumnCaption);
    // The caption box fills column 1. Setting count to 6 sends the next buttons to column 2 (6/3),
    // so AFocusPreColumn lands at row 0, column 2, and AMoveColumnRight at count 9 lands at row 0,
    // column 3.
    list.grid->addWidget(captionBox, 0, 1, 3, 1);
    list.count = 6;
    for (const char* name : {"AFocusPreColumn", "AFocusNextColumn", "AMoveColumnLeft", "AMoveColumnRight"})
        list.add(d->action(QLatin1String(name)));
    row->addStretch(1);
    return tab;
}

bool TFReportingToolMain::treeTabShown() const
{
    return ribbon->isTabVisible(ribbon->indexOf(m_treeTab));
}

void TFReportingToolMain::setDatabaseName(const QString& name)
{
    // Both the window and the design frame keep the name.
    FDatabaseName = name;
    frmDesign->setDatabaseName(name);
}

TFReportingToolMain* TFReportingToolMain::treeWindow()
{
    return singleTree();
}

TFReportingToolMain* TFReportingToolMain::ShowReports(db::Connection* _DB, int _Aktif_Modul, const QString& _DatabaseName,
                                                      db::Connection* _ListDB, const QString& _FUserG)
{
    // When the window already exists, the arguments are ignored and the existing window is brought
    // forward.
    if (TFReportingToolMain* shown = singleTree()) {
        shown->show();
        shown->raise();
        shown->activateWindow();
        return shown;
    }
    auto* w = new TFReportingToolMain;
    // Deleted on close; closeEvent clears the session slot first.
    w->setAttribute(Qt::WA_DeleteOnClose);
    singleTree() = w;
    w->m_isTree = true;
    w->DB = _DB;
    w->FUserG = _FUserG;
    // Without a list connection, the report connection serves as both.
    w->DBList = _ListDB ? _ListDB : _DB;
    w->setDatabaseName(_DatabaseName);
    if (_DatabaseName.compare(kCentralLibrary, Qt::CaseInsensitive) == 0)
        w->setWindowTitle(w->windowTitle() + QStringLiteral(" (Server Mod)"));
    // The design and grid tabs are always hidden in the tree window. The tree tab, and the ribbon
    // itself, show only for a user level that treeDesignAllowed accepts.
    const bool designs = treeDesignAllowed(loginState().UserLevel);
    w->ribbon->setTabVisible(w->ribbon->indexOf(w->m_designTab), false);
    w->ribbon->setTabVisible(w->ribbon->indexOf(w->m_gridTab), false);
    w->ribbon->setTabVisible(w->ribbon->indexOf(w->m_treeTab), designs);
    w->ribbon->setVisible(designs);
    w->pageControl->setCurrentWidget(w->m_treePage);
    guarded([&] {
        try {
            // If preparing the tree fails with a std::exception, the message is shown and DBBakim
            // runs on the report connection. The window is still shown afterwards.
            w->frmTree->PrepareReports(w->DB, _Aktif_Modul, _DatabaseName, w->DBList, _FUserG);
        } catch (const std::exception& e) {
            ShowWarning(QString::fromStdString(e.what()));
            TNvrReportDesigner::DBBakim(*w->DB);
        }
    });
    w->show();
    return w;
}

TFReportingToolMain* TFReportingToolMain::ShowLocalReports()
{
    db::Connection& local = localLibraryConnection();
    // With no FSDM, the user group is empty.
    return ShowReports(&local, programIdentity().ModuleNo, kLocalLibrary, nullptr, FSDM ? FSDM->UserG : QString());
}

TFReportingToolMain* TFReportingToolMain::ShowReportingToolServerMode()
{
    db::Connection& local = localLibraryConnection();
    db::Connection& central = centralLibraryConnection();
    return ShowReports(&local, programIdentity().ModuleNo, kCentralLibrary, &central, FSDM ? FSDM->UserG : QString());
}

TFReportingToolMain* TFReportingToolMain::createDesignWindow(TNvrReportDesigner* definition, const QString& ADatabaseName)
{
    auto* w = new TFReportingToolMain;
    // A null definition leaves the window with no connection.
    w->DB = definition ? definition->Cnn() : nullptr;
    w->setDatabaseName(ADatabaseName);
    w->ribbon->setTabVisible(w->ribbon->indexOf(w->m_treeTab), false);
    w->ribbon->setTabVisible(w->ribbon->indexOf(w->m_gridTab), false);
    w->ribbon->setCurrentWidget(w->m_designTab);
    w->pageControl->setCurrentWidget(w->frmDesign);
    w->frmDesign->Load(definition);
    // Setting the index does not emit activated, so the design is not written back here.
    w->cbDefaultOutput->setCurrentIndex(w->frmDesign->GetDefatulReportType());
    w->txtColumnCaption->setText(w->frmDesign->focusedCaption());
    if (definition)
        w->setWindowTitle(w->windowTitle() + QStringLiteral(" - ") + definition->ReportCaption());
    return w;
}

int TFReportingToolMain::DesignReport(TNvrReportDesigner* definition, const QString& ADatabaseName)
{
    // The one gate of the design window, whichever window asked for it.
    if (!mayDesignReport())
        return 0;
    // Not delete-on-close, so the unique_ptr frees the window once exec() returns.
    std::unique_ptr<TFReportingToolMain> w(createDesignWindow(definition, ADatabaseName));
    return w->exec();
}

void TFReportingToolMain::runSelected()
{
    QString guid;
    // A report that does not prepare the first time is tried once more.
    try {
        // GetSelectedReportUUID(true) is called at most twice. A second exception propagates to
        // the guarded() caller.
        guid = frmTree->GetSelectedReportUUID(true);
    } catch (const std::exception&) {
        guid = frmTree->GetSelectedReportUUID(true);
    }
    // An empty GUID, such as when no report is selected, runs nothing.
    if (guid.isEmpty())
        return;
    RunReport(guid, DB, DBList, this);
}

void TFReportingToolMain::editSelected()
{
    QString guid;
    try {
        guid = frmTree->GetSelectedReportUUID(true);
    } catch (const std::exception&) {
        return;
    }
    if (guid.isEmpty())
        return;
    // The edited definition is the tree's current one, frmTree->dsg().
    DesignReport(frmTree->dsg(), FDatabaseName);
    // The tree shows the title the report was saved with.
    frmTree->model()->load();
    // The selection is found again by GUID, because reloading the model rebuilds its indexes.
    frmTree->select(frmTree->model()->indexOfGuid(guid));
}

void TFReportingToolMain::downloadFromServer()
{
    // In central mode, DBList is the server and DB the local copy, as ShowReportingToolServerMode
    // passes them. Otherwise the session's own library connections are used.
    const bool central = FDatabaseName.compare(kCentralLibrary, Qt::CaseInsensitive) == 0;
    db::Connection& server = central ? *DBList : centralLibraryConnection();
    db::Connection& local = central ? *DB : localLibraryConnection();
    const DownloadCount count = DownloadReportsFromServer(server, local, frmTree->module());
    // Only the local tree is reloaded; in central mode the tree shows the server, which the
    // download only reads from.
    if (!central)
        frmTree->model()->load();
    ShowMsg(QStringLiteral("%1 rapor indirildi, %2 rapor taşındı.").arg(count.inserted).arg(count.moved));
}

void TFReportingToolMain::openRights()
{
    QPointer<QWidget> rights;
    // The QPointer stays local, so the opened form is not tracked by this window.
    OpenForm(QStringLiteral("TFReportUserRights"), rights, 0, QString(), false, this);
}

void TFReportingToolMain::serverMode()
{
    // close() clears the tree slot through closeEvent, so the queued ShowReports creates a new
    // window instead of raising this one.
    close();
    // For the modal design window, done(0) also ends exec(), so DesignReport returns 0.
    if (isModal())
        done(0);
    // Queued on qApp rather than this window, so it still runs after this window is deleted.
    QTimer::singleShot(0, qApp, [] { guarded([] { ShowReportingToolServerMode(); }); });
}

void TFReportingToolMain::gridFocus(bool in)
{
    const int gridIndex = ribbon->indexOf(m_gridTab);
    if (in) {
        // Focus entering the grid shows the grid tab at once, but leaving is checked later.
        ribbon->setTabVisible(gridIndex, true);
        return;
    }
    // Focus that went into the "Grid Tasarım" tab itself (its caption box) keeps the tab.
    QTimer::singleShot(0, this, [this, gridIndex] {
        QWidget* focus = QApplication::focusWidget();
        if (focus && m_gridTab->isAncestorOf(focus))
            return;
        // Focus moving within the grid view keeps the tab as well.
        if (frmDesign->gridView() && focus && frmDesign->gridView()->isAncestorOf(focus))
            return;
        // The design tab is made current before the grid tab is hidden.
        ribbon->setCurrentWidget(m_designTab);
        ribbon->setTabVisible(gridIndex, false);
    });
}

void TFReportingToolMain::closeEvent(QCloseEvent* event)
{
    frmDesign->FreeAll();
    // Only the registered tree window clears the slot, so a closing design window leaves it alone.
    if (singleTree() == this)
        singleTree() = nullptr;
    TFormML::closeEvent(event);
}

}  // namespace reporting
