/*
 * Implements the transfer window that the file transfer code writes to through the FtpProgress
 * interface, and the pair of functions that hand such a window out and take it back. Each progress
 * call changes a widget and then pumps the pending non-input events, so the window redraws while
 * the transfer holds the thread. startAnimation sets the busy flag, which blocks done() and
 * closing; finish clears it, fills the bar and shows Kapat. showFtpWindow reuses the last window
 * unless a fresh one is asked for, and releaseFtpWindow finishes and closes it.
 */
#include "messaging/ui/TFStdFtp.h"

#include "forms/ui/PaintNow.h"
#include "forms/ui/opening/FormOpening.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPlainTextEdit* stdFtpList(const char* name, QWidget* parent)
{
    auto* list = new QPlainTextEdit(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setReadOnly(true);
    // Whole paths stay readable without scrolling sideways.
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return list;
}

QGroupBox* stdFtpBox(const QString& caption, QWidget* content, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    (new QVBoxLayout(box))->addWidget(content);
    return box;
}

}  // namespace

TFStdFtp::TFStdFtp(QWidget* parent) : TFormML(parent)
{
    setObjectName(QStringLiteral("FStdFtp"));
    setWindowTitle(QStringLiteral("ftp bağlantısı"));

    Animate1 = new QProgressBar(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setTextVisible(false);
    // A range of 0 to 1 with no value shows an empty, still bar; startAnimation later sets 0 to 0,
    // which Qt draws as a moving busy bar.
    Animate1->setRange(0, 1);
    Animate1->setMaximumHeight(14);
    mmGeldi = stdFtpList("mmGeldi", this);
    mmGelmedi = stdFtpList("mmGelmedi", this);
    pnlStatus = new QLabel(this);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setFrameShape(QFrame::StyledPanel);
    pnlStatus->setFrameShadow(QFrame::Sunken);
    pnlStatus->setMinimumHeight(pnlStatus->fontMetrics().height() + 8);
    btnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    // Hidden until finish, so the window offers no way out while the transfer writes to it.
    btnKapat->setVisible(false);

    auto* lists = new QVBoxLayout;
    lists->addWidget(stdFtpBox(QStringLiteral("Aktarılanlar"), mmGeldi, this));
    lists->addWidget(stdFtpBox(QStringLiteral("Aktarılamayanlar"), mmGelmedi, this));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pnlStatus, 1);
    bottom->addWidget(btnKapat);
    auto* page = new QVBoxLayout(this);
    page->addWidget(Animate1);
    page->addLayout(lists, 1);
    page->addLayout(bottom);
    resize(720, 460);

    connect(btnKapat, &QPushButton::clicked, this, &QDialog::accept);
}

void TFStdFtp::setStatus(const QString& text)
{
    pnlStatus->setText(text);
    repaint();
}

void TFStdFtp::addDone(const QString& text)
{
    mmGeldi->appendPlainText(text);
    repaint();
}

void TFStdFtp::addFailed(const QString& text)
{
    mmGelmedi->appendPlainText(text);
    repaint();
}

// Clears the lists and the status only; the busy flag and the bar keep their state.
void TFStdFtp::clear()
{
    mmGeldi->clear();
    mmGelmedi->clear();
    pnlStatus->clear();
}

void TFStdFtp::startAnimation()
{
    m_busy = true;
    btnKapat->setVisible(false);
    Animate1->setRange(0, 0);  // the running bar
    repaint();
}

void TFStdFtp::finish()
{
    m_busy = false;
    // Back to a real range with its maximum set, the bar shows full instead of moving.
    Animate1->setRange(0, 1);
    Animate1->setValue(1);
    btnKapat->setVisible(true);
    btnKapat->setFocus();
}

void TFStdFtp::repaint()
{
    // The transfer keeps the thread: let the window system show what changed, without user input.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Every way of ending the dialog goes through done, Escape and the Kapat button included, so while
// busy none of them closes it.
void TFStdFtp::done(int result)
{
    if (!m_busy)
        TFormML::done(result);
}

// Covers the title bar's close button, which does not go through done.
void TFStdFtp::closeEvent(QCloseEvent* event)
{
    if (m_busy) {
        event->ignore();
        return;
    }
    TFormML::closeEvent(event);
}

namespace {

// A QPointer turns null when the window deletes itself on close, so a closed window is never
// handed out again.
QPointer<TFStdFtp>& shownFtpWindow()
{
    static QPointer<TFStdFtp> shown;
    return shown;
}

FtpProgress* showFtpWindow(bool fresh)
{
    QPointer<TFStdFtp>& shown = shownFtpWindow();
    // With fresh false and a window still open, that window is reused; with fresh true, or once
    // the last one has closed, a new one is made and becomes the remembered one.
    TFStdFtp* window = fresh || !shown ? nullptr : shown.data();
    if (!window) {
        window = new TFStdFtp(QApplication::activeWindow());
        // Closing deletes the window, which clears the QPointer above.
        window->setAttribute(Qt::WA_DeleteOnClose);
        shown = window;
    }
    // Shown and raised before returning, so the window is on screen before the caller starts its
    // transfer.
    window->show();
    window->raise();
    paintBeforeBlocking(window);
    return window;
}

void releaseFtpWindow(FtpProgress* progress)
{
    // Any FtpProgress that is not this window is left alone.
    auto* window = dynamic_cast<TFStdFtp*>(progress);
    if (!window)
        return;
    // finish comes first: it clears the busy flag, without which close would be ignored by
    // closeEvent.
    window->finish();
    window->close();
}

}  // namespace

// Registers the class by name and installs the show and release pair that the transfer code calls
// to get and give back its progress window.
void RegisterFileTransferWindow()
{
    RegisterFormClass<TFStdFtp>();
    installFtpWindows({showFtpWindow, releaseFtpWindow});
}
