#pragma once
// The main window of the administrators' program: the menu of the framework's windows, the status
// bar with the session line and who logged in since when, the idle timer that brings the login back,
// and room at the bottom for the open-forms tab strip. The session and the login reach it through
// the main-window link it installs while it lives.

#include "administration/AdminMenu.h"
#include "session/MainWindowLink.h"

#include <QMainWindow>

class QLabel;
class QMenu;
class QTimer;
class QVBoxLayout;

class TFMainS : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    explicit TFMainS(const QVector<AdminMenuEntry>& entries, QWidget* parent = nullptr);
    ~TFMainS() override;

    QMenu* mnuPencereler;
    QLabel* LBLStatus;  // the session line (panel 1)
    QLabel* LBLGirisKullanici;
    QLabel* LBLLoginSaati;
    QTimer* TimerIdle;

    // Minutes without a key or a click before the login comes back.
    static int idleMinutes();
    void TimerIdleTimer();

    // MainWindowLink
    void showStatus(const QString& text, int panel) override;
    void setIdleTimerEnabled(bool enabled) override;
    void setLoginLabels(const QString& userText, const QString& timeText) override;
    void showNotice(const QString& title, const QString& text, int seconds) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu(const QVector<AdminMenuEntry>& entries);
    void buildBody();
    void buildStatusBar();

};
