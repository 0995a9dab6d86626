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
namespace db {
class DataSetModel;
}

class TFMain : public QMainWindow {
    Q_OBJECT
public:
    // sound: the player the board rings with (owned by the caller); the board's own when null.
    explicit TFMain(SoundPlayer* sound = nullptr, QWidget* parent = nullptr);

    OrderBoard* board() const { return m_board; }
    QTableView* grid() const { return DBG; }
    QLabel* titleBar() const { return Panel1; }
    QTimer* timer() const { return Timer1; }
    QButtonGroup* stations() const { return RGYI; }
    QPushButton* preparedButton() const { return BitBtn1; }

    // The layout file: "Siparis" in the working folder.
    static QString layoutFile();

    void FormShow();
    void RGYIClick(int station);
    void Timer1Timer();
    void BitBtn1Click();
    void BitBtn2Click();
    void KolonTasarmnKaydet1Click();
    void KolonTasarmnSil1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitle();
    void buildGrid();
    void buildBottomBar();
    void applySettings(const BoardSettings& settings);
    void selectStationButton(int station);
    void fitColumns();
    void showCurrentRow();
    void updateTitle();

    OrderBoard* m_board;
    db::DataSetModel* m_model;
    QLabel* Panel1;
    QTableView* DBG;
    QButtonGroup* RGYI;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QTimer* Timer1;
    QMenu* PopupMenu1;
    QHash<int, int> m_weights;  // column → share of the grid's width
    bool m_fitting = false;
    bool m_shown = false;
};

extern TFMain* FMain;
