#pragma once
// The order board window: a title bar, the grid of open lines, the station selector and the two
// big buttons. The work itself is done by OrderBoard; this class shows it.

#include "order_board/OrderBoard.h"

#include <QHash>
#include <QMainWindow>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;
class QMenu;
class BoardModel;

class TFMain : public QMainWindow {
    Q_OBJECT
public:
    // sound: the player the board rings with (owned by the caller); the board's own when null.
    explicit TFMain(SoundPlayer* sound = nullptr, QWidget* parent = nullptr);

    OrderBoard* board() const { return m_board; }
    QTableView* grid() const { return DBG; }
    QLabel* titleBar() const { return Panel1; }
    // The line under the title that carries the cause of a fault; hidden while all is well.
    QLabel* detailBar() const { return PanelDetail; }
    QTimer* timer() const { return Timer1; }
    QButtonGroup* stations() const { return RGYI; }
    QPushButton* preparedButton() const { return BitBtn1; }
    QPushButton* recallButton() const { return BtnGeriAl; }
    QPushButton* allDayButton() const { return BtnToplam; }
    QLabel* allDayPanel() const { return PanelToplam; }
    BoardModel* model() const { return m_model; }

    // Keys of the bump bar (and of a keyboard): see the README.
    static constexpr Qt::Key kRecallKey = Qt::Key_F4;
    static constexpr Qt::Key kAllDayKey = Qt::Key_F6;

    // The layout file: "Siparis" in the working folder.
    static QString layoutFile();

    void FormShow();
    void RGYIClick(int station);
    void Timer1Timer();
    void BitBtn1Click();
    void BitBtn2Click();
    void KolonTasarmnKaydet1Click();
    void KolonTasarmnSil1Click();
    // The header's quick customisation menu: every field of the board, ticked when shown.
    void fillColumnMenu(QMenu& menu);
    // "Geri Al": offers today's prepared lines of this workstation and brings the chosen one back.
    void GeriAlClick();
    // Shows or hides the all-day counts.
    void ToplamClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTitle();
    void buildGrid();
    void buildBottomBar();
    void applySettings(const BoardSettings& settings);
    void applyShowSettings(const BoardSettings& settings);
    void hideDesignHiddenColumns();
    void selectStationButton(int station);
    void fitColumns();
    void showCurrentRow();
    void updateTitle();
    void applyAdditions(const BoardSettings& settings);
    void moveCurrentRow(int delta);
    void chooseRowOnScreen(int number);
    void updateAllDay();
    void updateRowNumbers();
    bool handleKey(int key);

    OrderBoard* m_board;
    BoardModel* m_model;
    QLabel* Panel1;
    QLabel* PanelDetail;
    QTableView* DBG;
    QButtonGroup* RGYI;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BtnGeriAl;
    QPushButton* BtnToplam;
    QLabel* PanelToplam;
    QTimer* Timer1;
    QMenu* PopupMenu1;
    QHash<int, int> m_weights;  // column → share of the grid's width
    bool m_fitting = false;
    bool m_shown = false;
};

// The board's main window: one per process, made by the program's entry.
extern TFMain* FMain;
