#pragma once
// "ftp bağlantısı": the transfer window. It shows the status, the items done and the items that
// failed while a transfer runs, and offers "&Kapat" once the work is over; until then it cannot be
// closed, since the transfer still writes to it.

#include "forms/ui/TFormML.h"
#include "messaging/ftp/FtpProgress.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TFStdFtp : public TFormML, public FtpProgress {
    Q_OBJECT
public:
    explicit TFStdFtp(QWidget* parent = nullptr);

    QProgressBar* Animate1;
    QPlainTextEdit* mmGeldi;
    QPlainTextEdit* mmGelmedi;
    QLabel* pnlStatus;
    QPushButton* btnKapat;

    bool busy() const { return m_busy; }

    void setStatus(const QString& text) override;
    void addDone(const QString& text) override;
    void addFailed(const QString& text) override;
    void clear() override;
    void startAnimation() override;
    void finish() override;
    void repaint() override;

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_busy = false;
};

// Makes the transfers show this window (installFtpWindows), and registers it by class name.
void RegisterFileTransferWindow();
