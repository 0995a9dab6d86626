#include "order_board/ui/TFMain.h"

#include "data/TDDSet.h"
#include "data/dataset/DataSetModel.h"
#include "order_board/ui/BoardRowDelegate.h"
#include "order_board/ui/ColumnLayout.h"
#include "order_board/ui/MediaSoundPlayer.h"
#include "platform/Environment.h"
#include "platform/SilentAbort.h"
#include "platform/ProgramIdentity.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TFMain* FMain = nullptr;

namespace {

constexpr int kRefreshMs = 5000;
const QStringList kStationCaptions = {QStringLiteral("YİYECEKLER"), QStringLiteral("İÇECEKLER"), QStringLiteral("HEPSİ")};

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
    if (!sound)
        sound = new MediaSoundPlayer(this);
    m_board = new OrderBoard(sound, this);
    m_model = new db::DataSetModel(m_board->tSip, this);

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
    connect(m_board, &OrderBoard::refreshed, this, &TFMain::updateTitle);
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
}

void TFMain::buildGrid()
{
    DBG = new QTableView(centralWidget());
    DBG->setObjectName(QStringLiteral("DBG"));
    DBG->setModel(m_model);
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
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_weights[c] = m_model->fieldOfColumn(c)->def().displayWidth > 0 ? m_model->fieldOfColumn(c)->def().displayWidth : 100;
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!m_fitting)
            m_weights[logical] = size;
    });

    // The quick customisation menu of the header: show and hide columns.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint& at) {
        QMenu menu;
        for (int c = 0; c < m_model->columnCount(); ++c) {
            QAction* action = menu.addAction(m_model->headerData(c, Qt::Horizontal).toString());
            action->setCheckable(true);
            action->setChecked(!header->isSectionHidden(c));
            connect(action, &QAction::toggled, this, [this, header, c](bool on) {
                header->setSectionHidden(c, !on);
                fitColumns();
            });
        }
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
    connect(m_board->tSip, &db::DataSet::rowsReplaced, this, [this] { showCurrentRow(); });
    connect(DBG->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { guarded([&] { m_model->setCurrentRow(current.row()); }); });
    centralWidget()->layout()->addWidget(DBG);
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
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    centralWidget()->layout()->addWidget(Panel2);
}

void TFMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    guarded([this] { FormShow(); });
}

bool TFMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBG->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QMainWindow::eventFilter(watched, event);
}

void TFMain::FormShow()
{
    const BoardSettings settings = m_board->prepare();
    QApplication::restoreOverrideCursor();
    applySettings(settings);
    if (columnlayout::restore(*DBG, layoutFile()))
        for (int c = 0; c < m_model->columnCount(); ++c)
            m_weights[c] = std::max(1, DBG->horizontalHeader()->sectionSize(c));
    fitColumns();
    selectStationButton(settings.startStation);
}

void TFMain::applySettings(const BoardSettings& settings)
{
    QFont headerFont(QStringLiteral("Arial"));
    headerFont.setPointSize(settings.headerFontSize);
    DBG->horizontalHeader()->setFont(headerFont);
    auto* rows = static_cast<BoardRowDelegate*>(DBG->itemDelegate());
    rows->oddRowPointSize = settings.oddRowFontSize;
    rows->evenRowPointSize = settings.evenRowFontSize;
    DBG->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: %1px; }").arg(settings.scrollBarWidth));
}

// Values above 2 select the last item; -1 selects nothing and leaves the board closed.
void TFMain::selectStationButton(int station)
{
    if (station < 0) {
        RGYI->setExclusive(false);
        for (QAbstractButton* b : RGYI->buttons())
            b->setChecked(false);
        RGYI->setExclusive(true);
        RGYIClick(-1);
        return;
    }
    station = std::min(station, 2);
    RGYI->button(station)->setChecked(true);
    RGYIClick(station);
}

void TFMain::RGYIClick(int station)
{
    m_board->selectStation(station);
    showCurrentRow();
    updateTitle();
}

void TFMain::Timer1Timer()
{
    m_board->refresh();
}

void TFMain::BitBtn1Click()
{
    m_board->markPrepared();
    showCurrentRow();
}

void TFMain::BitBtn2Click()
{
    close();
}

void TFMain::KolonTasarmnKaydet1Click()
{
    columnlayout::save(*DBG, layoutFile());
}

void TFMain::KolonTasarmnSil1Click()
{
    QFile::remove(layoutFile());
}

void TFMain::showCurrentRow()
{
    const int row = m_board->tSip->currentRow();
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, DBG->currentIndex().isValid() ? DBG->currentIndex().column() : 0);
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
    const int available = DBG->viewport()->width();
    if (total <= 0 || available <= 0)
        return;
    m_fitting = true;
    int used = 0;
    int lastVisible = -1;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int c = header->logicalIndex(visual);
        if (header->isSectionHidden(c))
            continue;
        const int width = available * std::max(1, m_weights.value(c, 100)) / total;
        header->resizeSection(c, width);
        used += width;
        lastVisible = c;
    }
    // Rounding leaves a few pixels over: the last column takes them, so nothing scrolls sideways.
    if (lastVisible >= 0)
        header->resizeSection(lastVisible, header->sectionSize(lastVisible) + available - used);
    m_fitting = false;
}

void TFMain::updateTitle()
{
    QPalette palette = Panel1->palette();
    if (m_board->databaseDown()) {
        const QDateTime last = m_board->lastGoodRefresh();
        Panel1->setText(QStringLiteral("Veritabanına bağlanılamıyor — son güncelleme: %1")
                            .arg(last.isValid() ? last.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("yok")));
        palette.setColor(QPalette::Window, QColor(0xc0, 0, 0));
        palette.setColor(QPalette::WindowText, Qt::white);
    } else {
        Panel1->setText(applicationTitle());
        palette = QApplication::palette();
    }
    Panel1->setPalette(palette);
}
