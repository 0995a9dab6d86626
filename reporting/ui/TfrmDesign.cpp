/*
 * Edits a grid report definition: an SQL editor, title, key field and read-only id sit above a
 * list page that hosts the result grid beside a property panel for the focused column. The editing
 * state lives in m_logic, and each widget forwards its change there. After that, applyToGrid
 * pushes the design onto the grid, rebuildPropertyPanel redraws the focused column's rows and
 * updateActions re-enables the actions. ExecuteQuery rebuilds the grid from a freshly opened
 * dataset, and it and most actions first call takeGridArrangement so that columns the user moved
 * in the grid are copied back into the design. FLoading and m_showing mute the change handlers
 * while the code itself fills widgets.
 */
#include "reporting/ui/TfrmDesign.h"

#include "data/dataset/DataSet.h"
#include "data/db/Connection.h"
#include "forms/ui/grid/DataSetGridSource.h"
#include "forms/ui/grid/FooterBar.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "platform/AppError.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "reporting/design/GridBandReport.h"
#include "reporting/library/ReportSync.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "reporting/sql/ReportSql.h"
#include "reporting/ui/GridDesignOnGrid.h"
#include "reporting/ui/PageSetupDialog.h"
#include "reporting/ui/ReportRunPreview.h"
#include "reporting/ui/RunReport.h"
#include "reporting/ui/TFReportingTableWizard.h"
#include "reporting/ui/TfrmFilter.h"

#include <QAction>
#include <QActionGroup>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace reporting {

namespace {

// Formats offered in the editable format boxes for currency columns and for the summaries of
// non-date columns; any other text can still be typed.
const QStringList kNumberFormats = {"#,##0.00", "#,##0.00(A);#,##0.00(B);''", "#,##0.00 ;-#,##0.00 ;''",
                                    "#,##0.00 TL;-#,##0.00 TL; ", "###0"};
// Offered instead when the column's editor type is the date editor.
const QStringList kDateFormats = {"dd.MM.yyyy",        "dd.MM.yy",           "dd.MMM.yyyy",
                                  "dd.MMMM.yyyy, ddd", "dd.MMMM.yyyy, dddd", "yyyy-MM-dd"};

// Pairs of (stored properties value, shown label). Row 0 is the empty value for a column without
// an editor type. rebuildPropertyPanel matches c->properties against the first element, and the
// Tip box stores the first element of the chosen row.
const QVector<QPair<QString, QString>>& editorTypes()
{
    static const QVector<QPair<QString, QString>> types = {
        {QString(), QString()},
        {kCurrencyEditor, QStringLiteral("Sayı")},
        {kDateEditor, QStringLiteral("Tarih")},
        {kLookupEditor, QStringLiteral("Açılan Liste")},
        {kCheckBoxEditor, QStringLiteral("İşaret Kutusu")},
        {kTextEditor, QStringLiteral("Metin")},
    };
    return types;
}

// Handlers on these boxes connect to activated, which Qt emits only on a user choice, so the
// initial setCurrentIndex writes nothing back.
QComboBox* choiceBox(const QStringList& labels, int current, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItems(labels);
    box->setCurrentIndex(current);
    return box;
}

}  // namespace

TfrmDesign::TfrmDesign(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDesign"));
    SqlEditor = new QPlainTextEdit(this);
    SqlEditor->setObjectName(QStringLiteral("SqlEditor"));
    SqlEditor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SqlEditor->setMaximumHeight(140);
    txtTitle = new QLineEdit(this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    cbKeyField = new QComboBox(this);
    cbKeyField->setObjectName(QStringLiteral("cbKeyField"));
    cbKeyField->setMinimumContentsLength(14);
    txtReportId = new QLineEdit(this);
    txtReportId->setObjectName(QStringLiteral("txtReportId"));
    txtReportId->setReadOnly(true);
    // Sized to the width of the id's text form plus a margin, so the read-only id fits.
    txtReportId->setMinimumWidth(
        txtReportId->fontMetrics().horizontalAdvance(QStringLiteral("{00000000-0000-0000-0000-000000000000}")) + 12);
    auto* idButton = new QToolButton(this);
    idButton->setObjectName(QStringLiteral("btnReportId"));
    idButton->setText(QStringLiteral("..."));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Rapor Başlığı"), this), 0, 0);
    fields->addWidget(txtTitle, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Anahtar Alan"), this), 0, 2);
    fields->addWidget(cbKeyField, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Rapor Id"), this), 0, 4);
    fields->addWidget(txtReportId, 0, 5);
    fields->addWidget(idButton, 0, 6);
    fields->setColumnStretch(1, 1);

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto* split = new QSplitter(Qt::Horizontal);
    m_gridHost = new QWidget(split);
    auto* hostLayout = new QVBoxLayout(m_gridHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    propertyPanel = new QTableWidget(0, 2, split);
    propertyPanel->setObjectName(QStringLiteral("propertyPanel"));
    propertyPanel->horizontalHeader()->hide();
    propertyPanel->verticalHeader()->hide();
    propertyPanel->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    propertyPanel->horizontalHeader()->setStretchLastSection(true);
    propertyPanel->setSelectionMode(QAbstractItemView::NoSelection);
    split->addWidget(m_gridHost);
    split->addWidget(propertyPanel);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    // The panel is wide enough for its longest row name and a format beside it.
    propertyPanel->setMinimumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("FiltredeOtomatikGörünür  #,##0.00 TL;-#,##0.00 TL")));
    pages->addTab(split, QStringLiteral("Liste"));
    // The cross-table page holds only a notice.
    auto* pivot = new QLabel(QStringLiteral("Çapraz tablo bu sürümde yok."), this);
    pivot->setAlignment(Qt::AlignCenter);
    pages->addTab(pivot, QStringLiteral("Çapraz"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(SqlEditor);
    column->addLayout(fields);
    column->addWidget(pages, 1);

    buildActions();
    // Load's setPlainText also fires this signal, and FLoading keeps that text from being stored
    // as an SQL edit; the actions are refreshed either way.
    connect(SqlEditor, &QPlainTextEdit::textChanged, this, [this] {
        if (!FLoading)
            m_logic.setSql(SqlEditor->toPlainText());
        updateActions();
    });
    // textEdited fires only on typing, so Load's setText does not mark the caption changed.
    connect(txtTitle, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_logic.setCaption(text);
        updateActions();
    });
    // textActivated fires only on a user choice, so refilling the box in ExecuteQuery does not
    // rewrite the key field.
    connect(cbKeyField, &QComboBox::textActivated, this, [this](const QString& text) {
        m_logic.setKeyField(text);
        updateActions();
    });
    // Puts a ShowReport('<id>') call text for the loaded report on the clipboard; does nothing
    // without a designer.
    connect(idButton, &QToolButton::clicked, this, [this] {
        if (!designer())
            return;
        QApplication::clipboard()->setText(QStringLiteral("ShowReport('") + guidText(designer()->ReportId())
                                           + QStringLiteral("')"));
        ShowMsg(QStringLiteral("Rapor Id bilgisi panoya kopyalandı."));
    });
    updateActions();
}

TfrmDesign::~TfrmDesign()
{
    FreeAll();
}

// The action runs slot through guarded. It is registered under its object name so updateActions
// can look it up, and it is returned so the caller can add a shortcut.
QAction* TfrmDesign::addAction(const char* name, const QString& caption, void (TfrmDesign::*slot)())
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [this, slot] { guarded([this, slot] { (this->*slot)(); }); });
    m_actions.insert(QLatin1String(name), a);
    return a;
}

void TfrmDesign::buildActions()
{
    addAction("AExecuteQuery", QStringLiteral("Çalıştır"), &TfrmDesign::ExecuteQuery)->setShortcut(QKeySequence(Qt::Key_F9));
    addAction("AHideAllColumns", QStringLiteral("Tüm Sütunları Gizle"), &TfrmDesign::AHideAllColumnsExecute);
    addAction("AShowAllColumns", QStringLiteral("Tüm Sütunları Göster"), &TfrmDesign::AShowAllColumnsExecute);
    addAction("AFocusPreColumn", QStringLiteral("Önceki Sütun"), &TfrmDesign::AFocusPreColumnExecute);
    addAction("AFocusNextColumn", QStringLiteral("Sonraki Sütun"), &TfrmDesign::AFocusNextColumnExecute);
    addAction("AMoveColumnLeft", QStringLiteral("Sola Taşı"), &TfrmDesign::AMoveColumnLeftExecute);
    addAction("AMoveColumnRight", QStringLiteral("Sağa Taşı"), &TfrmDesign::AMoveColumnRightExecute);
    addAction("ASaveReport", QStringLiteral("Kaydet"), &TfrmDesign::ASaveReportExecute)->setShortcut(QKeySequence::Save);
    addAction("AResetColumns", QStringLiteral("Sütunları Sıfırla"), &TfrmDesign::AResetColumnsExecute);
    addAction("ASqlWizard", QStringLiteral("Sql Sihirbazı"), &TfrmDesign::ASqlWizardExecute);
    addAction("ABestFitAllColumns", QStringLiteral("En Uygun Genişlik"), &TfrmDesign::ABestFitAllColumnsExecute);
    addAction("AShowAsFR", QStringLiteral("Bant Rapor Olarak Göster"), &TfrmDesign::AShowAsFRExecute);
    addAction("ACreateFRDesing", QStringLiteral("Varsayılan Bant Rapor Tasarımını Lazer Formatta Oluştur"),
              &TfrmDesign::ACreateFRDesingExecute);
    addAction("ACreateFRDesingDM", QStringLiteral("Varsayılan Bant Rapor Tasarımını Nokta Vuruşlu Formatta Oluştur"),
              &TfrmDesign::ACreateFRDesingDMExecute);
    addAction("ADesignFR", QStringLiteral("Bant Rapor Tasarımını Aç..."), &TfrmDesign::ADesignFRExecute);
    addAction("AClearFRDesign", QStringLiteral("Bant Rapor Tasarımını Temizle"), &TfrmDesign::AClearFRDesignExecute);
    addAction("APageSetup", QStringLiteral("Sayfa Ayarları"), &TfrmDesign::APageSetupExecute);
    addAction("AShowGridPreview", QStringLiteral("Önizle"), &TfrmDesign::AShowGridPreviewExecute);
    addAction("ASaveToServer", QStringLiteral("Sunucuya Gönder"), &TfrmDesign::ASaveToServerExecute);
    addAction("AOpenRpr", QStringLiteral("Rpr Dosyası Aç..."), &TfrmDesign::AOpenRprExecute);
    addAction("AShowReport", QStringLiteral("Raporu Göster"), &TfrmDesign::AShowReportExecute);
    addAction("AUpdateFromServer", QStringLiteral("Sunucudan Güncelle"), &TfrmDesign::AUpdateFromServerExecute);
    addAction("ACloneReport", QStringLiteral("Çoğalt"), &TfrmDesign::ACloneReportExecute);
    // Also added to the widget itself so their shortcuts (F9, Save) work in this frame.
    for (QAction* a : std::as_const(m_actions))
        QWidget::addAction(a);
}

void TfrmDesign::updateActions()
{
    // Every action needs a designer: without one, all of them are disabled and the per-action
    // rules below are skipped.
    const bool has = designer() != nullptr;
    for (QAction* a : std::as_const(m_actions))
        a->setEnabled(has);
    if (!has)
        return;
    m_actions.value(QStringLiteral("ASaveReport"))->setEnabled(m_logic.changed());
    // A band design of at least 10 bytes counts as present, and then it can be opened or cleared
    // but not generated again; below that, only generation is offered.
    const bool designed = designer()->FastReportDesign().size() >= 10;
    m_actions.value(QStringLiteral("ACreateFRDesing"))->setEnabled(!designed);
    m_actions.value(QStringLiteral("ACreateFRDesingDM"))->setEnabled(!designed);
    m_actions.value(QStringLiteral("ADesignFR"))->setEnabled(designed);
    m_actions.value(QStringLiteral("AClearFRDesign"))->setEnabled(designed);
    emit changedStateChanged();
}

// FLoading stays set for the whole call, including the ExecuteQuery at the end, so the SQL,
// caption and header signals fired meanwhile are not taken as edits. The scope guard clears it,
// rebuilds the panel and announces the focus even if a step throws.
void TfrmDesign::Load(TNvrReportDesigner* designer)
{
    FLoading = true;
    const auto done = qScopeGuard([this] {
        FLoading = false;
        rebuildPropertyPanel();
        updateActions();
        emit OnFocusedColumnChanged(m_logic.focusedColumn());
    });
    const QString error = m_logic.Load(designer);
    // designer may be null; the three fields are then emptied.
    SqlEditor->setPlainText(designer ? designer->ReportSql() : QString());
    txtTitle->setText(designer ? designer->ReportCaption() : QString());
    txtReportId->setText(designer ? guidText(designer->ReportId()) : QString());
    // A load error is only warned about, and the query still runs on whatever m_logic loaded.
    if (!error.isEmpty())
        ShowWarning(error);
    guarded([this] { ExecuteQuery(); });
}

void TfrmDesign::FreeAll()
{
    // The grid goes before the source it was built on, and the source before the dataset it reads,
    // so none of them outlives what it points into.
    freeGrid();
    m_source.reset();
    m_data.reset();
    m_logic.FreeAll();
}

void TfrmDesign::freeGrid()
{
    // Forgotten before it goes: the grid's own destruction sends events (focus) to this frame's
    // filter, which must not reach a half-destroyed grid.
    grid::GridWidget* old = m_grid;
    m_grid = nullptr;
    delete old;
}

void TfrmDesign::takeGridArrangement()
{
    // Copies the grid's current arrangement back into m_logic's design; without a grid, the design
    // is left as it is.
    if (m_grid)
        readGridDesign(*m_grid, m_logic.design());
}

void TfrmDesign::ExecuteQuery()
{
    if (!designer())
        return;
    // The old grid's arrangement is taken before it is freed, so column moves made in it survive
    // into the rebuilt grid.
    takeGridArrangement();
    freeGrid();
    m_source.reset();
    m_data.reset();
    m_logic.setSql(SqlEditor->toPlainText());
    // m_logic.ExecuteQuery returns the result's field names. They refill the key field box, which
    // then shows the stored key field as its current text.
    const QStringList fields = m_logic.ExecuteQuery();
    cbKeyField->clear();
    cbKeyField->addItems(fields);
    cbKeyField->setCurrentText(m_logic.keyField());
    // With no fields, the frame stays without a grid and only the property panel is refreshed.
    if (fields.isEmpty()) {
        rebuildPropertyPanel();
        return;
    }
    // The grid reads the designer's stored SQL with its date macros replaced, checked by
    // ensureReadOnlyStatement against the connection before the dataset opens.
    const QString sql = ReplaceDateMacro(designer()->ReportSql());
    ensureReadOnlyStatement(sql, *designer()->Cnn());
    m_data = std::make_unique<db::DataSet>();
    m_data->setConnection(designer()->Cnn());
    m_data->setCommandText(sql);
    m_data->open();
    showGrid();
    rebuildPropertyPanel();
    updateActions();
    // The columns are the new statement's: the focus may be on another one now.
    if (!FLoading)
        emit OnFocusedColumnChanged(m_logic.focusedColumn());
}

// Applying the design with m_showing set keeps the header signals it causes from counting as user
// changes.
void TfrmDesign::showGrid()
{
    m_source = std::make_unique<grid::DataSetGridSource>(m_data.get());
    m_grid = new grid::GridWidget(m_source.get(), m_gridHost);
    m_grid->setObjectName(QStringLiteral("DBG"));
    m_grid->model()->setReadOnly(true);
    m_grid->setFooterVisible(true);
    m_gridHost->layout()->addWidget(m_grid);
    m_showing = true;
    applyGridDesign(*m_grid, m_logic.design());
    m_showing = false;
    grid::GridView* view = m_grid->view();
    view->installEventFilter(this);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &TfrmDesign::gridMenu);
    // Moving the current cell into another column focuses that column's field, and holding Ctrl
    // adds it to the selection. Header cells without a field name and the already focused column
    // are ignored.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        const QString field =
            m_grid->view()->model()->headerData(current.column(), Qt::Horizontal, grid::FieldNameRole).toString();
        if (field.isEmpty() || field == m_logic.focusedColumn())
            return;
        clickColumn(field, QApplication::keyboardModifiers() & Qt::ControlModifier);
    });
    // A press reaches clickColumn even on the focused column, which currentChanged skips, so a
    // Ctrl-press there still updates the selection.
    connect(view, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        const QString field = m_grid->view()->model()->headerData(index.column(), Qt::Horizontal, grid::FieldNameRole).toString();
        if (!field.isEmpty())
            clickColumn(field, QApplication::keyboardModifiers() & Qt::ControlModifier);
    });
    QHeaderView* header = view->header();
    // A header move or resize marks the definition changed only when the user made it, not when it
    // comes from applying the design or from a load.
    const auto arranged = [this] {
        if (!m_showing && !FLoading) {
            m_logic.markChanged();
            updateActions();
        }
    };
    connect(header, &QHeaderView::sectionMoved, this, arranged);
    connect(header, &QHeaderView::sectionResized, this, arranged);
    connect(m_grid->footer(), &grid::FooterBar::summariesChanged, this,
            [this] { guarded([this] { footerSummariesChanged(); }); });
    // The footer and each of its existing cells get this event filter so their context menu can be
    // replaced; eventFilter also covers cells added later.
    m_grid->footer()->installEventFilter(this);
    for (int logical = 0; logical < m_grid->footer()->cellCount(); ++logical)
        if (QWidget* cell = m_grid->footer()->cell(logical))
            cell->installEventFilter(this);
}

// m_showing stays set while the design is applied, so the header and footer signals it triggers
// are not taken as edits.
void TfrmDesign::applyToGrid()
{
    if (!m_grid)
        return;
    m_showing = true;
    applyGridDesign(*m_grid, m_logic.design());
    m_showing = false;
}

// Turns a summary changed in the grid's own footer into a design edit. The footer's kinds are
// keyed by upper-case field name and compared with each column's stored footer kind. The first
// column that differs is focused and given the new kind, the same way footerMenu does it, with
// Ctrl extending it to the selection. The grid is then re-applied so that it shows what the design
// holds.
void TfrmDesign::footerSummariesChanged()
{
    if (m_showing || FLoading)
        return;
    const auto kinds = m_grid->footer()->summaries();
    const bool ctrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
    for (const GridDesignColumn& c : m_logic.design().columns) {
        // A column missing from the footer counts as None, and storedSummaryKind converts the
        // grid's kind to the stored numbering before comparing.
        const int kind = storedSummaryKind(int(kinds.value(c.fieldName.toUpper(), grid::SummaryKind::None)));
        if (kind == c.summaries[SummaryFooter].kind)
            continue;
        m_logic.setFocusedColumn(c.fieldName);
        m_logic.openFooterMenu(ctrl);
        m_logic.setSummary(SummaryFooter, kind);
        // Only one differing column is handled per signal.
        break;
    }
    applyToGrid();
    rebuildPropertyPanel();
    updateActions();
}

void TfrmDesign::clickColumn(const QString& field, bool ctrl)
{
    // The panel is rebuilt and the focus announced only when the focus really moves to another
    // column outside a load; a Ctrl-click on the focused column only updates the selection.
    const bool changed = field != m_logic.focusedColumn();
    m_logic.clickColumn(field, ctrl);
    if (changed && !FLoading) {
        rebuildPropertyPanel();
        emit OnFocusedColumnChanged(field);
    }
}

QString TfrmDesign::focusedCaption() const
{
    return m_logic.property(ColumnProperty::Caption).toString();
}

void TfrmDesign::setFocusedCaption(const QString& caption)
{
    if (m_logic.focusedColumn().isEmpty() || focusedCaption() == caption)
        return;
    // The box edits the focused column alone, whatever else is selected.
    const QStringList selection = m_logic.selection();
    // The selection is narrowed to the focused column, the caption is set, and the other
    // previously selected columns are Ctrl-clicked back in. With A focused and A, B selected, only
    // A is renamed and B is added back.
    m_logic.clickColumn(m_logic.focusedColumn(), false);
    m_logic.setProperty(ColumnProperty::Caption, caption);
    for (const QString& f : selection)
        if (f != m_logic.focusedColumn())
            m_logic.clickColumn(f, true);
    m_logic.setFocusedColumn(m_logic.focusedColumn());
    applyToGrid();
    rebuildPropertyPanel();
    updateActions();
}

void TfrmDesign::addPropertyRow(const QString& label, QWidget* editor)
{
    // Each row is a label that cannot be edited or selected, with the editor widget placed beside
    // it in the panel.
    const int row = propertyPanel->rowCount();
    propertyPanel->insertRow(row);
    auto* item = new QTableWidgetItem(label);
    item->setFlags(Qt::ItemIsEnabled);
    propertyPanel->setItem(row, 0, item);
    propertyPanel->setCellWidget(row, 1, editor);
}

void TfrmDesign::propertyEdited(ColumnProperty p, const QVariant& value, bool rebuild)
{
    // Stores the edit for the focused column in m_logic and re-applies the grid.
    m_logic.setProperty(p, value);
    applyToGrid();
    updateActions();
    // The rebuild is queued because the editor emitting this signal lives in the panel that
    // rebuildPropertyPanel clears. Only the type box asks for it, since the type decides which
    // rows follow.
    if (rebuild)
        QMetaObject::invokeMethod(
            this, [this] { rebuildPropertyPanel(); }, Qt::QueuedConnection);
}

void TfrmDesign::rebuildPropertyPanel()
{
    propertyPanel->setRowCount(0);
    const GridDesignColumn* c = m_logic.design().find(m_logic.focusedColumn());
    // The panel stays empty when no column is focused and during a load.
    if (!c || FLoading)
        return;
    auto* name = new QLineEdit(c->fieldName, propertyPanel);
    name->setReadOnly(true);
    addPropertyRow(QStringLiteral("Alan Adı"), name);
    const auto textRow = [this](const QString& label, const QString& value, ColumnProperty p) {
        auto* edit = new QLineEdit(value, propertyPanel);
        connect(edit, &QLineEdit::textEdited, this, [this, p](const QString& text) { propertyEdited(p, text); });
        addPropertyRow(label, edit);
    };
    const auto yesNoRow = [this](const QString& label, bool value, ColumnProperty p) {
        auto* box = choiceBox({QStringLiteral("Evet"), QStringLiteral("Hayır")}, value ? 0 : 1, propertyPanel);
        connect(box, &QComboBox::activated, this, [this, p](int index) { propertyEdited(p, index == 0); });
        addPropertyRow(label, box);
    };
    textRow(QStringLiteral("Başlık"), c->caption, ColumnProperty::Caption);
    textRow(QStringLiteral("VarsayılanDeğer1"), c->defaultValue1, ColumnProperty::DefaultValue1);
    textRow(QStringLiteral("VarsayılanDeğer2"), c->defaultValue2, ColumnProperty::DefaultValue2);
    yesNoRow(QStringLiteral("Görünürlük"), c->visible, ColumnProperty::Visible);
    // The auto-filter row shows Evet only when the column's tag is 1.
    yesNoRow(QStringLiteral("FiltredeOtomatikGörünür"), c->tag == 1, ColumnProperty::AutoFilter);
    QStringList labels;
    int current = 0;
    // The type box starts on the row whose stored value equals c->properties; an unknown value
    // falls back to row 0, the empty type.
    for (int i = 0; i < editorTypes().size(); ++i) {
        labels << editorTypes()[i].second;
        if (editorTypes()[i].first == c->properties)
            current = i;
    }
    auto* type = choiceBox(labels, current, propertyPanel);
    connect(type, &QComboBox::activated, this,
            [this](int index) { propertyEdited(ColumnProperty::EditorType, editorTypes().value(index).first, true); });
    addPropertyRow(QStringLiteral("Tip"), type);
    addSummaryRows(*c);
    // A column without an editor type stops after the summary rows, so it gets no alignment,
    // format, date-kind or query rows.
    if (c->properties.isEmpty())
        return;
    // The stored alignment and the box order differ: stored 0, 2 and 1 show as Sola, Ortalı and
    // Sağa (index 0, 1 and 2), and stored[] maps back, so choosing Sağa (index 2) stores 1. Any
    // other stored value shows as Sola.
    const int alignIndex = c->alignment == 2 ? 1 : (c->alignment == 1 ? 2 : 0);
    auto* align = choiceBox({QStringLiteral("SolaDayalı"), QStringLiteral("Ortalı"), QStringLiteral("SağaDayalı")}, alignIndex,
                            propertyPanel);
    connect(align, &QComboBox::activated, this, [this](int index) {
        static const int stored[] = {0, 2, 1};
        propertyEdited(ColumnProperty::Alignment, stored[index]);
    });
    addPropertyRow(QStringLiteral("Hizalama"), align);
    if (c->properties == kCurrencyEditor || c->properties == kDateEditor) {
        auto* format = new QComboBox(propertyPanel);
        format->setEditable(true);
        format->addItems(c->properties == kDateEditor ? kDateFormats : kNumberFormats);
        // The handler is connected after the text is set, so filling the box stores nothing; after
        // that, every keystroke stores the text, even one that is not in the list.
        format->setCurrentText(c->displayFormat);
        connect(format, &QComboBox::currentTextChanged, this,
                [this](const QString& text) { propertyEdited(ColumnProperty::DisplayFormat, text); });
        addPropertyRow(QStringLiteral("GörüntüBiçimi"), format);
    }
    if (c->properties == kDateEditor) {
        // A stored kind of 1 shows as ckTarihSaat and any other value as ckTarih; the chosen index
        // is stored as the kind.
        auto* kind = choiceBox({QStringLiteral("ckTarih"), QStringLiteral("ckTarihSaat")}, c->kind == 1 ? 1 : 0, propertyPanel);
        connect(kind, &QComboBox::activated, this, [this](int index) { propertyEdited(ColumnProperty::DateKind, index); });
        addPropertyRow(QStringLiteral("Tür"), kind);
    }
    if (c->properties == kLookupEditor) {
        auto* query = new QWidget(propertyPanel);
        auto* row = new QHBoxLayout(query);
        row->setContentsMargins(0, 0, 0, 0);
        // The lookup query is kept in the column's alternateCaption.
        auto* edit = new QLineEdit(c->alternateCaption, query);
        auto* probe = new QToolButton(query);
        probe->setText(QStringLiteral("..."));
        row->addWidget(edit, 1);
        row->addWidget(probe);
        connect(edit, &QLineEdit::textEdited, this,
                [this](const QString& text) { propertyEdited(ColumnProperty::LookupSql, text); });
        // The button runs the focused column's lookup query through m_logic, inside guarded.
        connect(probe, &QToolButton::clicked, this,
                [this] { guarded([this] { m_logic.probeLookup(m_logic.focusedColumn()); }); });
        addPropertyRow(QStringLiteral("Sorgu"), query);
        textRow(QStringLiteral("AnahtarAlan"), c->keyFieldNames, ColumnProperty::KeyFieldNames);
        textRow(QStringLiteral("ListelenecekAlan"), c->listFieldNames, ColumnProperty::ListFieldNames);
    }
}

void TfrmDesign::addSummaryRows(const GridDesignColumn& c)
{
    // Adds a kind row and a format row for each of the three summary positions, with p indexing
    // c.summaries. The kind box index and the stored kind are the same number in both directions,
    // so the order of kinds must follow the stored numbering.
    static const char* const kindRows[3] = {"DipHesaplama", "GrupDipHesaplama", "GrupHesaplama"};
    static const char* const formatRows[3] = {"DipFormat", "GrupDipFormat", "GrupFormat"};
    const QStringList kinds = {QStringLiteral("Yok"),    QStringLiteral("Toplam"), QStringLiteral("En Az"),
                               QStringLiteral("En Çok"), QStringLiteral("Adet"),   QStringLiteral("Ortalama")};
    for (int p = 0; p < 3; ++p) {
        auto* kind = choiceBox(kinds, c.summaries[size_t(p)].kind, propertyPanel);
        connect(kind, &QComboBox::activated, this, [this, p](int index) { summaryEdited(p, index, std::nullopt); });
        addPropertyRow(QLatin1String(kindRows[p]), kind);
        auto* format = new QComboBox(propertyPanel);
        format->setEditable(true);
        format->addItems(c.properties == kDateEditor ? kDateFormats : kNumberFormats);
        format->setCurrentText(c.summaries[size_t(p)].format);
        // As with the column format, connecting after setCurrentText keeps the fill from storing a
        // format.
        connect(format, &QComboBox::currentTextChanged, this, [this, p](const QString& text) { summaryEdited(p, -1, text); });
        addPropertyRow(QLatin1String(formatRows[p]), format);
    }
}

void TfrmDesign::summaryEdited(int position, int kind, const std::optional<QString>& format)
{
    // A format edit arrives with kind -1, which is not used; each call writes either the format or
    // the kind, never both.
    if (format)
        m_logic.setSummaryFormat(position, *format);
    else
        m_logic.setSummary(position, kind);
    applyToGrid();
    updateActions();
}

void TfrmDesign::footerMenu(const QString& field, const QPoint& globalAt)
{
    // Opened with Ctrl the column joins the selection; the kind chosen goes to every selected column.
    const bool ctrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
    // Shows the report's own summary menu for the field's footer cell with the stored kind
    // checked; closing it without a choice changes nothing.
    m_logic.setFocusedColumn(field);
    m_logic.openFooterMenu(ctrl);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pmSummary"));
    auto* group = new QActionGroup(&menu);
    // None comes last, after a separator, and each action carries its kind as data.
    const std::pair<const char*, int> items[] = {{"Toplam", SummarySum}, {"En Az", SummaryMin},        {"En Fazla", SummaryMax},
                                                 {"Adet", SummaryCount}, {"Ortalama", SummaryAverage}, {"Yok", SummaryNone}};
    const int current = m_logic.summaryKind(field, SummaryFooter);
    for (const auto& [caption, kind] : items) {
        if (kind == SummaryNone)
            menu.addSeparator();
        QAction* a = menu.addAction(QString::fromUtf8(caption));
        a->setCheckable(true);
        a->setChecked(kind == current);
        a->setData(kind);
        group->addAction(a);
    }
    QAction* chosen = menu.exec(globalAt);
    if (!chosen)
        return;
    m_logic.setSummary(SummaryFooter, chosen->data().toInt());
    applyToGrid();
    rebuildPropertyPanel();
    updateActions();
}

void TfrmDesign::gridMenu(const QPoint& at)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("Tüm Ayarlamaları Kopyala"));
    QAction* paste = menu.addAction(QStringLiteral("Yapıştır"));
    const QString clipboard = QApplication::clipboard()->text();
    // Paste is offered only for clipboard text starting with ~copyReport:, and the grid and panel
    // are refreshed only when m_logic.paste accepts it.
    paste->setEnabled(clipboard.startsWith(QLatin1String("~copyReport:")));
    QAction* chosen = menu.exec(m_grid->view()->viewport()->mapToGlobal(at));
    guarded([&] {
        if (chosen == copy) {
            QApplication::clipboard()->setText(m_logic.copyLayoutText());
        } else if (chosen == paste && m_logic.paste(clipboard)) {
            applyToGrid();
            rebuildPropertyPanel();
            updateActions();
        }
    });
}

bool TfrmDesign::eventFilter(QObject* watched, QEvent* event)
{
    // Cells added to the footer later get the filter too. A context menu on any footer cell is
    // consumed and replaced by footerMenu, and every other event passes on.
    if (m_grid && watched == m_grid->footer() && event->type() == QEvent::ChildAdded) {
        if (auto* cell = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            cell->installEventFilter(this);
    } else if (m_grid && event->type() == QEvent::ContextMenu && watched->parent() == m_grid->footer()) {
        // The report's footer menu in place of the list's own.
        grid::FooterBar* footer = m_grid->footer();
        for (int logical = 0; logical < footer->cellCount(); ++logical) {
            if (footer->cell(logical) != watched)
                continue;
            // The cell's index is the model column whose field the menu edits.
            const QString field = m_grid->model()->fieldOfColumn(logical);
            const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
            guarded([&] { footerMenu(field, at); });
            return true;
        }
    }
    if (m_grid && watched == m_grid->view()) {
        if (event->type() == QEvent::FocusIn)
            emit gridFocusChanged(true);
        else if (event->type() == QEvent::FocusOut)
            emit gridFocusChanged(false);
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmDesign::SetDefaultReportType(int i)
{
    m_logic.SetDefaultReportType(i);
    updateActions();
}

int TfrmDesign::GetDefatulReportType() const
{
    return m_logic.GetDefatulReportType();
}

// --- actions

void TfrmDesign::ASaveReportExecute()
{
    // The arrangement is taken before saving so the saved design matches the grid; OnReportSaved
    // is emitted only when m_logic reports success.
    takeGridArrangement();
    if (m_logic.SaveReport())
        emit OnReportSaved();
    updateActions();
}

void TfrmDesign::AResetColumnsExecute()
{
    // The grid is freed first, so ExecuteQuery's takeGridArrangement finds none and cannot write
    // the old arrangement back over the reset columns.
    freeGrid();
    m_logic.ResetColumns();
    ExecuteQuery();
}

void TfrmDesign::ASqlWizardExecute()
{
    const QString statement = TFReportingTableWizard::ShowWizard(designer()->Cnn());
    // A cancelled wizard returns empty and leaves the SQL as it is; new text reaches m_logic
    // through the editor's textChanged handler.
    if (!statement.isEmpty())
        SqlEditor->setPlainText(statement);
}

void TfrmDesign::ABestFitAllColumnsExecute()
{
    if (!m_grid)
        return;
    // Best fit changes only the grid, so the definition is marked changed here; the new widths
    // reach the design at the next takeGridArrangement.
    m_grid->bestFitColumns();
    m_logic.markChanged();
    updateActions();
}

void TfrmDesign::AShowAllColumnsExecute()
{
    // Visibility is changed in the design itself and then applied to the grid.
    for (GridDesignColumn& c : m_logic.design().columns)
        c.visible = true;
    m_logic.markChanged();
    applyToGrid();
    updateActions();
}

void TfrmDesign::AHideAllColumnsExecute()
{
    for (GridDesignColumn& c : m_logic.design().columns)
        c.visible = false;
    m_logic.markChanged();
    applyToGrid();
    updateActions();
}

void TfrmDesign::moveFocus(int step)
{
    takeGridArrangement();
    // Moves the focus by step among visible columns in design order, clamped at both ends. With A,
    // B and C shown and C focused, +1 stays on C. A focus not among them (index -1) goes to A for
    // both +1 and -1.
    QStringList shown;
    for (const GridDesignColumn& c : m_logic.design().columns)
        if (c.visible)
            shown << c.fieldName;
    if (shown.isEmpty())
        return;
    const int at = int(shown.indexOf(m_logic.focusedColumn()));
    clickColumn(shown.value(std::clamp(at + step, 0, int(shown.size()) - 1)), false);
}

void TfrmDesign::AFocusPreColumnExecute()
{
    moveFocus(-1);
}

void TfrmDesign::AFocusNextColumnExecute()
{
    moveFocus(1);
}

void TfrmDesign::moveColumn(int step)
{
    takeGridArrangement();
    GridDesign& d = m_logic.design();
    const GridDesignColumn* c = d.find(m_logic.focusedColumn());
    if (!c)
        return;
    // The column's index is its offset from the start of the columns array, taken from the pointer
    // that find returned.
    const int from = int(c - d.columns.data());
    const int to = from + step;
    // Hidden columns count too; at either end, the move does nothing.
    if (to < 0 || to >= d.columns.size())
        return;
    d.moveTo(from, to);
    m_logic.markChanged();
    applyToGrid();
    updateActions();
}

void TfrmDesign::AMoveColumnLeftExecute()
{
    moveColumn(-1);
}

void TfrmDesign::AMoveColumnRightExecute()
{
    moveColumn(1);
}

void TfrmDesign::AShowAsFRExecute()
{
    takeGridArrangement();
    // The grid and page design are written into the designer first. A band design longer than 10
    // bytes is then shown as tnvrRTCustom, otherwise as tnvrRTDynLaser.
    designer()->SaveGridDesign(m_logic.design());
    designer()->PreviewDesign() = m_logic.pageDesign().save();
    showReportPreview(*designer(), designer()->FastReportDesign().size() > 10 ? tnvrRTCustom : tnvrRTDynLaser, window());
}

void TfrmDesign::createBandDesign(int type)
{
    takeGridArrangement();
    GridBandOptions options;
    options.type = type;
    options.caption = designer()->ReportCaption();
    // The generated design is stored in the designer and marked changed; it reaches the stored
    // report only through Kaydet.
    designer()->FastReportDesign() = writeReportXml(
        reporting::ACreateFRDesingExecute(m_logic.design(), m_logic.pageDesign(), options).document);
    m_logic.markChanged();
    updateActions();
    ShowMsg(
        QStringLiteral("Bant rapor tasarımı oluşturuldu; \"Kaydet\" ile rapora yazılır. Tasarımcı bu sürümde yok: tasarım "
                       "\"Bant Rapor Olarak Göster\" ile görülür."));
}

void TfrmDesign::ACreateFRDesingExecute()
{
    createBandDesign(GridBandLaser);
}

void TfrmDesign::ACreateFRDesingDMExecute()
{
    createBandDesign(GridBandDotMatrix);
}

void TfrmDesign::ADesignFRExecute()
{
    ShowMsg(QStringLiteral("Bant rapor tasarımcısı bu sürümde yok; tasarım \"Bant Rapor Olarak Göster\" ile görülür."));
}

void TfrmDesign::AClearFRDesignExecute()
{
    // Clearing the design re-enables the two generate actions through updateActions.
    if (!ConfirmMsg(QStringLiteral("Rapor tasarımını silmek istediğinizden emin misiniz ?")))
        return;
    designer()->FastReportDesign().clear();
    m_logic.markChanged();
    updateActions();
}

void TfrmDesign::APageSetupExecute()
{
    // Only an accepted dialog marks the definition changed.
    if (PageSetupDialog::edit(m_logic.pageDesign(), this)) {
        m_logic.markChanged();
        updateActions();
    }
}

void TfrmDesign::AShowGridPreviewExecute()
{
    if (!m_grid)
        return;
    takeGridArrangement();
    showGridPrintPreview(*m_grid, m_logic.pageDesign(), designer()->ReportCaption(), window());
}

void TfrmDesign::ASaveToServerExecute()
{
    takeGridArrangement();
    // As in AShowAsFRExecute, the grid and page design go into the designer before sending; the
    // message appears only when sending succeeds.
    designer()->SaveGridDesign(m_logic.design());
    designer()->PreviewDesign() = m_logic.pageDesign().save();
    if (designer()->SaveReportToKordaServer())
        ShowMsg(QStringLiteral("Rapor sunucuya gönderildi."));
}

void TfrmDesign::AOpenRprExecute()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Rpr Dosyası Aç"), QString(),
                                                      QStringLiteral("Rpr (*.rpr)"));
    if (file.isEmpty())
        return;
    // The file's report is loaded into the frame only when m_logic opens it.
    if (m_logic.OpenRpr(file))
        Load(m_logic.designer());
}

void TfrmDesign::AShowReportExecute()
{
    takeGridArrangement();
    // Only the grid design is written into the designer here; the page design is not.
    designer()->SaveGridDesign(m_logic.design());
    // The report as it stands in the window, saved or not, through its filter.
    TfrmFilter filter;
    RunReportDefinition(*designer(), filter, window());
}

void TfrmDesign::AUpdateFromServerExecute()
{
    m_logic.UpdateFromServer();
    Load(m_logic.designer());
    // Marked changed after Load so that Kaydet is enabled for the reloaded definition.
    m_logic.markChanged();
    updateActions();
}

void TfrmDesign::ACloneReportExecute()
{
    m_logic.cloneReport();
}

}  // namespace reporting
