#include "forms/ui/stdform/TFStdDev.h"

#include "session/SessionConfig.h"

#include "forms/FormsConfig.h"
#include "session/SettingRead.h"

#include "data/SqlHelpers.h"
#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "forms/FormRules.h"
#include "forms/grid/GridLayoutStore.h"
#include "forms/grid/ListExport.h"
#include "forms/grid/StdListQuery.h"
#include "forms/stdform/ClipboardImport.h"
#include "forms/stdform/DescendantRules.h"
#include "forms/stdform/EditorValues.h"
#include "forms/stdform/RecordRules.h"
#include "forms/stdform/SelectedRecord.h"
#include "forms/stdform/StdFormRules.h"
#include "forms/ui/grid/DataSetGridSource.h"
#include "forms/ui/grid/GridPainter.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "forms/ui/stdform/DateBar.h"
#include "platform/Environment.h"
#include "platform/InstanceSlots.h"
#include "platform/Messages.h"
#include "platform/ProgramIdentity.h"
#include "platform/SilentAbort.h"
#include "platform/Translate.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"
#include "session/export/DesktopOpen.h"
#include "session/export/ExportProgress.h"
#include "session/export/SpreadsheetExport.h"
#include "session/export/SpreadsheetNames.h"
#include "session/export/WorkbookExport.h"
#include "users/LoginState.h"
#include "users/PasswordGuards.h"

#include <QApplication>
#include <algorithm>
#include <functional>
#include <memory>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QMenu>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using grid::GridWidget;

namespace {

// The first copy keeps the usual colour of the caption bar.
QColor instanceColour(int number)
{
    static const QColor colours[] = {QColor(0x2f, 0x4f, 0x6f), QColor(0x7a, 0x2e, 0x2e), QColor(0x2e, 0x6b, 0x3a),
                                     QColor(0x6b, 0x52, 0x1f), QColor(0x55, 0x2e, 0x7a), QColor(0x1f, 0x6b, 0x6b)};
    return colours[std::max(number, 0) % std::size(colours)];
}

bool staysInMemory()
{
    return configOn(FormsSetting::KeepClosedForms);
}

QString editorText(const db::Field& f)
{
    return f.isNull() ? QString() : f.asString();
}

}  // namespace

TFStdDev::TFStdDev(QWidget* parent) : TFormML(parent), tDBG(new TDDSet(this)), TDBD(new TDDSet(this))
{
    tDBG->setObjectName(QStringLiteral("tDBG"));
    TDBD->setObjectName(QStringLiteral("TDBD"));
    tDBG->setCommandTimeout(300);
    TRecDDSET = tDBG;
    m_query = std::make_unique<grid::StdListQuery>(*tDBG);
    buildWindow();
    buildCommands();
    watchGridKeys();
    // Every open makes the fields anew (a new filter or order reopens the list): their labels,
    // visibility and required marks are set again each time.
    tDBG->afterOpen = [this](db::DataSet&) { fieldsOpened(); };
    connect(tDBG, &db::DataSet::stateChanged, this, [this] { updateActions(); });
    connect(tDBG, &db::DataSet::currentRowChanged, this, [this] { updateActions(); });
    connect(tDBG, &db::DataSet::rowsReplaced, this, [this] { updateActions(); });
}

// A cell editor still open commits while the window goes: the datasets must not call back into
// a form that is half gone.
TFStdDev::~TFStdDev()
{
    for (QObject* dataSet : {static_cast<QObject*>(tDBG), static_cast<QObject*>(TDBD), static_cast<QObject*>(FtRec)})
        if (dataSet)
            dataSet->disconnect(this);
}

// --- window

void TFStdDev::buildWindow()
{
    setObjectName(QStringLiteral("FStdDev"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    mnuFormCaption = new QLabel(this);
    mnuFormCaption->setObjectName(QStringLiteral("mnuFormCaption"));
    mnuFormCaption->setContentsMargins(8, 4, 8, 4);
    mnuFormCaption->setStyleSheet(QStringLiteral("QLabel { background: #2f4f6f; color: white; font-weight: bold; }"));
    layout->addWidget(mnuFormCaption);

    BMBarSmlStd = new QToolBar(this);
    BMBarSmlStd->setObjectName(QStringLiteral("BMBarSmlStd"));
    BMBarSmlStd->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(BMBarSmlStd);

    m_dateBar = new DateBar(*m_query, this);
    SDTP1 = m_dateBar->firstDate();
    SDTP2 = m_dateBar->secondDate();
    mnuDatePeriods = m_dateBar->periods();
    connect(m_dateBar, &DateBar::filterRequested, this, [this] { keepingLayout([this] { Filitrele(); }); });
    layout->addWidget(m_dateBar);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabG"));
    m_tabs->setVisible(false);
    layout->addWidget(m_tabs);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && !m_fillingTabs)
            keepingLayout([&] { m_query->tabChanged(m_tabs->tabText(index)); });
    });

    PC = new QStackedWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    layout->addWidget(PC, 1);

    m_listSource = new grid::DataSetGridSource(tDBG, this);
    m_listGrid = new GridWidget(m_listSource, PC);
    m_listGrid->setObjectName(QStringLiteral("DBG"));
    m_listGrid->setFilterRowVisible(true);
    PC->addWidget(m_listGrid);
    connect(m_listGrid, &GridWidget::criteriaChanged, this,
            [this](const grid::CriteriaGroup& c) {
                showBusyState(QStringLiteral("Filtreleniyor"));
                keepingLayout([&] { m_query->gridFilterChanged(c); });
                updateActions();
            });
    connect(m_listGrid, &GridWidget::sortChanged, this,
            [this](const QVector<grid::GridSortItem>& s) { keepingLayout([&] { m_query->sortingChanged(s); }); });

    // A list edited in place takes the double click into the cell; any other opens the row.
    connect(m_listGrid->view(), &QAbstractItemView::doubleClicked, this, [this] {
        if (!m_listEditing.edit)
            guarded([this] { AYenile(); });
    });

    // The record page: the row's editors, and under them the record grid when a descendant sets one.
    auto* recordTab = new QWidget(PC);
    recordTab->setObjectName(QStringLiteral("TSR"));
    m_recordLayout = new QVBoxLayout(recordTab);
    m_recordLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(recordTab);
    scroll->setWidgetResizable(true);
    m_recordPage = new QWidget(scroll);
    LC = new QFormLayout(m_recordPage);
    LC->setObjectName(QStringLiteral("LC"));
    LC->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    scroll->setWidget(m_recordPage);
    m_recordLayout->addWidget(scroll, 1);
    PC->addWidget(recordTab);

    // The detail page: its own bar over the child rows.
    auto* detailPage = new QWidget(PC);
    detailPage->setObjectName(QStringLiteral("TSD"));
    auto* detailLayout = new QVBoxLayout(detailPage);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    auto* detailBar = new QToolBar(detailPage);
    detailBar->setObjectName(QStringLiteral("BMBarDetay"));
    detailBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    detailLayout->addWidget(detailBar);
    m_detailSource = new grid::DataSetGridSource(TDBD, this);
    m_detailGrid = new GridWidget(m_detailSource, detailPage);
    m_detailGrid->setObjectName(QStringLiteral("DBD"));
    detailLayout->addWidget(m_detailGrid, 1);
    PC->addWidget(detailPage);
    buildDetailBar(detailBar);

    BMBarDBNav = new QToolBar(this);
    BMBarDBNav->setObjectName(QStringLiteral("BMBarDBNav"));
    layout->addWidget(BMBarDBNav);
    SBar = new QStatusBar(this);
    SBar->setObjectName(QStringLiteral("SBar"));
    SBar->setSizeGripEnabled(false);
    m_focusName = new QLabel(SBar);
    m_focusName->setObjectName(QStringLiteral("lblFocused"));
    SBar->addPermanentWidget(m_focusName);
    layout->addWidget(SBar);
    resize(900, 560);
}

void TFStdDev::fillTabs()
{
    const QStringList texts = m_query->tabStripTexts();
    m_fillingTabs = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (const QString& text : texts)
        m_tabs->addTab(text);
    m_fillingTabs = false;
    m_tabs->setVisible(!texts.isEmpty());
    // "TABGENISLIK" gives every tab the same width; 0 lets the tabs share the strip.
    m_tabs->setExpanding(m_query->TabGenisligi <= 0);
    m_tabs->setStyleSheet(m_query->TabGenisligi > 0
                              ? QStringLiteral("QTabBar::tab { width: %1px; }").arg(m_query->TabGenisligi)
                              : QString());
}

void TFStdDev::postAndInsert()
{
    saveAndStay();
    tDBG->insert();
    loadEditors();
    RecordShow();
}

// The box lists the section's constants: their names, keyed by the first column as the chosen key is.
void TFStdDev::fillFromConstants(QComboBox* combo, TDDSet& constants)
{
    combo->clear();
    const db::Field* name = constants.findField(QStringLiteral("NAME"));
    if (!constants.isActive() || !name)
        return;
    for (constants.first(); !constants.eof(); constants.next())
        combo->addItem(editorText(*name), editorText(*constants.field(0)));
    constants.first();
}

void TFStdDev::constantsLookup(QComboBox* combo)
{
    const QString dataSet = combo->property("dataSet").isValid() ? combo->property("dataSet").toString() : tDBG->objectName();
    formHandOver().CurrentConstantsSection = constantsSectionOf(dataSet, combo->property("dataField").toString());
    const QString filter = constantsFilter(formHandOver().CurrentConstantsSection);
    if (!stdFormServices().selectConstant) {
        showNotAvailable(QStringLiteral("Sabitler"));
        return;
    }
    const int result = stdFormServices().selectConstant(filter);
    TDDSet* constants = FSDM ? FSDM->TSABITLER : nullptr;
    if (result == 99 && constants)
        constants->eFilter = filter;
    if (constants)
        constants->CloseOpen();
    if (result != 99)
        return;
    if (constants)
        fillFromConstants(combo, *constants);
    int index = combo->findData(formHandOver().SelectedRecordKey);
    if (index < 0) {
        combo->addItem(formHandOver().SelectedRecordKey, formHandOver().SelectedRecordKey);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

QAction* TFStdDev::addAction(const QString& name, const QString& caption, const std::function<void()>& run,
                             const QKeySequence& shortcut)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, [run] { guarded(run); });
    QWidget::addAction(a);
    m_actions.insert(name, a);
    return a;
}

void TFStdDev::buildCommands()
{
    const auto bar = [this](QAction* a) { BMBarSmlStd->addAction(a); };
    bar(addAction(
        "AEkle", "&Ekle ", [this] { AEkle(); }, QKeySequence(Qt::Key_Insert)));
    bar(addAction(
        "AYenile", "&Yenile", [this] { AYenile(); }, QKeySequence(Qt::Key_F2)));
    bar(addAction(
        "ASil", "&Sil", [this] { ASil(); }));
    bar(addAction("ASec", "Se&ç", [this] { ASec(); }));
    bar(addAction("ACogalt", "K&opyala", [this] { ACogalt(); }));
    bar(addAction("ADetay", "&Detaylar", [this] { ADetay(); }));
    bar(addAction(
        "AFilitre", "&Filitrele", [this] { AFilitre(); }, QKeySequence(Qt::Key_F5)));
    bar(addAction("AYazdir", "Ya&zdır", [this] { callService(stdFormServices().selectDesignedReport, "Rapor Seçimi", this); }));
    bar(addAction("AListele", "&Gönder",
                  [this] { showPrintPreview(*views().value(currentPage(), m_listGrid), windowTitle(), this); }));
    BMBarSmlStd->addSeparator();
    bar(addAction(
        "AKaydet", "&Kaydet", [this] { AKaydet(); }, QKeySequence(Qt::CTRL | Qt::Key_S)));
    bar(addAction("btnVazgec", "&Vazgeç", [this] { BtnVazgecClick(); }));
    bar(addAction("Kapat", "Kapa&t", [this] { Kapat(); }));
    buildMoreMenu();

    BMBarDBNav->addAction(addAction("AIlkKayit", "Ilk Kayit", [this] { moveTo(&TDDSet::first); }));
    BMBarDBNav->addAction(addAction("AOnceki", "Önceki", [this] { moveTo(&TDDSet::prior); }));
    BMBarDBNav->addAction(addAction("ASonraki", "Sonraki", [this] { moveTo(&TDDSet::next); }));
    BMBarDBNav->addAction(addAction("ASonKayit", "Son Kayit", [this] { moveTo(&TDDSet::last); }));
    mnuRecInfo = new QLabel(QStringLiteral("0/0"), BMBarDBNav);
    mnuRecInfo->setObjectName(QStringLiteral("mnuRecInfo"));
    mnuRecInfo->setContentsMargins(12, 0, 12, 0);
    BMBarDBNav->addWidget(mnuRecInfo);
    applyShortcutSettings();
}

// Items of the operations menu that touch a service are for users of the configured level and up.
void TFStdDev::limitServiceItems()
{
    const int needed = configInt(FormsSetting::ServiceItemsLevel);
    for (QAction* item : bbislem->actions())
        if (item->text().contains(QLatin1String("Servis"), Qt::CaseInsensitive) && loginState().UserLevel < needed)
            item->setEnabled(false);
}

void TFStdDev::applyShortcutSettings()
{
    for (const char* name : {"AEkle", "AYenile", "AYazdir", "ASil", "ASec", "ACogalt", "ADetay", "AKaydet", "btnVazgec"}) {
        QAction* a = m_actions.value(QString::fromLatin1(name));
        const QString key = config(FormsSetting::ButtonShortcut, shortcutCaption(a->text()));
        if (!key.isEmpty())
            a->setShortcut(QKeySequence(key));
        a->setToolTip(hintWithShortcut(QString(a->text()).remove(QLatin1Char('&')).trimmed(),
                                       a->shortcut().toString(QKeySequence::NativeText)));
    }
}

// --- settings and rights

db::Connection* TFStdDev::settingsConnection() const
{
    return FSDM ? FSDM->DB : nullptr;
}

void TFStdDev::ReadFormValues()
{
    db::Connection* connection = settingsConnection();
    if (!connection)
        return;
    FormIdentity me;
    me.formName = objectName();
    me.caption = windowTitle();
    me.maximised = isMaximized();
    me.width = width();
    me.height = height();
    me.stdKayitCaption = StdKayitFormCaption;
    me.stdDetayCaption = StdDetayFormCaption;
    me.tableName = tDBG->eTableName;
    me.filter = tDBG->eFilter;
    me.columns = tDBG->eColumns;
    me.order = tDBG->eOrder;
    me.dateBarCaption = m_query->TarihFilitrelemeAlani;
    me.listLimit = config(SessionSetting::ListRecordCount);
    applyFormValues(::ReadFormValues(*connection, me));
}

void TFStdDev::applyFormValues(const FormValues& v)
{
    m_values = v;
    KayitSayfasiAktif = KayitSayfasiAktif || v.KayitSayfasiAktif;
    if (DETAYTABLO.isEmpty()) {
        DETAYTABLO = v.DETAYTABLO;
        DETAYKEY = v.DETAYKEY;
        MASTERKEY = v.MASTERKEY;
    }
    if (v.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (v.width > 0)
        resize(v.width, v.height);
    CTSG = v.CTSG.isEmpty() ? windowTitle() : v.CTSG;
    CTSR = v.CTSR.isEmpty() ? CTSG : v.CTSR;
    CTSD = v.CTSD.isEmpty() ? CTSG : v.CTSD;
    m_query->FormMaxKayitSayisi = v.FormMaxKayitSayisi;
    if (!v.TarihFilitrelemeAlani.isEmpty()) {
        m_query->TarihFilitrelemeAlani = v.TarihFilitrelemeAlani;
        m_query->TarihFiltresiAktif = true;
        m_query->SetTarihAralik(v.TarihAraligi);
    }
    m_query->FilitrelemeAlani = v.FilitrelemeAlani;
    m_query->TabGenisligi = v.TabGenisligi;
    m_query->TabSql = v.TabSql;
    m_query->Tabs = v.Tabs;
    m_query->dateBar.shown = m_query->TarihFiltresiAktif;
    m_dateBar->settingsRead();
    if (ZorunluAlan.isEmpty())
        ZorunluAlan = v.ZorunluAlan;
    for (const auto& [name, caption] : parseEtiketler(v.ETIKETLER))
        if (auto* w = findChild<QWidget*>(name))
            w->setProperty("text", caption);
}

void TFStdDev::Yetkilendirme()
{
    const FormServices& services = formServices();
    const bool checking = services.rightsCheckingOn && services.rightsCheckingOn();
    m_rights = ::Yetkilendirme(FSDM ? FSDM->UserG : QString(), windowTitle(), bbislem->actions().size(), checking);
    for (int i = 0; i < bbislem->actions().size(); ++i)
        bbislem->actions()[i]->setEnabled(m_rights.menuItems.value(i, true));
    m_actions["AYazdir"]->setVisible(m_rights.YetkiYazdir);
    m_actions["AListele"]->setVisible(m_rights.YetkiListele);
    applyGridEditing();
    updateActions();
}

bool TFStdDev::hasRecordPage() const
{
    return KayitSayfasiAktif || !m_editors.isEmpty();
}

void TFStdDev::applyGridEditing()
{
    GridEditingContext list;
    list.allowedByForm = m_values.listEditing;
    list.autoEditChosen = m_actions["AOtoEdit"]->isChecked();
    list.hasRecordPage = hasRecordPage();
    list.rights = m_rights;
    list.allowedUpdateKinds = tDBG->eAllowedUpdateKinds;
    m_listEditing = gridEditing(list);
    GridEditingContext detail = list;
    detail.allowedByForm = m_values.detailEditing;
    detail.autoEditChosen = false;
    detail.hasRecordPage = true;
    detail.allowedUpdateKinds = TDBD->eAllowedUpdateKinds;
    m_detailEditing = gridEditing(detail);
    const auto apply = [](GridWidget* grid, grid::DataSetGridSource* source, const GridEditing& e) {
        grid->model()->setReadOnly(!e.edit && !e.insert);
        source->setEditsExistingRows(e.edit);
        grid->setAutoEdit(e.edit || e.insert);
    };
    apply(m_listGrid, m_listSource, m_listEditing);
    apply(m_detailGrid, m_detailSource, m_detailEditing);
}

void TFStdDev::updateActions()
{
    ActionContext c;
    c.rights = m_rights;
    c.allowedUpdateKinds = tDBG->eAllowedUpdateKinds;
    c.hasRow = tDBG->isActive() && !tDBG->isEmpty();
    c.browsing = tDBG->state() == db::DataSetState::Browse;
    c.editing = tDBG->state() == db::DataSetState::Edit || tDBG->state() == db::DataSetState::Insert;
    c.batchLocking = tDBG->cachesUpdates();
    c.page = StdPage(currentPage());
    c.recordGridShown = recordGridShown();
    const ActionEnabled e = enabledActions(c);
    m_actions["AEkle"]->setEnabled(e.AEkle);
    m_actions["AYenile"]->setEnabled(e.AYenile);
    m_actions["ASil"]->setEnabled(e.ASil && c.page != StdPage::Detail);
    m_actions["ASec"]->setEnabled(e.ASec);
    m_actions["ACogalt"]->setEnabled(e.ACogalt);
    m_actions["AKaydet"]->setEnabled(e.AKaydet);
    m_actions["btnVazgec"]->setEnabled(c.page != StdPage::List);
    m_actions["ADetay"]->setEnabled(e.ADetay && !DETAYTABLO.isEmpty());
    m_actions["AIlkKayit"]->setEnabled(c.hasRow && tDBG->recNo() > 1);
    m_actions["AOnceki"]->setEnabled(c.hasRow && tDBG->recNo() > 1);
    m_actions["ASonraki"]->setEnabled(c.hasRow && tDBG->recNo() < tDBG->recordCount());
    m_actions["ASonKayit"]->setEnabled(c.hasRow && tDBG->recNo() < tDBG->recordCount());
    // The list's own switches only where the list is.
    for (const char* name : {"AGruplama", "AAltBilgi", "AGrupAltBilgi", "AGFilitre", "AHizliMod", "AOtoEdit"})
        m_actions[QString::fromLatin1(name)]->setVisible(c.page == StdPage::List);
    m_actions["ARecSatirSil"]->setVisible(c.recordGridShown);
    SBar->showMessage(Translate(stateText(tDBG->state()), false));
    mnuRecInfo->setText(m_query->RecordNoShow());
}

// --- show, pages and the list

void TFStdDev::changeEvent(QEvent* event)
{
    TFormML::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && formServices().clearFormTabSelection)
        formServices().clearFormTabSelection();
}

void TFStdDev::showEvent(QShowEvent* event)
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        guarded([this] {
            applyInstanceColour();
            prepareDataSets();
            leaveRowBeforeClose();
            joinCachedEditingGroup(tDBG);
            joinCachedEditingGroup(FtRec);
            ReadFormValues();
            fillTabs();
            openList();
            buildRecordEditors();
            watchEditorKeys();
            AlanlariOku();
            Yetkilendirme();
            const QRect area = screen() ? screen()->availableGeometry() : QRect();
            if (area.isValid() && !isMaximized())
                resize(std::min(width(), area.width()), std::min(height(), area.height()));
        });
    } else if (!tDBG->isActive()) {
        // The columns are made anew: the user's stored layout goes back on them, never the
        // defaults that the next close would store over it.
        guarded([this] {
            openList();
            AlanlariOku();
        });
    }
    Secildi = false;
    // The base show takes the window's caption from the caption bar: it holds one even when the
    // settings row could not be read.
    showCaption();
    TFormML::showEvent(event);
    setActivePage(AP < 0 ? -AP : AP);
    if (currentPage() == 0)
        m_listGrid->setFocus();
}

// With several copies of the suite's programs open side by side, each copy's bars take a colour of
// their own, so that the user sees which window belongs to which.
void TFStdDev::applyInstanceColour()
{
    if (!configOn(FormsSetting::ProgramColours))
        return;
    const QColor colour = instanceColour(runningInstanceNumber(QCoreApplication::applicationName()));
    mnuFormCaption->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; font-weight: bold; }").arg(colour.name()));
    BMBarSmlStd->setStyleSheet(QStringLiteral("QToolBar { background: %1; }").arg(colour.lighter(170).name()));
}

void TFStdDev::openList()
{
    m_dateBar->setVisible(m_query->TarihFiltresiAktif);
    // A list the form-opening services opened already (one record in edit, a new record) stays
    // as it is: reopening it would drop that row.
    if (tDBG->isActive() || (tDBG->eTableName.isEmpty() && tDBG->commandText().isEmpty()))
        return;
    // The caller's filter joins the list's own condition; the services have joined it already.
    if (!OrgEFilter.isEmpty() && !tDBG->eFilter.contains(OrgEFilter))
        tDBG->eFilter = tDBG->eFilter.isEmpty()
            ? OrgEFilter
            : QStringLiteral("(") + tDBG->eFilter + QStringLiteral(") AND (") + OrgEFilter + QLatin1Char(')');
    Filitrele();
    if (!tDBG->isActive())
        tDBG->open();
}

void TFStdDev::fieldsOpened()
{
    markRequiredFields(*tDBG, mandatoryFields(ZorunluAlan));
    setupFields();
    emit m_listSource->reset();  // the grid takes the labels set after the rows arrived
}

// A reopened list comes back with its columns made anew: the user's widths and order are put back.
void TFStdDev::keepingLayout(const std::function<void()>& reopen)
{
    const grid::GridLayout layout = m_listGrid->readLayout();
    guarded(reopen);
    if (!layout.columns.isEmpty())
        m_listGrid->applyLayout(layout);
}

void TFStdDev::Filitrele()
{
    showBusyState(tDBG->isActive() ? QStringLiteral("Filtreleniyor") : QStringLiteral("Açılıyor"));
    m_query->Filitrele();
    updateActions();
}

// The list reads on the user's thread: the status bar says so before the reading starts.
void TFStdDev::showBusyState(const QString& text)
{
    SBar->showMessage(Translate(text, false));
    if (SBar->isVisible())
        SBar->repaint();
}

void TFStdDev::openDetail()
{
    if (DETAYTABLO.isEmpty())
        return;
    TDBD->close();
    TDBD->setConnection(tDBG->connection());
    TDBD->eTableName = DETAYTABLO;
    if (TDBD->masterSource() != tDBG)
        TDBD->setMasterSource(tDBG);  // the detail follows the list's row from here on
    TDBD->eMasterDetayFilter = DETAYKEY + QStringLiteral("=:") + MASTERKEY;
    TDBD->open();
}

int TFStdDev::currentPage() const
{
    return PC->currentIndex();
}

void TFStdDev::setActivePage(int page)
{
    if (page == 2 && DETAYTABLO.isEmpty())
        page = 0;
    // Before the first show the opener chooses the first page; the save and cancel rules remember it.
    if (!m_shownOnce)
        AP = page;
    PC->setCurrentIndex(page);
    PCChange();
}

void TFStdDev::PCChange()
{
    const int page = currentPage();
    m_dateBar->setVisible(m_query->TarihFiltresiAktif && page != 1);
    if (page == 2)
        guarded([this] { openDetail(); });
    else if (TDBD->isActive() && TDBD->state() == db::DataSetState::Browse)
        TDBD->close();
    if (page == 1)
        loadEditors();
    guarded([this] { followListRow(); });
    showCaption();
    updateActions();
}

void TFStdDev::showCaption()
{
    const int page = currentPage();
    QString caption = page == 0 ? CTSG : CTSR;
    if (page != 0 && tDBG->isActive()) {
        // CTSD may name a field whose value is the better caption (a stock name on its card).
        const db::Field* f = tDBG->findField(CTSD);
        caption = f && !f->isNull() && !f->asString().isEmpty() ? f->asString() : CTSR;
    }
    mnuFormCaption->setText(caption.isEmpty() ? windowTitle() : caption);
}

void TFStdDev::RecordShow()
{
    if (KayitSayfasiAktif || !m_editors.isEmpty())
        setActivePage(1);
}

void TFStdDev::RecordNoShow()
{
    mnuRecInfo->setText(m_query->RecordNoShow());
}

void TFStdDev::moveTo(void (TDDSet::*move)())
{
    leaveRow();
    (tDBG->*move)();
    if (currentPage() == 1) {
        loadEditors();
        followListRow();
    }
    if (currentPage() == 2)
        openDetail();
    showCaption();
    updateActions();
}

// --- the record page

void TFStdDev::buildRecordEditors()
{
    if (!m_editors.isEmpty() || LC->rowCount() > 0 || !tDBG->isActive())
        return;
    for (int i = 0; i < tDBG->fieldCount(); ++i) {
        const db::Field* f = tDBG->field(i);
        if (!f->isDataField() || !f->def().visible)
            continue;
        QWidget* editor = nullptr;
        if (f->kind() == db::FieldKind::Boolean) {
            auto* box = new QCheckBox(m_recordPage);
            connect(box, &QCheckBox::clicked, this, [this] { guarded([this] { editorTyped(); }); });
            connect(box, &QCheckBox::toggled, this, [this, name = f->name()] { editorChanged(name); });
            editor = box;
        } else {
            auto* line = new QLineEdit(m_recordPage);
            line->setReadOnly(f->isReadOnly());
            if (f->size() > 0 && db::isTextKind(f->kind()))
                line->setMaxLength(f->size());
            connect(line, &QLineEdit::textEdited, this, [this] { guarded([this] { editorTyped(); }); });
            connect(line, &QLineEdit::textChanged, this, [this, name = f->name()] { editorChanged(name); });
            editor = line;
        }
        editor->setObjectName(f->name());
        auto* label = new QLabel(f->displayLabel(), m_recordPage);
        label->setObjectName(QStringLiteral("lbl") + f->name());
        LC->addRow(label, editor);
        m_editors.insert(f->name(), editor);
    }
}

// Editors take typing only where the row may be edited: typing into a row the user may not change
// would be lost at the next step without a word.
void TFStdDev::loadEditors()
{
    if (!tDBG->isActive())
        return;
    const bool editable = rowBeingEdited() || mayEditRow();
    m_loadingEditors = true;
    const auto loaded = qScopeGuard([this] {
        m_loadingEditors = false;
        m_changedEditors.clear();
    });
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const db::Field* f = tDBG->findField(it.key());
        if (!f)
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(it.value())) {
            box->setChecked(!f->isNull() && f->asBoolean());
            box->setEnabled(editable && !f->isReadOnly());
        } else if (auto* line = qobject_cast<QLineEdit*>(it.value())) {
            line->setText(editorText(*f));
            line->setReadOnly(!editable || f->isReadOnly());
        }
    }
}

bool TFStdDev::rowBeingEdited() const
{
    return tDBG->state() == db::DataSetState::Edit || tDBG->state() == db::DataSetState::Insert;
}

bool TFStdDev::mayEditRow() const
{
    return tDBG->isActive() && !tDBG->isEmpty() && m_rights.YetkiYenile && (tDBG->eAllowedUpdateKinds & ukModify);
}

// An editor changed since the row was loaded into the editors holds the user's value; the others
// may hold a value the row has since replaced (a default, a computed field) and are left alone.
void TFStdDev::editorChanged(const QString& field)
{
    if (!m_loadingEditors)
        m_changedEditors.insert(field);
}

// Typing into a row shown only for reading starts its edit, as typing into a grid cell does, so the
// save, the cancel question and every step that leaves the row know of it.
void TFStdDev::editorTyped()
{
    if (currentPage() != 1 || !tDBG->isActive() || rowBeingEdited())
        return;
    if (!mayEditRow()) {
        loadEditors();
        return;
    }
    tDBG->edit();
    updateActions();
}

// Only editors the user changed are written, so untouched values keep their type and precision.
// Only the record page's editors hold the row: a row edited in the list grid keeps its values.
// Every typed text is read as its field's kind first; one that is no value of it refuses the whole
// store, naming the field, so that nothing is saved as a value the user did not type.
void TFStdDev::storeEditors()
{
    if (currentPage() != 1 || !rowBeingEdited())
        return;
    QVector<QPair<db::Field*, QVariant>> changes;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        if (!m_changedEditors.contains(it.key()))
            continue;
        db::Field* f = tDBG->findField(it.key());
        if (!f || f->isReadOnly())
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(it.value())) {
            if (f->isNull() || box->isChecked() != f->asBoolean())
                changes.append({f, box->isChecked()});
        } else if (auto* line = qobject_cast<QLineEdit*>(it.value()); line && line->text() != editorText(*f)) {
            const std::optional<QVariant> value = editorValue(f->kind(), line->text());
            if (!value) {
                line->setFocus();
                ShowErrorStop(invalidEditorValueText(f->displayLabel(), line->text()));
            }
            changes.append({f, *value});
        }
    }
    for (const auto& [field, value] : changes)
        field->setValue(value);
}

bool TFStdDev::editorsChanged() const
{
    if (currentPage() != 1)
        return false;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const db::Field* f = m_changedEditors.contains(it.key()) ? tDBG->findField(it.key()) : nullptr;
        if (!f)
            continue;
        if (const auto* line = qobject_cast<QLineEdit*>(it.value()); line && line->text() != editorText(*f))
            return true;
        if (const auto* box = qobject_cast<QCheckBox*>(it.value()); box && box->isChecked() != (!f->isNull() && f->asBoolean()))
            return true;
    }
    return false;
}

bool TFStdDev::recordUnsaved() const
{
    if (recordGridUnsaved())
        return true;
    return rowBeingEdited() && (editorsChanged() || tDBG->isModified());
}

// Whatever closes the list (a new filter or order, the date or tab bar, a reopen by the services)
// leaves the row first; a descendant's own close handler still runs after.
void TFStdDev::leaveRowBeforeClose()
{
    tDBG->beforeClose = [this, own = tDBG->beforeClose](db::DataSet& dataSet) {
        leaveRow();
        if (own)
            own(dataSet);
    };
}

// Every road that leaves the row (a move, a reopen of the list for a filter, a sort, the date or
// tab bar, a refresh) passes here first: what was typed is saved as "Kaydet" saves it, and its
// checks stop the leaving; an edit that changed nothing is dropped, so no empty change is written.
void TFStdDev::leaveRow()
{
    if (m_leavingRow || !tDBG->isActive() || (!rowBeingEdited() && !recordGridUnsaved()))
        return;
    m_leavingRow = true;
    const auto done = qScopeGuard([this] { m_leavingRow = false; });
    if (recordUnsaved())
        saveAndStay();
    else
        tDBG->cancel();
}

// A save that keeps the record page (the next row follows); the one-shot flag never outlives it,
// also when a check stops it.
void TFStdDev::saveAndStay()
{
    KaydettenSonraKapatma = true;
    const auto clear = qScopeGuard([this] { KaydettenSonraKapatma = false; });
    AKaydet();
}

bool TFStdDev::settleForOpener()
{
    if (!tDBG->isActive() || (!rowBeingEdited() && !recordGridUnsaved()))
        return true;
    if (!recordUnsaved()) {
        guarded([this] { tDBG->cancel(); });
        return true;
    }
    if (!ConfirmMsg(QStringLiteral("Yaptığınız değişiklik kaydedilecektir emin misiniz?")))
        return false;
    bool saved = false;
    guarded([&] {
        saveAndStay();
        saved = true;
    });
    return saved;
}

void TFStdDev::takeOpenersFilter(const QString& filter)
{
    OrgEFilter = filter;
    FCSRFilitre = filter;
}

// --- commands

void TFStdDev::AEkle()
{
    if (recordGridShown()) {
        appendToRecordGrid();
        return;
    }
    if (currentPage() == 1 && recordUnsaved()) {
        if (!ConfirmMsg(QStringLiteral("Girdiğiniz bilgiler kaydedilerek yeni bir kayıt açılacaktır. Emin misiniz?")))
            abortSilently();
        saveAndStay();
    }
    if (!tDBG->isActive())
        openList();
    if (!(tDBG->eAllowedUpdateKinds & ukInsert))
        ShowErrorStop(QStringLiteral("Sadece Okuma Modu Aktif"));
    tDBG->insert();
    loadEditors();
    RecordShow();
}

void TFStdDev::AYenile()
{
    if (!m_rights.YetkiYenile)
        ShowErrorStop(QStringLiteral("Yetkiniz Yok"));
    if (tDBG->isEmpty() && tDBG->state() != db::DataSetState::Insert)
        ShowErrorStop(QStringLiteral("Kayıt Yok!"));
    if (!(tDBG->eAllowedUpdateKinds & ukModify)) {
        ShowMsg(QStringLiteral("Sadece Okuma Modu"));
        return;
    }
    if (tDBG->state() == db::DataSetState::Browse)
        tDBG->edit();
    RecordShow();
}

void TFStdDev::AGor()
{
    if (tDBG->isEmpty())
        ShowErrorStop(QStringLiteral("Kayıt Yok!"));
    RecordShow();
}

void TFStdDev::AKaydet()
{
    storeEditors();
    ZorunluAlanKontrol(*tDBG, mandatoryFields(ZorunluAlan));
    if (tDBG->state() == db::DataSetState::Edit || tDBG->state() == db::DataSetState::Insert) {
        try {
            tDBG->post();
        } catch (const SilentAbort&) {
            throw;
        } catch (const std::exception& e) {
            handlePostError(*tDBG, e);
        }
    }
    writeCachedChanges(*tDBG);
    saveRecordGrid();
    UpdateBatch_DigerDetayTablolar();
    finishAfterSave();
}

void TFStdDev::finishAfterSave()
{
    if (KaydettenSonraKapatma) {
        KaydettenSonraKapatma = false;
        updateActions();
        return;
    }
    if (AP == 1 || AP == -1 || Browser) {
        formHandOver().SelectedRecordKey = tDBG->isEmpty() ? QString() : editorText(*tDBG->field(0));
        if (!Browser)
            Modal ? done(QDialog::Accepted) : closeOrHide();
    } else {
        setActivePage(0);
    }
}

void TFStdDev::BtnVazgecClick()
{
    if (recordUnsaved() && !ConfirmMsg(QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?")))
        abortSilently();
    dropChanges(*tDBG);
    cancelRecordGrid();
    CancelBatch_DigerDetayTablolar();
    if (AP == 1)
        Modal ? done(QDialog::Rejected) : closeOrHide();
    else
        setActivePage(0);
}

void TFStdDev::ASil()
{
    if (recordGridShown()) {
        deleteRecordGridRows();
        updateActions();
        return;
    }
    if (!(tDBG->eAllowedUpdateKinds & ukDelete) || currentPage() == 2 || tDBG->isEmpty())
        return;
    QVector<int> rows = m_listGrid->selectedRows();
    if (rows.isEmpty() || currentPage() == 1)
        rows = {tDBG->currentRow()};
    if (!AskYesNoCancel(QString::number(rows.size()) + QLatin1Char(' ')
                        + Translate(QStringLiteral("Adet Seçili Kayıt Silinecektir. Emin misiniz ? "))))
        return;
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (const int row : rows) {
        try {
            tDBG->setRecNo(row + 1);
            tDBG->deleteRecord();
        } catch (const SilentAbort&) {
            throw;
        } catch (const std::exception& e) {
            ShowErrorStop(deleteErrorMessage(e));
        }
    }
    writeCachedChanges(*tDBG);
    if (currentPage() == 1)
        setActivePage(0);
    RecordNoShow();
    updateActions();
}

void TFStdDev::ASec()
{
    if (!SecModu) {
        RecordShow();
        return;
    }
    formHandOver().SelectedRecordKey = tDBG->isEmpty() ? QString() : editorText(*tDBG->field(0));
    SecModu = false;
    Secildi = true;
    done(99);
}

void TFStdDev::ACogalt()
{
    if (recordGridShown() && FtRec->isActive() && !FtRec->isEmpty()) {
        duplicateRecordGridRow();
        return;
    }
    if (tDBG->isEmpty())
        ShowErrorStop(QStringLiteral("Kayıt Yok!"));
    duplicateCurrentRow(*tDBG, FIgnoreList, programIdentity().ProgramCode);
    RecordShow();
}

void TFStdDev::AFilitre()
{
    if (currentPage() == 2) {
        openDetail();
        return;
    }
    leaveRow();
    keepingLayout([this] {
        tDBG->close();
        openList();
    });
}

void TFStdDev::ADetay()
{
    setActivePage(2);
}

void TFStdDev::Kapat()
{
    if (currentPage() == 1 && FtRec && FtRec->state() == db::DataSetState::Insert) {
        FtRec->cancel();
    } else if (currentPage() == 1) {
        BtnVazgecClick();
    } else if (currentPage() == 2) {
        ADgeri();
    } else if (Modal) {
        done(QDialog::Rejected);
    } else {
        closeOrHide();
    }
}

void TFStdDev::closeOrHide()
{
    if (staysInMemory()) {
        FormClose();  // what closing does, without letting the form go
        hide();
    } else {
        close();
    }
}

// Lines held back in the record grid are the row's as much as its own fields: they are saved or
// dropped with it, never closed away unasked.
void TFStdDev::FormClose()
{
    if (rowBeingEdited() && !recordUnsaved())
        guarded([this] { tDBG->cancel(); });
    if (rowBeingEdited() || recordGridUnsaved()) {
        if (ConfirmMsg(QStringLiteral("Yaptığınız değişiklik kaydedilecektir emin misiniz?"))) {
            try {
                storeEditors();
                tDBG->post();
                writeCachedChanges(*tDBG);
                saveRecordGrid();
            } catch (const std::exception& e) {
                ShowMsg(Translate(QString::fromUtf8(e.what())) + QStringLiteral(" : Form Kapanacaktır ! Kayıt Yapılamadı."));
                guarded([this] { dropChanges(*tDBG); });
            }
        } else {
            guarded([this] { dropChanges(*tDBG); });
        }
    }
    guarded([this] { saveViewLayouts(false); });
    if (FtRec)
        guarded([this] { cancelRecordGrid(); });
    // The details go before their list: a list closing under open details makes them read again.
    try {
        if (TDBD->state() == db::DataSetState::Edit || TDBD->state() == db::DataSetState::Insert)
            TDBD->cancel();
        TDBD->close();
    } catch (const std::exception& e) {
        ShowMsg(Translate(QString::fromUtf8(e.what())) + Translate(QStringLiteral(" : Table Kapatılamıyor")));
    }
    tDBG->close();
    SBar->clearMessage();
    SecModu = false;
    TFormML::FormClose();
}

void TFStdDev::closeEvent(QCloseEvent* event)
{
    if (currentPage() == 1 && recordUnsaved()) {
        bool leave = false;
        guarded([&] { leave = ConfirmMsg(QStringLiteral("Kaydetmeden kapatıyorsunuz. Emin misiniz?")); });
        if (!leave) {
            event->ignore();
            return;
        }
    }
    TFormML::closeEvent(event);
}

void TFStdDev::resizeEvent(QResizeEvent* event)
{
    TFormML::resizeEvent(event);
    // Measured against the program's main window: the active window may be another list that was
    // made small, and each list opened over it would come out smaller still.
    const auto& mainWindowGeometry = formServices().mainWindowGeometry;
    const QRect main = mainWindowGeometry ? mainWindowGeometry() : QRect();
    if (main.isValid() && !isMaximized() && configOn(FormsSetting::EnlargeSmallForms)) {
        const QRect grown = grownGeometry(geometry(), main.size()).translated(main.topLeft());
        if (grown.size() != size())
            setGeometry(grown);
    }
}

// --- layouts

QString TFStdDev::TnmFile2() const
{
    return grid::TnmFile2For(objectName(), FSDM ? FSDM->User : QString());
}

QVector<GridWidget*> TFStdDev::views() const
{
    return {m_listGrid, m_recordGrid ? m_recordGrid : m_listGrid, m_detailGrid};
}

void TFStdDev::AlanlariOku()
{
    const grid::GridLayoutStore store(TnmFile2());
    if (const auto stored = store.load(QStringLiteral("DBG")))
        m_listGrid->applyLayout(*stored);
    else
        fitColumnsToFirstRows();
    if (m_recordGrid)
        m_recordLayoutStored = store.load(QStringLiteral("RDBD"));
}

// No names cut on the first open: the columns are fitted once the view is laid out, and again when
// the first rows arrive, which may be later (a list reopened on its filter keeps the widths of the
// empty list it replaced).
void TFStdDev::fitColumnsToFirstRows()
{
    QTimer::singleShot(0, m_listGrid, [grid = m_listGrid] { grid->bestFitColumns(); });
    // Rows come as a reset of the model or handed over as they are read: whichever comes first.
    auto reset = std::make_shared<QMetaObject::Connection>();
    auto inserted = std::make_shared<QMetaObject::Connection>();
    const auto fitOnce = [grid = m_listGrid, reset, inserted] {
        if (grid->model()->rowCount() == 0)
            return;
        QObject::disconnect(*reset);
        QObject::disconnect(*inserted);
        QTimer::singleShot(0, grid, [grid] { grid->bestFitColumns(); });
    };
    *reset = connect(m_listGrid->model(), &QAbstractItemModel::modelReset, m_listGrid, fitOnce);
    *inserted = connect(m_listGrid->model(), &QAbstractItemModel::rowsInserted, m_listGrid, fitOnce);
}

void TFStdDev::ListeAlanlariniKaydet()
{
    if (configOn(FormsSetting::DesignSaveNeedsPassword) && !AskSystemPassword())
        return;
    saveViewLayouts(true);
}

// The list's layout is kept at every close; the user's "save" also keeps the other views and the
// list's column captions.
void TFStdDev::saveViewLayouts(bool allViews)
{
    const grid::GridLayoutStore store(TnmFile2());
    store.save(QStringLiteral("DBG"), m_listGrid->readLayout());
    if (const auto recordLayout = recordGridLayout())
        store.save(QStringLiteral("RDBD"), *recordLayout);
    if (!allViews)
        return;
    if (m_detailGrid->model()->columnCount() > 0)
        store.save(QStringLiteral("DBD"), m_detailGrid->readLayout());
    store.saveCaptions(m_listGrid->readLayout());
}

void TFStdDev::AKolonTasSifirla()
{
    grid::GridLayoutStore(TnmFile2()).remove();
    tDBG->close();
    openList();
    // Every column back at the design's place, width and visibility.
    grid::GridLayout design;
    const int width = m_listGrid->view()->header()->defaultSectionSize();
    for (int i = 0; i < tDBG->fieldCount(); ++i)
        if (tDBG->field(i)->def().visible)
            design.columns.append({tDBG->field(i)->name(), tDBG->field(i)->displayLabel(), width, true});
    m_listGrid->applyLayout(design);
}

// --- exports and the clipboard

QString TFStdDev::exportFile(const QString& extension)
{
    return QFileDialog::getSaveFileName(this, windowTitle(), ExportFolder() + objectName() + extension,
                                        QStringLiteral("*") + extension);
}

void TFStdDev::exportList(const QString& extension)
{
    const QVector<grid::ExportColumn> columns = grid::exportColumnsOf(m_listGrid->readLayout());
    if (extension.isEmpty()) {
        exportWorkbook();
        return;
    }
    const QString path = exportFile(extension);
    if (path.isEmpty())
        return;
    const bool written = extension == QLatin1String(".txt") ? grid::ExportListToText(path, *tDBG, columns)
        : extension == QLatin1String(".html")               ? grid::ExportListToHtml(path, *tDBG, columns, windowTitle())
                                                            : grid::ExportListToXml(path, *tDBG, columns, windowTitle());
    if (!written)
        ShowErrorStop(Translate(QStringLiteral("Dosya yazılamadı: ")) + path);
    OpenWithDesktop(path);
}

// The list under a dated name of its caption, so that repeated exports do not overwrite each other.
// The workbook writer writes today's format, so the name always gets ".xlsx" whatever "XLSX
// Formatinda Olsun" says: an ".xls" name on it makes spreadsheet programs warn.
void TFStdDev::exportWorkbook()
{
    const QString path = spreadsheetFileName(ExportFolder(), windowTitle(), Environment::current().today(),
                                             QRandomGenerator::global()->bounded(100), true);
    const WorkbookTitles titles = SpreadsheetTitles(windowTitle(), WorksheetName(windowTitle()));
    {
        ExportProgress progress(QStringLiteral("Excel'e Aktarılıyor."), tDBG->recordCount());
        WriteWorkbook(path, *tDBG, titles, progress);
    }
    QTimer::singleShot(1000, this, [path] { OpenWithDesktop(path); });
}

void TFStdDev::ACopyClip()
{
    QVector<int> rows = m_listGrid->selectedRows();
    if (rows.isEmpty() && !tDBG->isEmpty())
        rows = {tDBG->currentRow()};
    const auto columns = grid::exportColumnsOf(m_listGrid->readLayout());
    QApplication::clipboard()->setText(grid::ListClipboardText(*tDBG, columns, rows, currentPage() != 0));
}

void TFStdDev::AExceldenOku()
{
    importRows(QApplication::clipboard()->text());
}

void TFStdDev::importRows(const QString& text)
{
    QVector<ImportColumn> columns;
    for (const grid::ExportColumn& c : grid::exportColumnsOf(m_listGrid->readLayout()))
        columns.append({c.field, c.caption});
    ::AExceldenOku(*tDBG, text, columns);
    updateActions();
}

// --- windows of other parts

void TFStdDev::openRecordHistory()
{
    if (tDBG->isEmpty())
        ShowErrorStop(QStringLiteral("Kayıt Yok!"));
    callService(stdFormServices().openLogViewer, "Kayıt Geçmişi",
                recordHistoryFilter(editorText(*tDBG->field(0)), tDBG->TableNameFind()));
}

void TFStdDev::openRightsEditor()
{
    if (!AskSystemPassword())
        return;
    formServices().currentFormCaption = windowTitle();
    callService(formServices().openRightsEditor, "Form Yetki Tanımları", rightsEditorFilter(windowTitle()));
}

void TFStdDev::openFormDesign()
{
    if (!AskSystemPassword())
        return;
    callService(stdFormServices().openFormListEditor, "Form Tasarımı",
                QStringLiteral("FORMADI=") + QuotedSQL(objectName().toUpper()));
}

void TFStdDev::removeFormDesign()
{
    AFormSil(objectName(), TnmFile2());
}

// Only the user's command writes the size: an administrator's sizes set in the forms' settings
// survive every close.
void TFStdDev::saveFormSize()
{
    if (!ConfirmMsg(QStringLiteral("Form Boyutları Değiştirilecektir; Emin misiniz ?")))
        return;
    if (db::Connection* connection = settingsConnection())
        guarded([&] {
            connection->execute(QStringLiteral("UPDATE FORMLAR SET WSTATE=%1, WIDTH = %2,HEIGHT = %3 WHERE FORMADI=")
                                    .arg(isMaximized() ? 2 : 0)
                                    .arg(normalGeometry().width() > 0 ? normalGeometry().width() : width())
                                    .arg(normalGeometry().height() > 0 ? normalGeometry().height() : height())
                                + QuotedSQL(objectName().toUpper()));
        });
}

void TFStdDev::openWorkingParameters()
{
    if (!AskSystemPassword())
        return;
    callService(stdFormServices().openConfigEditor, "Form Çalışma Parametreleri",
                QStringLiteral("PROGNAME=") + QuotedSQL(programIdentity().ProgramCode) + QStringLiteral(" AND SECTIONSTR LIKE ")
                    + QuotedSQL(windowTitle() + QLatin1Char('%')));
    // What the administrator changed there counts from the next read on.
    ConfigCacheClear();
}

void TFStdDev::showSql()
{
    const QString recordLine = !FtRec ? QString()
        : (FtRec->isActive() ? QStringLiteral("Record : (Acık) ") : QStringLiteral("Record : (Kapalı) ")) + FtRec->commandText()
            + QLatin1Char('\n');
    ShowMsg(tDBG->commandText() + QLatin1Char('\n')
            + (TDBD->isActive() ? QStringLiteral("Detay : (Acık) ") : QStringLiteral("Detay : (Kapalı) ")) + TDBD->commandText()
            + QLatin1Char('\n') + recordLine + QStringLiteral("DB: ") + DatabaseNameOf(tDBG->connection()) + QLatin1Char('\n')
            + QStringLiteral("FormName ") + objectName());
}
