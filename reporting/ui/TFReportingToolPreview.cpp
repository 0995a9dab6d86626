/*
 * Shows a report's result rows in one window, with four pages behind a tab bar: an editable-layout
 * grid, a pivot, a band report and a read-only sheet. `start` prepares the filter, the final SQL
 * and the grid, and `OpenData` reads the rows into the grid. The other pages copy their rows from
 * the `QAdo` data set through `ensureResultOpen`, and each page is filled only once until its flag
 * is cleared. The grid's filter (`FGridFilter`) and order (`FGridOrder`) wrap the report SQL
 * (`FFinalSql`), and a change to either reopens the rows. The print, PDF, mail and file exports
 * act on whichever page is active. Saved grid and pivot views go into numbered slots of the
 * report's designer and are written back to its library.
 */
#include "reporting/ui/TFReportingToolPreview.h"

#include "data/db/Connection.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "forms/grid/ListExport.h"
#include "forms/print/PrintSpooler.h"
#include "forms/ui/grid/DataSetGridSource.h"
#include "forms/ui/grid/GridPainter.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "forms/ui/grid/PagedGridSource.h"
#include "forms/ui/print/PrinterChoice.h"
#include "platform/AppError.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "platform/Translate.h"
#include "reporting/filter/GridModeSql.h"
#include "reporting/library/PivotViews.h"
#include "reporting/model/PageDesign.h"
#include "reporting/model/ReportView.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/output/HtmlPageOutput.h"
#include "reporting/output/MailOutput.h"
#include "reporting/output/PdfOutput.h"
#include "reporting/output/TextPageOutput.h"
#include "reporting/pivot/PivotGrid.h"
#include "reporting/pivot/PivotPages.h"
#include "reporting/pivot/PivotWorkbook.h"
#include "reporting/engine/ReportData.h"
#include "reporting/sql/ReportSql.h"
#include "reporting/ui/GridDesignOnGrid.h"
#include "reporting/ui/PageSetupDialog.h"
#include "reporting/ui/PivotView.h"
#include "reporting/ui/ReportPagePreview.h"
#include "reporting/ui/ReportRunPreview.h"
#include "reporting/ui/TFReportingToolFilter.h"
#include "reporting/ui/TFReportingToolMain.h"
#include "reporting/ui/TFReportingViews.h"
#include "reporting/ui/TfrmFilter.h"
#include "session/export/CsvExport.h"
#include "session/export/DesktopOpen.h"
#include "session/export/ExportProgress.h"
#include "session/export/SpreadsheetNames.h"
#include "session/export/WorkbookExport.h"

#include <QAction>
#include <QScopeGuard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace reporting {

namespace {

// Uses Qt's own dialog instead of the native one; the constructor routes every save prompt through
// the `askSaveFile` member, which wraps this helper.
QString previewAskFile(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter, nullptr, QFileDialog::DontUseNativeDialog);
}

// The file name with the extension the filter asks for ("... (*.xlsx)").
QString previewWithExtension(QString path, const QString& filter)
{
    // For "Excel Çalışma Kitabı (*.xlsx)", `star` points at "*.", `mid(star + 1)` gives ".xlsx)"
    // and the section before ')' gives ".xlsx". A filter without "*." gives an empty extension and
    // leaves the path unchanged.
    const int star = int(filter.indexOf(QLatin1String("*.")));
    const QString extension = star >= 0 ? filter.mid(star + 1).section(u')', 0, 0).trimmed() : QString();
    // The check ignores case, so "report.XLSX" is kept as it is. Otherwise the old suffix is
    // replaced: "dir/report.txt" becomes "dir/report.xlsx", and "dir/report" becomes
    // "dir/report.xlsx".
    if (!extension.isEmpty() && !path.endsWith(extension, Qt::CaseInsensitive))
        path = QFileInfo(path).dir().filePath(QFileInfo(path).completeBaseName() + extension);
    return path;
}

// Every design column is copied, including unsorted ones, and its sort order and index go along;
// `GetGridOrderBy` builds the ORDER BY text from this list.
QVector<GridSortColumn> previewSortColumns(const GridDesign& design)
{
    QVector<GridSortColumn> sorted;
    for (const GridDesignColumn& c : design.columns)
        sorted.append({c.fieldName, c.sortOrder, c.sortIndex});
    return sorted;
}

// Either ';' or ',' separates key fields, and empty parts are dropped, so "ID;CODE,,X" gives three
// names. Spaces are not trimmed: "ID; CODE" yields " CODE".
QStringList previewKeyFields(const QString& keyFields)
{
    return keyFields.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
}

}  // namespace

// Builds the actions before the pages, because `buildPages` puts the already created actions on
// the toolbar. The data objects are made later, in `start`.
TFReportingToolPreview::TFReportingToolPreview(QWidget* parent) : TFormML(parent)
{
    setObjectName(QStringLiteral("TFReportingToolPreview"));
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    askSaveFile = [this](const QString& caption, const QString& filter) { return previewAskFile(this, caption, filter); };
    buildActions();
    buildPages();
    resize(1100, 720);
}

TFReportingToolPreview::~TFReportingToolPreview()
{
    // The grid reads the result query until it goes.
    delete m_grid;
    m_grid = nullptr;
    // The sheet's model reads `QAdo`. Members such as `QAdo` are destroyed before the `QWidget`
    // base deletes its children, so the grid and the sheet are removed here while the data set
    // still exists.
    delete m_sheet;
    m_sheet = nullptr;
}

void TFReportingToolPreview::buildActions()
{
    // Wraps a no-argument member slot so that its call runs inside `guarded`, as every other
    // handler here does. `slot` is captured by value so each action keeps its own member pointer.
    const auto action = [this](const QString& caption, auto slot) {
        auto* a = new QAction(caption, this);
        connect(a, &QAction::triggered, this, [this, slot] { guarded([&] { (this->*slot)(); }); });
        return a;
    };
    ARefresh = action(QStringLiteral("Filtrele"), &TFReportingToolPreview::ARefreshExecute);
    APageSetup = new QAction(QStringLiteral("Sayfa Ayarları"), this);
    // Edits a copy of the stored page design and writes it back only when the dialog is accepted.
    // This handler is not wrapped in `guarded`.
    connect(APageSetup, &QAction::triggered, this, [this] {
        PageDesign page;
        page.load(Designer->PreviewDesign());
        if (PageSetupDialog::edit(page, this))
            Designer->PreviewDesign() = page.save();
    });
    AShowGridPreview = action(QStringLiteral("Önizle"), &TFReportingToolPreview::AShowGridPreviewExecute);
    ACreateFRDesing = new QAction(QStringLiteral("Dinamik (Lazer)"), this);
    connect(ACreateFRDesing, &QAction::triggered, this, [this] { guarded([this] { ACreateFRDesingExecute(tnvrRTDynLaser); }); });
    ACreateFRDesingDM = new QAction(QStringLiteral("Dinamik (Nokta Vuruşlu)"), this);
    connect(ACreateFRDesingDM, &QAction::triggered, this,
            [this] { guarded([this] { ACreateFRDesingExecute(tnvrRTDynDotMatrix); }); });
    AShowFR = action(QStringLiteral("Özel Tasarım"), &TFReportingToolPreview::AShowFRExecute);
    AFRPrint = action(QStringLiteral("Yazdır"), &TFReportingToolPreview::AFRPrintExecute);
    AFRExpPDF = action(QStringLiteral("PDF"), &TFReportingToolPreview::AFRExpPDFExecute);
    AFRExpEXCEL = action(QStringLiteral("Excel'e Gönder"), &TFReportingToolPreview::AFRExpEXCELExecute);
    ACsv = action(QStringLiteral("CSV"), &TFReportingToolPreview::ACsvExecute);
    Action1 = action(QStringLiteral("Web Sayfası"), &TFReportingToolPreview::Action1Execute);
    AFRExpMail = action(QStringLiteral("Mail Gönder"), &TFReportingToolPreview::AFRExpMailExecute);
    AGridMode = action(QStringLiteral("Grid Mod"), &TFReportingToolPreview::AGridModeExecute);
    AGridMode->setCheckable(true);
    AGridMode->setChecked(true);
    // Makes five checkable view slots, where slot n is stored at `AView[n - 1]`. `updateActions`
    // later decides which of them are shown and which one is checked.
    for (int n = 1; n <= 5; ++n) {
        auto* view = new QAction(QStringLiteral("Görünüm %1").arg(n), this);
        view->setCheckable(true);
        connect(view, &QAction::triggered, this, [this, n] { guarded([this, n] { AViewExecute(n); }); });
        AView[size_t(n - 1)] = view;
    }
    ASave = action(QStringLiteral("Görünümü Kaydet"), &TFReportingToolPreview::ASaveExecute);
    APivotSave = action(QStringLiteral("Çapraz Tasarımını Kaydet"), &TFReportingToolPreview::APivotSaveExecute);
    AHideAll = new QAction(QStringLiteral("Tüm Sütunları Gizle"), this);
    AShowAll = new QAction(QStringLiteral("Tüm Sütunları Göster"), this);
    ABestFit = new QAction(QStringLiteral("En Uygun Genişlik"), this);
    // Hides or shows every grid column by changing the read layout and applying it again. It does
    // nothing when no grid has been built yet.
    const auto allColumns = [this](bool visible) {
        if (!m_grid)
            return;
        grid::GridLayout layout = m_grid->readLayout();
        for (grid::GridColumnLayout& c : layout.columns)
            c.visible = visible;
        m_grid->applyLayout(layout);
    };
    connect(AHideAll, &QAction::triggered, this, [allColumns] { allColumns(false); });
    connect(AShowAll, &QAction::triggered, this, [allColumns] { allColumns(true); });
    connect(ABestFit, &QAction::triggered, this, [this] {
        if (m_grid)
            m_grid->bestFitColumns();
    });
}

void TFReportingToolPreview::buildPages()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // "Tasarla" opens the designer and replaces this window with a fresh preview (see
    // `ATasarlaExecute`).
    auto* design = new QPushButton(QStringLiteral("Tasarla"), this);
    design->setObjectName(QStringLiteral("btnTasarla"));
    connect(design, &QPushButton::clicked, this, [this] { guarded([this] { ATasarlaExecute(); }); });
    top->addWidget(design);
    m_tabs = new QTabBar(this);
    // The tab indexes double as `Tab` values and as page indexes (see `setActiveTab`), so the tabs
    // here and the pages below must be added in the same order: grid, pivot, report, sheet.
    for (const char* caption : {"Grid", "Çapraz", "Fast-Report", "Novarta Excel"})
        m_tabs->addTab(QString::fromUtf8(caption));
    top->addWidget(m_tabs, 1);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    top->addWidget(close);
    layout->addLayout(top);

    m_toolbar = new QToolBar(this);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* a : {ARefresh, AShowGridPreview, APageSetup, AFRPrint, AFRExpPDF, AFRExpEXCEL, ACsv, Action1, AFRExpMail,
                       AShowFR, ACreateFRDesing, ACreateFRDesingDM, AGridMode})
        m_toolbar->addAction(a);
    m_toolbar->addSeparator();
    for (QAction* a : AView)
        m_toolbar->addAction(a);
    m_toolbar->addAction(ASave);
    m_toolbar->addAction(APivotSave);
    // The column commands share one button: the bar stays one line on a laptop screen.
    auto* columns = new QMenu(this);
    columns->addActions({AHideAll, AShowAll, ABestFit});
    m_columnsMenu = columns->menuAction();
    m_columnsMenu->setText(QStringLiteral("Sütunlar"));
    m_toolbar->addAction(m_columnsMenu);
    // With `InstantPopup` a click on the "Sütunlar" button opens the menu directly, as there is no
    // default action to trigger.
    if (auto* button = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(m_columnsMenu)))
        button->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(m_toolbar);

    m_title = new QLabel(this);
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_title->setFont(bold);
    layout->addWidget(m_title);

    m_pages = new QStackedWidget(this);
    m_gridPage = new QWidget(m_pages);
    new QVBoxLayout(m_gridPage);
    m_gridPage->layout()->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(m_gridPage);
    m_pivot = new PivotView(m_pages);
    m_pages->addWidget(m_pivot);
    m_reportPage = new QWidget(m_pages);
    new QVBoxLayout(m_reportPage);
    m_reportPage->layout()->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(m_reportPage);
    auto* sheetPage = new QWidget(m_pages);
    auto* sheetLayout = new QVBoxLayout(sheetPage);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    auto* sheetButtons = new QHBoxLayout;
    auto* reload = new QPushButton(QStringLiteral("Yeniden Yükle"), sheetPage);
    auto* save = new QPushButton(QStringLiteral("Kaydet"), sheetPage);
    sheetButtons->addWidget(reload);
    sheetButtons->addWidget(save);
    sheetButtons->addStretch(1);
    sheetLayout->addLayout(sheetButtons);
    // The sheet cannot be edited; it only presents the result rows, and "Kaydet" exports them.
    m_sheet = new QTableView(sheetPage);
    m_sheet->setObjectName(QStringLiteral("dxSpreadSheet1"));
    m_sheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sheet->setAlternatingRowColors(true);
    sheetLayout->addWidget(m_sheet, 1);
    m_pages->addWidget(sheetPage);
    // `fillSheet` returns early once the sheet is filled, so the flag is cleared first to force a
    // reread.
    connect(reload, &QPushButton::clicked, this, [this] {
        guarded([this] {
            m_sheetFilled = false;
            fillSheet();
        });
    });
    // `AFRExpEXCELExecute` opens the written file only when the sheet tab is not active, so a save
    // from this button does not open the workbook.
    connect(save, &QPushButton::clicked, this, [this] { guarded([this] { AFRExpEXCELExecute(); }); });
    layout->addWidget(m_pages, 1);

    auto* status = new QStatusBar(this);
    m_status = new QLabel(this);
    m_rowsStatus = new QLabel(this);
    status->addWidget(m_status, 1);
    status->addPermanentWidget(m_rowsStatus);
    layout->addWidget(status);
    // Connected last, and blocked by `ShowReport` while it sets the first tab, so filling a page
    // on a tab change does not happen twice on startup.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { guarded([this, index] { tabChanged(index); }); });
}

TFReportingToolPreview* TFReportingToolPreview::ShowReport(TNvrReportDesigner* ADesigner, TfrmFilter* AFilter, int AType,
                                                           bool AReload, QWidget* parent)
{
    // A null designer returns nullptr without making a window.
    if (!ADesigner)
        return nullptr;
    auto* w = new TFReportingToolPreview(parent);
    // Closing the window also deletes it. The `tnvrRTGridPre` case below relies on this.
    w->setAttribute(Qt::WA_DeleteOnClose);
    try {
        // If `start` throws, the half-built window is deleted and the error passes to the caller.
        // When `AReload` is false, the window has already taken ownership of `ADesigner` by then.
        w->start(ADesigner, AFilter, AReload);
    } catch (...) {
        delete w;
        throw;
    }
    // An error opening the rows is shown; the window stays, to refilter or design.
    guarded([w] { w->OpenData(); });
    // Keeps `tabChanged` from running while the switch sets the tab, because each case fills its
    // page itself.
    const QSignalBlocker quiet(w->m_tabs);
    switch (AType) {
    case tnvrRTGridPre:
        // A grid print preview alone is wanted: after the preview the window closes, and the
        // caller gets nullptr instead of a window that is going away.
        guarded([w] { w->AShowGridPreviewExecute(); });
        w->close();
        return nullptr;
    case tnvrRTCustom:
    case tnvrRTDynLaser:
    case tnvrRTDynDotMatrix:
        w->setActiveTab(ReportTab);
        // A custom type opens the stored design; the two dynamic types generate a report of that
        // type from the grid.
        guarded([w, AType] { AType == tnvrRTCustom ? w->AShowFRExecute() : w->ACreateFRDesingExecute(AType); });
        break;
    case tnvrRTExcel:
        // The spreadsheet presentation of the rows, saved to a workbook with "Kaydet".
        w->setActiveTab(SheetTab);
        guarded([w] { w->fillSheet(); });
        break;
    case tnvrRTPivot:
        w->setActiveTab(PivotTab);
        guarded([w] { w->fillPivot(); });
        break;
    default: w->setActiveTab(GridTab); break;
    }
    w->updateActions();
    w->show();
    return w;
}

// `OrgDesigner` is always the caller's designer. With `AReload`, `Designer` is a private copy, and
// saves write to both designers. Without it, the window owns the caller's designer and both
// pointers are the same.
void TFReportingToolPreview::start(TNvrReportDesigner* ADesigner, TfrmFilter* AFilter, bool AReload)
{
    OrgDesigner = ADesigner;
    if (AReload) {
        m_ownDesigner = std::make_unique<TNvrReportDesigner>();
        m_ownDesigner->CopyFrom(*ADesigner);
        Designer = m_ownDesigner.get();
    } else {
        m_ownDesigner.reset(ADesigner);
        Designer = ADesigner;
    }
    // A designer without a connection cannot be previewed; the error propagates to `ShowReport`,
    // which deletes the window.
    if (!Designer->Cnn())
        throw AppError(QStringLiteral("Raporun bağlantısı atanmamış."));
    // A hidden filter form holds the filter values. It is prepared from the designer's fields, and
    // the caller's filter settings are copied in when a filter was given.
    FFilter = new TfrmFilter(this);
    FFilter->setVisible(false);
    FFilter->PrepareFilter(Designer);
    if (AFilter)
        FFilter->AssingSettings(*AFilter);
    m_title->setText(Designer->ReportCaption());
    setWindowTitle(Designer->ReportCaption());
    Designer->LoadGridDesign(m_design);
    // Server mode is on when the original designer names key fields. In that mode rows are paged
    // from the original designer's connection and SQL, not read whole.
    m_serverMode = !OrgDesigner->KeyFields().trimmed().isEmpty();
    FFinalSql = ReplaceDateMacro(ApplyFilterToSql((m_serverMode ? OrgDesigner : Designer)->GetSql(), FFilter));
    // The starting order comes from the saved grid design. For this reason `m_design` must be
    // loaded before this line, and `buildGrid` must come after it.
    FGridOrder = GetGridOrderBy(previewSortColumns(m_design));
    buildGrid();
}

QString TFReportingToolPreview::gridStatement() const
{
    // The whole statement for `QAdo`: the report SQL with the grid's current filter and order, as
    // combined by `gridModeStatement`.
    return gridModeStatement(FFinalSql, FGridFilter, FGridOrder);
}

QString TFReportingToolPreview::gridSelect() const
{
    // Example: with `FFinalSql` "SELECT A FROM T1" and filter "A > 1", this gives "SELECT * FROM
    // (SELECT A FROM T1) T WHERE 1=1 AND A > 1". The order is not included here; the paged source
    // gets it separately.
    return FGridFilter.isEmpty()
        ? FFinalSql
        : QStringLiteral("SELECT * FROM (") + FFinalSql + QStringLiteral(") T WHERE 1=1 AND ") + FGridFilter;
}

void TFReportingToolPreview::buildGrid()
{
    // `QAdo` is made in both modes, because every page other than the grid, and every export,
    // reads it.
    QAdo = std::make_unique<db::DataSet>();
    QAdo->setObjectName(QStringLiteral("QAdo"));
    QAdo->setConnection(Designer->Cnn());
    if (m_serverMode) {
        grid::PagedQuery query;
        query.connection = OrgDesigner->Cnn();
        // The lambdas read the filter and order when the source asks for them, so a later change
        // reaches the paged query on the next `reopen`.
        query.select = [this] { return gridSelect(); };
        query.orderBy = [this] { return FGridOrder; };
        query.keyFields = previewKeyFields(OrgDesigner->KeyFields());
        query.name = Designer->ReportCaption();
        m_paged = new grid::PagedGridSource(query, 500, this);
        m_source = m_paged;
    } else {
        m_source = new grid::DataSetGridSource(QAdo.get(), this);
    }
    m_grid = new grid::GridWidget(m_source, m_gridPage);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setFilterRowVisible(true);
    m_gridPage->layout()->addWidget(m_grid);
    connect(m_grid, &grid::GridWidget::sortChanged, this, [this] { guarded([this] { gridSortChanged(); }); });
    connect(m_grid, &grid::GridWidget::criteriaChanged, this,
            [this](const grid::CriteriaGroup& c) { guarded([this, &c] { gridFilterChanged(c); }); });
}

void TFReportingToolPreview::OpenData()
{
    // In server mode the check runs against the original designer's connection, which the paged
    // source uses.
    db::Connection& connection = *(m_serverMode ? OrgDesigner : Designer)->Cnn();
    ensureReadOnlyStatement(FFinalSql, connection);
    // A grid with no columns yet means the first open. Only then is the saved design applied, so
    // later reopens keep the columns as the user arranged them.
    const bool first = m_grid->readLayout().columns.isEmpty();
    if (m_serverMode) {
        m_paged->reopen();
        // Closing `QAdo` makes the next `ensureResultOpen` read the whole result again under the
        // current filter and order.
        QAdo->close();
    } else {
        QAdo->close();
        QAdo->setCommandText(gridStatement());
        QAdo->open();
        labelResultFields();
    }
    if (first) {
        GridDesign shown = m_design;
        for (GridDesignColumn& c : shown.columns)
            c.caption = Translate(c.caption.isEmpty() ? c.fieldName : c.caption, false);
        applyGridDesign(*m_grid, shown);
        // Once the groups are open, so that their rows count in the widths.
        QTimer::singleShot(0, m_grid, [grid = m_grid] { grid->bestFitColumns(); });
    }
    // New rows make the sheet and pivot stale; they refill the next time they are shown or
    // refreshed.
    m_sheetFilled = false;
    m_pivotFilled = false;
    // In server mode the rows label is left blank, because no full record count is read.
    m_rowsStatus->setText(m_serverMode ? QString() : QStringLiteral("%1 kayıt").arg(QAdo->recordCount()));
    showStatus(QStringLiteral("Hazır"));
}

// The rows every presentation other than the grid reads: the result query with the grid's filter
// and order, read whole (in server mode too).
void TFReportingToolPreview::ensureResultOpen()
{
    // The rows are read again only when `QAdo` is closed or the grid statement has changed. After
    // `OpenData` outside server mode, the command text already matches, so no query runs.
    if (QAdo->isActive() && QAdo->commandText() == gridStatement())
        return;
    ensureReadOnlyStatement(FFinalSql, *Designer->Cnn());
    QAdo->close();
    QAdo->setCommandText(gridStatement());
    QAdo->open();
    labelResultFields();
}

// The result's fields under their columns' captions and formats, as the exports show them.
void TFReportingToolPreview::labelResultFields()
{
    for (int i = 0; i < QAdo->fieldCount(); ++i) {
        db::FieldDef& def = QAdo->field(i)->def();
        const GridDesignColumn* column = m_design.find(def.name);
        // A field with no design column keeps its own label and format. So does a column whose
        // caption or format is empty.
        if (!column)
            continue;
        if (!column->caption.isEmpty())
            def.displayLabel = Translate(column->caption, false);
        if (!column->displayFormat.isEmpty())
            def.displayFormat = column->displayFormat;
    }
}

// An export of the rows leaves out the columns the grid hides; the fields show again afterwards.
void TFReportingToolPreview::withShownFields(const std::function<void()>& write)
{
    ensureResultOpen();
    QStringList hidden;
    // Names are compared in upper case, so a grid column "Name" matches the field "NAME".
    for (const grid::GridColumnLayout& c : m_grid->readLayout().columns)
        if (!c.visible)
            hidden << c.field.toUpper();
    QVector<db::Field*> hiddenNow;
    for (int i = 0; i < QAdo->fieldCount(); ++i) {
        db::Field* field = QAdo->field(i);
        // Only fields that are visible now and hidden in the grid are switched off and recorded.
        // Fields that were already invisible stay that way after the restore.
        if (field->def().visible && hidden.contains(field->name().toUpper())) {
            field->def().visible = false;
            hiddenNow << field;
        }
    }
    // The scope guard restores the fields even when `write` throws.
    const auto restore = qScopeGuard([&] {
        for (db::Field* field : hiddenNow)
            field->def().visible = true;
    });
    write();
}

void TFReportingToolPreview::gridSortChanged()
{
    // Outside grid mode a header sort only reorders what the grid holds; no query runs.
    if (!m_gridMode)
        return;
    const QString order = gridModeOrder(m_grid->sortItems());
    // An unchanged ORDER BY text skips the reopen.
    if (order == FGridOrder)
        return;
    FGridOrder = order;
    OpenData();
}

void TFReportingToolPreview::gridFilterChanged(const grid::CriteriaGroup& criteria)
{
    if (!m_gridMode)
        return;
    // The criteria are turned into SQL for the connection's dialect, using the design's columns.
    // Every change reopens the rows, with no check for an equal filter.
    FGridFilter = gridModeFilter(criteria, m_design, Designer->Cnn()->dialect());
    OpenData();
}

void TFReportingToolPreview::AGridModeExecute()
{
    m_gridMode = AGridMode->isChecked();
    m_grid->setFilterRowVisible(m_gridMode);
    // Turning grid mode on reopens nothing; the next sort or filter change does. Turning it off
    // reopens only when a filter or non-default order was in effect.
    if (!m_gridMode && (!FGridFilter.isEmpty() || !FGridOrder.isEmpty())) {
        // Without grid mode the rows are shown as the report's statement gives them.
        FGridFilter.clear();
        FGridOrder = GetGridOrderBy(previewSortColumns(m_design));
        OpenData();
    }
}

void TFReportingToolPreview::ARefreshExecute()
{
    // A report being generated blocks refiltering.
    if (busy())
        return;
    // A cancelled filter dialog leaves the SQL and the rows as they were.
    if (!TFReportingToolFilter::ShowFilterForm(*FFilter, false, this))
        return;
    // The date macros are replaced both before and after the filter is applied to the report SQL.
    FFinalSql = ReplaceDateMacro(ApplyFilterToSql(ReplaceDateMacro(Designer->ReportSql()), FFilter));
    OpenData();
    // The active page is rebuilt with the new rows: the report is regenerated with its last type.
    // The sheet and pivot refill, because `OpenData` cleared their flags.
    if (activeTab() == ReportTab && m_reportType >= 0)
        showReportPage(m_reportType);
    if (activeTab() == SheetTab)
        fillSheet();
    if (activeTab() == PivotTab)
        fillPivot();
}

TFReportingToolPreview::Tab TFReportingToolPreview::activeTab() const
{
    return Tab(m_tabs->currentIndex());
}

void TFReportingToolPreview::setActiveTab(Tab tab)
{
    // The tab and the page take the same index; with the tab signals unblocked, `tabChanged` runs
    // as well.
    m_tabs->setCurrentIndex(int(tab));
    m_pages->setCurrentIndex(int(tab));
    updateActions();
}

void TFReportingToolPreview::tabChanged(int index)
{
    m_pages->setCurrentIndex(index);
    updateActions();
    if (index == SheetTab)
        fillSheet();
    else if (index == PivotTab)
        fillPivot();
    else if (index == ReportTab && !m_report)
        Designer->FastReportDesign().size() >= 11 ? AShowFRExecute() : ACreateFRDesingExecute(tnvrRTDynLaser);
}

void TFReportingToolPreview::updateActions()
{
    const Tab tab = activeTab();
    const bool gridTab = tab == GridTab;
    const bool reportTab = tab == ReportTab;
    const bool sheetTab = tab == SheetTab;
    // Each action is shown only on the tabs where it applies. The printing and exporting actions
    // and refiltering stay visible on every tab.
    AShowGridPreview->setVisible(gridTab || sheetTab);
    APageSetup->setVisible(gridTab);
    for (QAction* a : {AFRPrint, AFRExpPDF, AFRExpEXCEL, AFRExpMail, ARefresh})
        a->setVisible(true);
    ACsv->setVisible(gridTab || sheetTab);
    Action1->setVisible(gridTab || reportTab);
    // Grid mode cannot be switched off in server mode, where filtering and sorting always go to
    // the server.
    AGridMode->setVisible(gridTab && !m_serverMode);
    for (QAction* a : {ACreateFRDesing, ACreateFRDesingDM, AShowFR})
        a->setVisible(reportTab);
    AShowFR->setEnabled(!busy() && Designer && Designer->FastReportDesign().size() > 10);
    ACreateFRDesing->setEnabled(!busy());
    ACreateFRDesingDM->setEnabled(!busy());
    const bool pivotTab = tab == PivotTab;
    for (int n = 1; n <= 5; ++n) {
        // On the pivot tab a slot counts as held when its pivot view stream is over 10 bytes; on
        // the other tabs, when the designer's stored preview is. `m_markedView` is shared, so the
        // checked slot is the last one loaded or saved on either page.
        const bool held = pivotTab ? m_pivotViews[size_t(n - 1)].size() > 10 : Designer && Designer->Preview(n).size() > 10;
        AView[size_t(n - 1)]->setVisible((gridTab || pivotTab) && held);
        AView[size_t(n - 1)]->setChecked(n == m_markedView);
    }
    ASave->setVisible(gridTab || pivotTab);
    m_columnsMenu->setVisible(gridTab);
    APivotSave->setVisible(tab == PivotTab);
    m_rowsStatus->setVisible(gridTab);
}

bool TFReportingToolPreview::busy() const
{
    return m_report && m_report->busy();
}

QString TFReportingToolPreview::statusText() const
{
    // On the report tab the report's own status is reported, instead of the window's label.
    return activeTab() == ReportTab && m_report ? m_report->statusText() : m_status->text();
}

void TFReportingToolPreview::showStatus(const QString& text)
{
    m_status->setText(text);
}

void TFReportingToolPreview::AShowFRExecute()
{
    // Any running generation is stopped before the stored design is opened.
    if (m_report)
        m_report->stop();
    // A stored design of 10 bytes or fewer is treated as absent, and a dynamic laser report is
    // generated instead.
    if (Designer->FastReportDesign().size() <= 10)
        return ACreateFRDesingExecute(tnvrRTDynLaser);
    showReportPage(tnvrRTCustom);
}

void TFReportingToolPreview::ACreateFRDesingExecute(int type)
{
    if (busy())
        return;
    showReportPage(type);
}

void TFReportingToolPreview::showReportPage(int type)
{
    // The old report widget is stopped before it is deleted, so no generation runs on a deleted
    // widget.
    if (m_report) {
        m_report->stop();
        delete m_report;
    }
    ensureResultOpen();
    QStringList fields;
    for (int f = 0; f < QAdo->fieldCount(); ++f)
        fields << QAdo->field(f)->name();
    QVector<QVariantList> rows;
    rows.reserve(QAdo->recordCount());
    // The report gets its own copy of every row and field value, so a later reopen of `QAdo` does
    // not change a report that is shown.
    for (int r = 0; r < QAdo->recordCount(); ++r) {
        QVariantList row;
        row.reserve(fields.size());
        for (int f = 0; f < fields.size(); ++f)
            row << QAdo->valueAt(r, f);
        rows << row;
    }
    // A generated report shows the grid as the user arranged it: its groups, columns and widths.
    GridDesign shown = m_design;
    // The saved design is overlaid with the grid's current arrangement.
    readGridDesign(*m_grid, shown);
    m_report = makeReportPagePreview(*Designer, type, shown, fields, std::move(rows), FFilter->filterText(), m_reportPage);
    m_reportPage->layout()->addWidget(m_report);
    m_reportType = type;
    // When generation ends, `busy` becomes false, so the actions that depend on it are updated.
    connect(m_report, &ReportPagePreview::finished, this, [this] { updateActions(); });
    updateActions();
}

void TFReportingToolPreview::fillSheet()
{
    if (m_sheetFilled)
        return;
    ensureResultOpen();
    // The model is parented to the sheet, so the check below can recognise and delete it on the
    // next fill.
    auto* model = new db::DataSetModel(QAdo.get(), m_sheet);
    QAbstractItemModel* old = m_sheet->model();
    m_sheet->setModel(model);
    // The view is switched to the new model before the old one is deleted. A model the sheet does
    // not own is left alone.
    if (old && old->parent() == m_sheet)
        delete old;
    m_sheet->resizeColumnsToContents();
    m_sheetFilled = true;
}

// The pivot over the rows the grid shows, under the report's stored pivot layout (or one made up
// for rows seen for the first time).
void TFReportingToolPreview::fillPivot()
{
    if (m_pivotFilled)
        return;
    ensureResultOpen();
    // The pivot's row source is replaced on each fill and kept as a member, because the pivot view
    // reads it after this method returns.
    m_pivotRows = std::make_unique<DataSetSource>(*QAdo);
    PivotLayout layout;
    if (!layout.load(Designer->PivotDesign()))
        layout = defaultPivotLayout(*m_pivotRows);
    // A caption is filled in only for pivot fields without one that match a design column: the
    // translated caption, or the field name when the caption is blank.
    for (PivotField& f : layout.fields)
        if (const GridDesignColumn* column = m_design.find(f.field); column && f.caption.isEmpty())
            f.caption = Translate(column->caption.isEmpty() ? column->fieldName : column->caption, false);
    m_pivot->setRows(m_pivotRows.get(), layout);
    m_pivotFilled = true;
    // The saved pivot views are read once per window, and only for a report that already exists in
    // its library. The actions are then updated so the filled slots appear.
    if (!m_pivotViewsRead && !Designer->isNew()) {
        m_pivotViews = readPivotViews(*Designer->CnnList(), Designer->DBName(), Designer->ReportId());
        m_pivotViewsRead = true;
        updateActions();
    }
}

// A pivot view goes into its own slot of the report's row in its library (the local one only: the
// central library takes whole reports with their upload password).
void TFReportingToolPreview::savePivotView()
{
    // Reports of the central library are refused here.
    if (Designer->DBName().compare(kCentralLibrary, Qt::CaseInsensitive) == 0)
        throw AppError(QStringLiteral("Merkez kütüphanedeki raporun çapraz görünümü buradan kaydedilmez."));
    QStringList captions;
    QVector<bool> used;
    // Every slot gets a blank caption, and a slot is marked used when it holds more than 10 bytes.
    for (const QByteArray& view : m_pivotViews) {
        captions << QString();
        used << (view.size() > 10);
    }
    TFReportingViews views(captions, used, m_markedView, this);
    // A slot of 0 means none was chosen, which is handled like a cancel.
    if (views.exec() != QDialog::Accepted || views.chosenSlot() == 0)
        return;
    const int n = views.chosenSlot();
    m_pivotViews[size_t(n - 1)] = m_pivot->pivotLayout().save();
    writePivotView(*Designer->CnnList(), Designer->DBName(), Designer->ReportId(), n, m_pivotViews[size_t(n - 1)]);
    m_markedView = n;
    updateActions();
}

void TFReportingToolPreview::APivotSaveExecute()
{
    const QByteArray stream = m_pivot->pivotLayout().save();
    // Both designers take the layout, so it survives in the caller's designer as well as in the
    // private copy.
    for (TNvrReportDesigner* d : {Designer, OrgDesigner})
        d->PivotDesign() = stream;
    // A report of the central library is saved back through `SaveReportToKordaServer`; every other
    // report goes to `SaveReport`.
    if (Designer->DBName().compare(kCentralLibrary, Qt::CaseInsensitive) == 0)
        Designer->SaveReportToKordaServer();
    else
        Designer->SaveReport();
    showStatus(QStringLiteral("Çapraz tasarımı kaydedildi."));
}

std::unique_ptr<print::PageDocument> TFReportingToolPreview::gridPageDocument()
{
    // Printing, PDF and mail use these pages on every tab except a report tab with a report shown.
    // The pivot tab gives its pivot grid, and the other tabs give the grid with the stored page
    // design.
    if (activeTab() == PivotTab)
        return pivotPages(pivotGrid(m_pivot->model()), Designer->ReportCaption());
    PageDesign page;
    page.load(Designer->PreviewDesign());
    return gridPagesOf(*m_grid, page, Designer->ReportCaption());
}

void TFReportingToolPreview::AShowGridPreviewExecute()
{
    PageDesign page;
    page.load(Designer->PreviewDesign());
    // This previews the grid, which is why the action is also visible on the sheet tab.
    showGridPrintPreview(*m_grid, page, Designer->ReportCaption(), this);
}

void TFReportingToolPreview::AFRPrintExecute()
{
    if (activeTab() == ReportTab && m_report) {
        // A dot-matrix report is printed as raw text; every other report prints itself.
        m_reportType == tnvrRTDynDotMatrix ? printDotMatrix() : m_report->print();
        return;
    }
    const std::unique_ptr<print::PageDocument> pages = gridPageDocument();
    print::PrintJob job;
    job.title = Designer->ReportCaption();
    print::printWithDialog(this, *pages, job);
}

// A dot-matrix report goes to the printer as fixed-pitch text in one raw job.
void TFReportingToolPreview::printDotMatrix()
{
    print::PrintJob job;
    job.title = Designer->ReportCaption();
    // The page count is passed to the print dialog. Cancelling it prints nothing.
    if (!print::askPrintJob(this, job, m_report->report()->pageCount()))
        return;
    TextPageOutput text;
    QString error;
    // A failure in either step raises the error text from that step.
    if (!text.write(*m_report->report(), &error) || !printTextPages(job.printer, job.title, text.text(), &error))
        throw AppError(error);
    showStatus(QStringLiteral("Yazıcıya gönderildi: %1").arg(job.printer));
}

void TFReportingToolPreview::writePdf(const QString& path)
{
    QString error;
    bool written = false;
    // On the report tab the report's own pages are written; otherwise the grid or pivot pages from
    // `gridPageDocument` are.
    if (activeTab() == ReportTab && m_report) {
        written = PdfOutput(path, Designer->ReportCaption()).write(*m_report->report(), &error);
    } else {
        const std::unique_ptr<print::PageDocument> pages = gridPageDocument();
        written = PdfOutput(path, Designer->ReportCaption()).write(*pages, &error);
    }
    if (!written)
        throw AppError(QStringLiteral("PDF yazılamadı: %1").arg(error));
}

void TFReportingToolPreview::exportTo(const QString& caption, const QString& filter,
                                      const std::function<void(const QString&)>& write, bool open)
{
    const QString chosen = askSaveFile(caption, filter);
    // A cancelled file dialog writes nothing.
    if (chosen.isEmpty())
        return;
    // The extension the filter asks for is added to the chosen name, so the file written and the
    // file opened have the same path.
    const QString path = previewWithExtension(chosen, filter);
    write(path);
    showStatus(QStringLiteral("Kaydedildi: %1").arg(QDir::toNativeSeparators(path)));
    if (open)
        OpenWithDesktop(path);
}

void TFReportingToolPreview::AFRExpPDFExecute()
{
    exportTo(
        AFRExpPDF->text(), QStringLiteral("PDF Dosyası (*.pdf)"), [this](const QString& path) { writePdf(path); }, false);
}

void TFReportingToolPreview::AFRExpEXCELExecute()
{
    exportTo(
        AFRExpEXCEL->text(), QStringLiteral("Excel Çalışma Kitabı (*.xlsx)"),
        [this](const QString& path) {
            // On the pivot tab the pivot grid is written as a workbook. On every other tab,
            // `QAdo`'s rows are written without the columns the grid hides.
            if (activeTab() == PivotTab)
                return writePivotWorkbook(path, pivotGrid(m_pivot->model()), Designer->ReportCaption());
            withShownFields([&] {
                WorkbookTitles titles;
                titles.title = Designer->ReportCaption();
                titles.sheetName = WorksheetName(Designer->ReportCaption());
                titles.date = Environment::current().now().date().toString(Environment::current().shortDateFormat);
                titles.gridNumberFormats = true;
                // The progress counts up to the number of records in `QAdo`.
                ExportProgress progress(QStringLiteral("Dışa Aktarılıyor..."), QAdo->recordCount());
                WriteWorkbook(path, *QAdo, titles, progress);
            });
        },
        activeTab() != SheetTab);
}

void TFReportingToolPreview::ACsvExecute()
{
    exportTo(
        ACsv->text(), QStringLiteral("CSV Dosyası (*.csv)"),
        [this](const QString& path) { withShownFields([&] { WriteCsvFile(path, *QAdo); }); }, false);
}

void TFReportingToolPreview::Action1Execute()
{
    exportTo(
        Action1->text(), QStringLiteral("Web Sayfası (*.html)"),
        [this](const QString& path) {
            // A band report as its pages are printed; the grid as a table of its rows.
            if (activeTab() == ReportTab && m_report) {
                QString error;
                if (!HtmlPageOutput(path, Designer->ReportCaption()).write(*m_report->report(), &error))
                    throw AppError(error);
                return;
            }
            ensureResultOpen();
            // The HTML table takes its columns from the grid's current layout.
            if (!grid::ExportListToHtml(path, *QAdo, grid::exportColumnsOf(m_grid->readLayout()), Designer->ReportCaption()))
                throw AppError(QStringLiteral("Dosya yazılamadı: %1").arg(path));
        },
        true);
}

// The active presentation's pages as a PDF mailed through the session's mail service (or the
// desktop's mail program when no mail server is set up).
void TFReportingToolPreview::AFRExpMailExecute()
{
    MailOutput mail(Designer->ReportCaption());
    QString error;
    bool sent = false;
    if (activeTab() == ReportTab && m_report) {
        sent = mail.write(*m_report->report(), &error);
    } else {
        const std::unique_ptr<print::PageDocument> pages = gridPageDocument();
        sent = mail.write(*pages, &error);
    }
    // A failure that comes with a message raises it; a failure without one ends quietly.
    if (!sent && !error.isEmpty())
        throw AppError(error);
    if (sent)
        showStatus(QStringLiteral("Mail hazırlandı: %1").arg(QDir::toNativeSeparators(mail.attachment())));
}

void TFReportingToolPreview::ASaveExecute()
{
    // On the pivot tab the pivot layout is saved in a pivot view slot instead.
    if (activeTab() == PivotTab)
        return savePivotView();
    TFReportingViews views(*Designer, m_markedView, this);
    if (views.exec() != QDialog::Accepted || views.chosenSlot() == 0)
        return;
    const int n = views.chosenSlot();
    GridDesign shown = m_design;
    // The grid's current arrangement and the stored page design are saved together as one view
    // stream.
    readGridDesign(*m_grid, shown);
    PageDesign page;
    page.load(Designer->PreviewDesign());
    const QByteArray stream = saveReportView(shown, page);
    const QString caption = QStringLiteral("Görünüm %1").arg(n);
    // Both designers take the view and its caption, so the caller's designer sees the new slot as
    // well.
    for (TNvrReportDesigner* d : {Designer, OrgDesigner}) {
        d->Preview(n) = stream;
        d->setPreviewCaption(n, caption);
    }
    m_markedView = n;
    // A report of the central library goes back there only with its upload password.
    if (Designer->DBName().compare(kCentralLibrary, Qt::CaseInsensitive) == 0)
        Designer->SaveReportToKordaServer();
    else
        Designer->SaveReport();
    updateActions();
}

void TFReportingToolPreview::AViewExecute(int slot)
{
    if (activeTab() == PivotTab) {
        PivotLayout view;
        // A pivot stream that fails to load leaves the layout unchanged, yet the slot is still
        // marked.
        if (view.load(m_pivotViews[size_t(slot - 1)]))
            m_pivot->setPivotLayout(view);
        m_markedView = slot;
        updateActions();
        return;
    }
    loadView(slot);
    m_markedView = slot;
    updateActions();
}

void TFReportingToolPreview::loadView(int slot)
{
    GridDesign view = m_design;
    PageDesign page;
    page.load(Designer->PreviewDesign());
    // A view that fails to load changes nothing.
    if (!loadReportView(Designer->Preview(slot), view, page))
        return;
    applyGridDesign(*m_grid, view);
    // The view's page design replaces the stored one, in the private designer only.
    Designer->PreviewDesign() = page.save();
    const QString order = GetGridOrderBy(previewSortColumns(view));
    // The rows are read again only in grid mode and only when the view's order differs from the
    // current one.
    if (m_gridMode && order != FGridOrder) {
        FGridOrder = order;
        OpenData();
    }
}

void TFReportingToolPreview::ATasarlaExecute()
{
    TFReportingToolMain::DesignReport(Designer, kLocalLibrary);
    // The new window copies the designer (`AReload` is true), so it does not take ownership of the
    // designer this window may still own and delete when it closes.
    ShowReport(Designer, FFilter, Designer->SelectedReportType, true, parentWidget());
    close();
}

void TFReportingToolPreview::closeEvent(QCloseEvent* event)
{
    // A running report generation is stopped before the window closes.
    if (m_report)
        m_report->stop();
    TFormML::closeEvent(event);
}

}  // namespace reporting
