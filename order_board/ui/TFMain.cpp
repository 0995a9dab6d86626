/*
 * Builds the board's frameless main window: a title strip and a detail strip, the order grid with
 * an optional all-day panel beside it, and a bottom bar of station buttons and actions. An
 * OrderBoard holds the data and state, a BoardModel shows its dataset in the grid, and a
 * five-second timer asks the board to refresh. The board's signals then repaint waiting times,
 * counts, row numbers and the title. Settings are applied when the window is first shown and again
 * whenever the board emits prepared. Column widths are kept as weights, which fitColumns turns
 * into pixel widths that exactly fill the viewport.
 */
#include "order_board/ui/TFMain.h"

#include "data/TDDSet.h"
#include "data/dataset/DataSetModel.h"
#include "forms/ui/ProgramWindows.h"
#include "order_board/WaiterOutbox.h"
#include "order_board/ui/BoardModel.h"
#include "order_board/ui/BoardRowDelegate.h"
#include "order_board/ui/ColumnLayout.h"
#include "order_board/ui/MediaSoundPlayer.h"
#include "order_board/ui/RecallDialog.h"
#include "platform/Environment.h"
#include "platform/SilentAbort.h"
#include "platform/ProgramIdentity.h"

#include <QApplication>
#include <algorithm>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QStyle>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWheelEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// Global pointer to the board window, set by the constructor.
TFMain* FMain = nullptr;

namespace {

constexpr int kRefreshMs = 5000;
const QStringList kStationCaptions = {QStringLiteral("YİYECEKLER"), QStringLiteral("İÇECEKLER"), QStringLiteral("HEPSİ")};
const QStringList kStationKeys = {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3")};

// A caption with its key under it, as the bump bar's labels read.
QString withKey(const QString& caption, const QString& key, bool keysOn)
{
    // With keys on, "Hazırlandı" and "Enter" become "Hazırlandı" with "(Enter)" on a second line.
    return keysOn ? caption + QStringLiteral("\n(") + key + QLatin1Char(')') : caption;
}

QString minutesText(double minutes)
{
    // One decimal below ten minutes, none from ten up: 7.25 gives "7.3" and 12.6 gives "13".
    return QString::number(minutes, 'f', minutes < 10 ? 1 : 0);
}

QFont arialBold(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

QString TFMain::layoutFile()
{
    // The file is resolved against the process's current directory at each call, so a change of
    // working directory changes which file is used.
    return QDir::current().filePath(QStringLiteral("Siparis"));
}

TFMain::TFMain(SoundPlayer* sound, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FMain"));
    FMain = this;
    setWindowTitle(applicationTitle());
    // Caption-less, always on top: the board owns the kitchen screen.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFont(arialBold(13));
    resize(1077, 726);
    // Without an injected player the window creates and owns a Qt Multimedia one.
    if (!sound)
        sound = new MediaSoundPlayer(this);
    m_board = new OrderBoard(sound, this);
    m_model = new BoardModel(m_board, this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);
    buildTitle();
    buildGrid();
    buildBottomBar();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kRefreshMs);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    Timer1->start();

    connect(m_board, &OrderBoard::databaseStateChanged, this, &TFMain::updateTitle);
    // Each successful or failed refresh repaints everything that depends on the board's data, not
    // only the grid rows.
    connect(m_board, &OrderBoard::refreshed, this, [this] {
        m_model->refreshWaiting();
        updateAllDay();
        updateRowNumbers();
        updateTitle();
    });
    connect(m_board->outbox(), &WaiterOutbox::pendingChanged, this, &TFMain::updateTitle);
    // The show-time steps run again with the settings the board emits, so columns, fonts and
    // buttons follow a later prepare.
    connect(m_board, &OrderBoard::prepared, this, [this](const BoardSettings& settings) { applyShowSettings(settings); });
}

void TFMain::buildTitle()
{
    Panel1 = new QLabel(applicationTitle(), centralWidget());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(35);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFont(arialBold(16));
    Panel1->setAutoFillBackground(true);
    centralWidget()->layout()->addWidget(Panel1);

    PanelDetail = new QLabel(centralWidget());
    PanelDetail->setObjectName(QStringLiteral("PanelDetail"));
    PanelDetail->setAlignment(Qt::AlignCenter);
    PanelDetail->setWordWrap(true);
    PanelDetail->setFont(arialBold(14));
    PanelDetail->setAutoFillBackground(true);
    PanelDetail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PanelDetail->hide();
    centralWidget()->layout()->addWidget(PanelDetail);
}

void TFMain::buildGrid()
{
    DBG = new QTableView(centralWidget());
    DBG->setObjectName(QStringLiteral("DBG"));
    DBG->setModel(m_model);
    // applySettings fetches this delegate back with static_cast, so a replacement must stay a
    // BoardRowDelegate.
    DBG->setItemDelegate(new BoardRowDelegate(DBG));
    DBG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBG->verticalHeader()->hide();
    // The columns share the grid's width: refit whenever the visible area changes (window size,
    // the configured scroll bar width).
    DBG->viewport()->installEventFilter(this);
    DBG->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBG->setWordWrap(true);
    QHeaderView* header = DBG->horizontalHeader();
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Header: desktop background colour on maroon.
    const QColor desktop = QApplication::palette().color(QPalette::Window);
    header->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #800000; color: %1; padding: 4px; "
                                         "border: 1px solid #5a0000; }")
                              .arg(desktop.name()));
    // Initial weights come from each field's display width, or 100 when it has none; they are
    // relative shares, not pixels.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_weights[c] = m_model->fieldOfColumn(c)->def().displayWidth > 0 ? m_model->fieldOfColumn(c)->def().displayWidth : 100;
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Resizes made by fitColumns itself are filtered out by m_fitting, so only a user's drag
        // records a new weight.
        if (!m_fitting)
            m_weights[logical] = size;
    });

    // The quick customisation menu of the header: show and hide columns.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint& at) {
        QMenu menu;
        fillColumnMenu(menu);
        menu.exec(header->mapToGlobal(at));
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PopupMenu1->addAction(QStringLiteral("Kolon Tasarımını Kaydet")), &QAction::triggered, this,
            [this] { guarded([this] { KolonTasarmnKaydet1Click(); }); });
    connect(PopupMenu1->addAction(QStringLiteral("Kolon Tasarımını Sil")), &QAction::triggered, this,
            [this] { guarded([this] { KolonTasarmnSil1Click(); }); });
    DBG->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBG, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->exec(DBG->viewport()->mapToGlobal(at)); });

    // The dataset's current line and the grid's focused row move together.
    connect(m_model, &db::DataSetModel::currentRowChanged, this, [this] { showCurrentRow(); });
    // A reload of the rows also re-selects the dataset's current line in the grid.
    connect(m_board->tSip, &db::DataSet::rowsReplaced, this, [this] { showCurrentRow(); });
    // This round trip ends because showCurrentRow moves the grid's current index only when its row
    // differs from the dataset's.
    connect(DBG->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { guarded([&] { m_model->setCurrentRow(current.row()); }); });
    // The all-day counts beside the grid, hidden until asked for.
    PanelToplam = new QLabel(centralWidget());
    PanelToplam->setObjectName(QStringLiteral("PanelToplam"));
    PanelToplam->setFixedWidth(330);
    PanelToplam->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    PanelToplam->setWordWrap(true);
    PanelToplam->setFont(arialBold(22));
    PanelToplam->setMargin(10);
    PanelToplam->setStyleSheet(QStringLiteral("QLabel { background: #1e1e1e; color: #ffffff; }"));
    PanelToplam->hide();
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(DBG, 1);
    middle->addWidget(PanelToplam);
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addLayout(middle, 1);
    // Scrolling changes which row counts as number 1 on screen, so the header numbers are
    // recomputed.
    connect(DBG->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateRowNumbers(); });
}

void TFMain::buildBottomBar()
{
    auto* Panel2 = new QWidget(centralWidget());
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(70);
    auto* row = new QHBoxLayout(Panel2);
    row->setContentsMargins(4, 4, 4, 4);

    auto* box = new QGroupBox(Panel2);
    box->setObjectName(QStringLiteral("RGYI"));
    box->setFixedSize(473, 61);
    auto* boxRow = new QHBoxLayout(box);
    RGYI = new QButtonGroup(this);
    for (int i = 0; i < kStationCaptions.size(); ++i) {
        auto* item = new QRadioButton(kStationCaptions[i], box);
        RGYI->addButton(item, i);
        boxRow->addWidget(item);
    }
    connect(RGYI, &QButtonGroup::idClicked, this, [this](int id) { guarded([&] { RGYIClick(id); }); });
    row->addWidget(box);
    row->addStretch();

    BitBtn1 = new QPushButton(QStringLiteral("Hazırlandı"), Panel2);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedSize(121, 57);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    BitBtn2 = new QPushButton(QStringLiteral("Kapat"), Panel2);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setFixedSize(121, 57);
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    BtnToplam = new QPushButton(QStringLiteral("Toplamlar"), Panel2);
    BtnToplam->setObjectName(QStringLiteral("BtnToplam"));
    BtnToplam->setFixedSize(121, 57);
    BtnToplam->setCheckable(true);
    connect(BtnToplam, &QPushButton::clicked, this, [this] { guarded([this] { ToplamClick(); }); });
    BtnGeriAl = new QPushButton(QStringLiteral("Geri Al"), Panel2);
    BtnGeriAl->setObjectName(QStringLiteral("BtnGeriAl"));
    BtnGeriAl->setFixedSize(121, 57);
    connect(BtnGeriAl, &QPushButton::clicked, this, [this] { guarded([this] { GeriAlClick(); }); });
    row->addWidget(BtnToplam);
    row->addWidget(BtnGeriAl);
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    centralWidget()->layout()->addWidget(Panel2);
}

void TFMain::fillColumnMenu(QMenu& menu)
{
    QHeaderView* header = DBG->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int c = header->logicalIndex(visual);
        QAction* action = menu.addAction(m_model->headerData(c, Qt::Horizontal).toString());
        action->setCheckable(true);
        action->setChecked(!header->isSectionHidden(c));
        connect(action, &QAction::toggled, this, [this, header, c](bool on) {
            header->setSectionHidden(c, !on);
            fitColumns();
        });
    }
}

void TFMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // FormShow runs on the first show only; later show events just pass through to the base class.
    if (m_shown)
        return;
    m_shown = true;
    guarded([this] { FormShow(); });
}

bool TFMain::eventFilter(QObject* watched, QEvent* event)
{
    // A viewport resize refits the columns and renumbers the rows, because the visible rows may
    // have changed too.
    if (watched == DBG->viewport() && event->type() == QEvent::Resize) {
        fitColumns();
        updateRowNumbers();
    }
    // A bump bar's wheel (or a mouse's) moves the current line, one line a notch.
    if (watched == DBG->viewport() && event->type() == QEvent::Wheel && m_board->settings().keys) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0)
            guarded([&] { moveCurrentRow(delta > 0 ? -1 : 1); });
        // With keys on, every wheel event is consumed, even one with no vertical delta, so the
        // grid never scrolls on its own.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFMain::FormShow()
{
    const BoardSettings settings = m_board->prepare();
    QApplication::restoreOverrideCursor();
    applyShowSettings(settings);
}

void TFMain::hideDesignHiddenColumns()
{
    // Hiding happens before the stored layout is restored, so a saved layout can show these
    // columns again.
    for (const QString& field : OrderBoard::hiddenAtStart())
        if (const int c = m_model->columnOfField(field); c >= 0)
            DBG->horizontalHeader()->setSectionHidden(c, true);
}

// The show handler's window steps; run again when the database answers after the start.
void TFMain::applyShowSettings(const BoardSettings& settings)
{
    applySettings(settings);
    applyAdditions(settings);
    hideDesignHiddenColumns();
    // A restored layout replaces the weights with the stored pixel widths, so later fits keep its
    // proportions; hidden columns report 0 and are raised to 1.
    if (columnlayout::restore(*DBG, layoutFile()))
        for (int c = 0; c < m_model->columnCount(); ++c)
            m_weights[c] = std::max(1, DBG->horizontalHeader()->sectionSize(c));
    fitColumns();
    // The station is chosen last, after fonts, columns and layout are in place.
    selectStationButton(settings.startStation);
    updateTitle();
}

void TFMain::applySettings(const BoardSettings& settings)
{
    QFont headerFont(QStringLiteral("Arial"));
    headerFont.setPointSize(settings.headerFontSize);
    DBG->horizontalHeader()->setFont(headerFont);
    auto* rows = static_cast<BoardRowDelegate*>(DBG->itemDelegate());
    rows->oddRowPointSize = settings.oddRowFontSize;
    rows->evenRowPointSize = settings.evenRowFontSize;
    // A wider or narrower scroll bar resizes the viewport, which refits the columns through the
    // event filter.
    DBG->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: %1px; }").arg(settings.scrollBarWidth));
}

// Values above 2 select the last item; -1 selects nothing and leaves the board closed.
void TFMain::selectStationButton(int station)
{
    // An exclusive group refuses to leave its checked button unchecked, so exclusivity is switched
    // off while all buttons are cleared.
    if (station < 0) {
        RGYI->setExclusive(false);
        for (QAbstractButton* b : RGYI->buttons())
            b->setChecked(false);
        RGYI->setExclusive(true);
        RGYIClick(-1);
        return;
    }
    // A start station of 5 selects button 2.
    station = std::min(station, 2);
    RGYI->button(station)->setChecked(true);
    RGYIClick(station);
}

void TFMain::RGYIClick(int station)
{
    m_board->selectStation(station);
    showCurrentRow();
    updateAllDay();
    updateRowNumbers();
    updateTitle();
}

void TFMain::Timer1Timer()
{
    // The waiting times are repainted here as well, because refresh may emit nothing when the data
    // did not change.
    m_board->refresh();
    m_model->refreshWaiting();  // the clock moved on, also when nothing else did
}

void TFMain::BitBtn1Click()
{
    // Marking a line prepared can change the current line and the counts, so both are refreshed at
    // once.
    m_board->markPrepared();
    showCurrentRow();
    updateAllDay();
    updateTitle();
}

void TFMain::BitBtn2Click()
{
    close();
}

// A window opened from the board (the dictionary, the rights editor) would keep the program running
// after the board itself is gone.
void TFMain::closeEvent(QCloseEvent* event)
{
    // If another window does not close, the board stays open.
    if (!closeOtherWindows(this)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TFMain::KolonTasarmnKaydet1Click()
{
    columnlayout::save(*DBG, layoutFile());
}

void TFMain::KolonTasarmnSil1Click()
{
    // Only the file is removed; the grid keeps its current columns, and later applyShowSettings
    // calls find nothing to restore.
    QFile::remove(layoutFile());
}

void TFMain::showCurrentRow()
{
    const int row = m_board->tSip->currentRow();
    // With no current line, or a row the model does not have, the grid is left as it is.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The focused column is kept, so moving between rows does not jump back to the first column.
    const QModelIndex index = m_model->index(row, DBG->currentIndex().isValid() ? DBG->currentIndex().column() : 0);
    // The current index is set only when the row differs, so no currentRowChanged is sent back to
    // the dataset for the same row.
    if (DBG->currentIndex().row() != row)
        DBG->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        DBG->selectRow(row);
    DBG->scrollTo(index);
}

void TFMain::fitColumns()
{
    if (!DBG)
        return;
    QHeaderView* header = DBG->horizontalHeader();
    int total = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            total += std::max(1, m_weights.value(c, 100));
    // Nothing is resized while no column is visible or the viewport has no width yet, for example
    // before the first layout.
    const int available = DBG->viewport()->width();
    if (total <= 0 || available <= 0)
        return;
    // Each column first gets the width of its caption, so no caption is cut at a cook's distance;
    // what is left is shared by the columns' weights.
    QVector<int> captionWidth(header->count(), 0);
    int captions = 0;
    const QFontMetrics metrics(header->font());
    // The margins add the style's header margin on both sides plus 6 pixels for each caption.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) {
            captionWidth[c] = metrics.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + margins;
            captions += captionWidth[c];
        }
    // When the captions alone are wider than the viewport, nothing is shared and each column gets
    // just its caption width; the last-column correction below then narrows the last column by the
    // overflow.
    const int shared = std::max(0, available - captions);
    // Every resizeSection below emits sectionResized; this flag keeps those calls from overwriting
    // the user's weights.
    m_fitting = true;
    int used = 0;
    int lastVisible = -1;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int c = header->logicalIndex(visual);
        if (header->isSectionHidden(c))
            continue;
        // Example: with an available width of 1000 and captions totalling 400, 600 pixels are
        // shared; weights 100 and 200 (total 300) add 200 and 400 pixels to their captions.
        const int width = captionWidth[c] + shared * std::max(1, m_weights.value(c, 100)) / total;
        header->resizeSection(c, width);
        used += width;
        lastVisible = c;
    }
    // Rounding leaves a few pixels over: the last column takes them, so nothing scrolls sideways.
    if (lastVisible >= 0)
        header->resizeSection(lastVisible, header->sectionSize(lastVisible) + available - used);
    m_fitting = false;
    // Narrower columns wrap their text onto more lines: the rows grow instead of cutting names.
    DBG->resizeRowsToContents();
}

void TFMain::updateTitle()
{
    // The palette starts from the application's each time, so returning to Ok drops the outage
    // colours.
    QPalette palette = QApplication::palette();
    const QDateTime last = m_board->lastGoodRefresh();
    const QString lastText = last.isValid() ? last.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("yok");
    switch (m_board->state()) {
    case OrderBoard::State::Outage:
        Panel1->setText(QStringLiteral("Veritabanına bağlanılamıyor — son güncelleme: %1").arg(lastText));
        palette.setColor(QPalette::Window, QColor(0xc0, 0, 0));
        palette.setColor(QPalette::WindowText, Qt::white);
        break;
    case OrderBoard::State::ReadError:
        // Not the connection: the database answered with an error the cook can read out to support.
        Panel1->setText(QStringLiteral("Sipariş listesi okunamadı — son güncelleme: %1").arg(lastText));
        palette.setColor(QPalette::Window, QColor(0xe0, 0x70, 0x00));
        palette.setColor(QPalette::WindowText, Qt::black);
        break;
    case OrderBoard::State::Ok: {
        QString title = applicationTitle();
        const ServiceSpeed speed = m_board->serviceSpeed();
        // Service speed is added only while its setting is on and at least one line fell in the
        // last hour.
        if (m_board->settings().serviceSpeed && speed.lines > 0)
            title += QStringLiteral("   —   Son 1 saat: ortalama %1 dk, %90: %2 dk")
                         .arg(minutesText(speed.average), minutesText(speed.percentile90));
        Panel1->setText(title);
        break;
    }
    }
    // The count of undelivered waiter messages is appended in every state, outage included.
    if (const int pending = m_board->outbox()->pending(); pending > 0)
        Panel1->setText(Panel1->text() + QStringLiteral("   —   Garsona iletilmeyen mesaj: %1").arg(pending));
    Panel1->setPalette(palette);
    PanelDetail->setPalette(palette);
    PanelDetail->setText(m_board->stateDetail());
    // The detail strip appears only in an error state that has detail text.
    PanelDetail->setVisible(m_board->state() != OrderBoard::State::Ok && !m_board->stateDetail().isEmpty());
}

// The switches of the kitchen's additions: captions with their keys, focus kept by the window so
// the bump bar's keys always reach the board, the buttons of what is on.
void TFMain::applyAdditions(const BoardSettings& settings)
{
    // The waiting column comes and goes with its switch.
    m_model->refreshColumns();
    // The waiting column gets weight 90 the first time it appears; a weight already recorded from
    // a drag or a restored layout is kept.
    if (const int c = m_model->waitingColumn(); c >= 0 && !m_weights.contains(c))
        m_weights[c] = 90;
    const bool keys = settings.keys;
    for (int i = 0; i < kStationCaptions.size(); ++i)
        RGYI->button(i)->setText(keys ? kStationCaptions[i] + QStringLiteral(" (") + kStationKeys[i] + QLatin1Char(')')
                                      : kStationCaptions[i]);
    BitBtn1->setText(withKey(QStringLiteral("Hazırlandı"), QStringLiteral("Enter"), keys));
    BtnGeriAl->setText(withKey(QStringLiteral("Geri Al"), QKeySequence(kRecallKey).toString(), keys));
    BtnToplam->setText(withKey(QStringLiteral("Toplamlar"), QKeySequence(kAllDayKey).toString(), keys));
    BtnGeriAl->setVisible(settings.recall);
    BtnToplam->setVisible(settings.allDay);
    if (!settings.allDay)
        PanelToplam->hide();
    // With keys on, no child widget takes focus, so every key press reaches the window's own
    // keyPressEvent.
    const Qt::FocusPolicy policy = keys ? Qt::NoFocus : Qt::StrongFocus;
    for (QWidget* w : std::initializer_list<QWidget*>{DBG, BitBtn1, BitBtn2, BtnGeriAl, BtnToplam})
        w->setFocusPolicy(policy);
    for (QAbstractButton* b : RGYI->buttons())
        b->setFocusPolicy(policy);
    DBG->verticalHeader()->setVisible(keys);
    DBG->verticalHeader()->setMinimumWidth(keys ? 34 : 0);
    DBG->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    if (keys)
        setFocus();
    fitColumns();
    m_board->watchTimer()->start();
}

void TFMain::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    // Board keys are interpreted only while the keys setting is on; otherwise, and for keys the
    // board does not use, the default handling runs.
    if (m_board->settings().keys)
        guarded([&] { handled = handleKey(event->key()); });
    if (handled) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// True when the key is one of the board's.
bool TFMain::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Up: moveCurrentRow(-1); return true;
    case Qt::Key_Down: moveCurrentRow(1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: BitBtn1Click(); return true;
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
        // F1, F2 and F3 map to button ids 0, 1 and 2 because their key codes are consecutive.
        RGYI->button(key - Qt::Key_F1)->setChecked(true);
        RGYIClick(key - Qt::Key_F1);
        return true;
    default: break;
    }
    // The recall and all-day keys count only while their features are switched on; otherwise they
    // fall through to the checks below.
    if (key == kRecallKey && m_board->settings().recall) {
        GeriAlClick();
        return true;
    }
    if (key == kAllDayKey && m_board->settings().allDay) {
        ToplamClick();
        return true;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        // Key_1 gives number 1, which chooses the top visible row.
        chooseRowOnScreen(key - Qt::Key_0);
        return true;
    }
    return false;
}

void TFMain::moveCurrentRow(int delta)
{
    if (m_model->rowCount() == 0)
        return;
    // The move stops at the ends: from row 0 a step of -1 stays at 0.
    const int row = std::clamp(m_board->tSip->currentRow() + delta, 0, m_model->rowCount() - 1);
    m_model->setCurrentRow(row);
    showCurrentRow();
}

// The line numbered so on screen: 1 is the top line in view.
void TFMain::chooseRowOnScreen(int number)
{
    // rowAt(0) is -1 when no row is at the top of the viewport, and that is counted as row 0.
    const int top = std::max(0, DBG->rowAt(0));
    // With row 12 at the top, number 3 chooses row 14; a number past the last row is ignored.
    const int row = top + number - 1;
    if (row >= m_model->rowCount())
        return;
    m_model->setCurrentRow(row);
    showCurrentRow();
}

void TFMain::updateRowNumbers()
{
    // The header numbers use the same top row as chooseRowOnScreen, so the digit pressed matches
    // the number shown.
    m_model->setFirstRowOnScreen(std::max(0, DBG->rowAt(0)));
}

void TFMain::GeriAlClick()
{
    if (!m_board->settings().recall)
        return;
    RecallDialog dialog(m_board->recallCandidates(), this);
    // Cancelling, or accepting without a line, leaves the board untouched.
    if (dialog.exec() != QDialog::Accepted || !dialog.chosenCounter())
        return;
    m_board->recall(dialog.chosenCounter());
    showCurrentRow();
}

void TFMain::ToplamClick()
{
    PanelToplam->setVisible(!PanelToplam->isVisible());
    // The button's checked state mirrors the panel, so a key press and a click stay in step.
    BtnToplam->setChecked(PanelToplam->isVisible());
    updateAllDay();
}

void TFMain::updateAllDay()
{
    // Counts are built only while the panel is visible; ToplamClick calls this again right after
    // showing it.
    if (!PanelToplam->isVisible())
        return;
    QStringList lines{QStringLiteral("TOPLAM")};
    // Each quantity is right-aligned in a width of three: 5 becomes two figure spaces followed by
    // 5, and 'g' with six digits drops trailing zeros.
    for (const auto& [product, quantity] : m_board->allDayCounts())
        // Figure spaces keep the numbers in one column, as wide as digits in the board's fonts.
        lines << QStringLiteral("%1  %2").arg(QString::number(quantity, 'g', 6), 3, QChar(0x2007)).arg(product);
    PanelToplam->setText(lines.join(QLatin1Char('\n')));
}
