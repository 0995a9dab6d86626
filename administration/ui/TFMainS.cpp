#include "administration/ui/TFMainS.h"

#include "session/SettingRead.h"
#include "users/UsersConfig.h"

#include "administration/FormOpener.h"
#include "administration/ui/LoginNotice.h"
#include "administration/ui/OpenWindows.h"
#include "forms/ui/ProgramWindows.h"
#include "forms/ui/login/TFDYSec.h"
#include "forms/ui/login/TFLogin2.h"
#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "users/LoginState.h"
#include "users/PasswordGuards.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

TFMainS::TFMainS(const QVector<AdminMenuEntry>& entries, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FMainS"));
    setWindowTitle(QStringLiteral("Novarta Yönetim"));
    buildMenu(entries);
    buildBody();
    buildStatusBar();
    TimerIdle = new QTimer(this);
    TimerIdle->setObjectName(QStringLiteral("TimerIdle"));
    TimerIdle->setSingleShot(true);
    // A coarse timer may shift a wait of minutes by 5 %, each time a key restarts it.
    TimerIdle->setTimerType(Qt::PreciseTimer);
    connect(TimerIdle, &QTimer::timeout, this, [this] { guarded([this] { TimerIdleTimer(); }); });
    // Any key or click anywhere in the program counts as use.
    qApp->installEventFilter(this);
    resize(900, 600);
    MainWindowLink::install(this);
}

TFMainS::~TFMainS()
{
    if (MainWindowLink::current() == this)
        MainWindowLink::install(nullptr);
}

void TFMainS::buildMenu(const QVector<AdminMenuEntry>& entries)
{
    mnuPencereler = menuBar()->addMenu(QStringLiteral("&Pencereler"));
    mnuPencereler->setObjectName(QStringLiteral("mnuPencereler"));
    for (const AdminMenuEntry& entry : entries) {
        QAction* action = mnuPencereler->addAction(entry.caption);
        action->setObjectName(QStringLiteral("act") + entry.formClass);
        action->setData(entry.formClass);
        const QString formClass = entry.formClass;
        connect(action, &QAction::triggered, this, [formClass] { guarded([&formClass] { openForm(formClass); }); });
    }
    mnuPencereler->addSeparator();
    // Not a form of the form services: a dialog that switches the whole session, so it is the
    // system password's, as the other settings of the station are.
    QAction* database = mnuPencereler->addAction(QStringLiteral("Veritabanı İşlemleri"));
    database->setObjectName(QStringLiteral("actTFDYSec"));
    connect(database, &QAction::triggered, this, [] {
        guarded([] {
            if (AskSystemPassword())
                TFDYSec::chooseAfterStartUp();
        });
    });
    QAction* quit = mnuPencereler->addAction(QStringLiteral("Çı&kış"));
    quit->setObjectName(QStringLiteral("actCikis"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void TFMainS::buildBody()
{
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* hint = new QLabel(QStringLiteral("Açmak istediğiniz pencereyi \"Pencereler\" menüsünden seçiniz."), body);
    hint->setAlignment(Qt::AlignCenter);
    hint->setEnabled(false);
    column->addWidget(hint, 1);
    setCentralWidget(body);
}

void TFMainS::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("SB"));
    const auto label = [bar](const char* name) {
        auto* l = new QLabel(bar);
        l->setObjectName(QLatin1String(name));
        l->setContentsMargins(6, 0, 6, 0);
        return l;
    };
    LBLStatus = label("LBLStatus");
    LBLGirisKullanici = label("LBLGirisKullanici");
    LBLLoginSaati = label("LBLLoginSaati");
    bar->addPermanentWidget(LBLStatus, 1);
    bar->addPermanentWidget(LBLGirisKullanici);
    bar->addPermanentWidget(LBLLoginSaati);
}

int TFMainS::idleMinutes()
{
    bool number = false;
    const int minutes = config(UsersSetting::IdleMinutes).toInt(&number);
    return number && minutes > 0 ? minutes : 30;
}

void TFMainS::TimerIdleTimer()
{
    // Whoever comes back logs in again; closing the login ends the program, as at the start.
    const QString before = loginState().LastLoginUser;
    if (!TFLogin2::run()) {
        endProgramAfterRefusedLogin(this);
        return;
    }
    applyLoginToOpenWindows(this, loginState().LastLoginUser.compare(before, Qt::CaseInsensitive) != 0);
}

// The windows opened from the menu are windows of their own: they close with the program, each by
// its own rule, so an unsaved row is asked about and a "no" keeps the program open.
void TFMainS::closeEvent(QCloseEvent* event)
{
    if (!closeOtherWindows(this)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

bool TFMainS::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        if (TimerIdle->isActive())
            TimerIdle->start();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFMainS::showStatus(const QString& text, int panel)
{
    if (panel == 1)
        LBLStatus->setText(text);
    else
        statusBar()->showMessage(text);
}

void TFMainS::setIdleTimerEnabled(bool enabled)
{
    if (!enabled) {
        TimerIdle->stop();
        return;
    }
    TimerIdle->start(idleMinutes() * 60 * 1000);
}

void TFMainS::setLoginLabels(const QString& userText, const QString& timeText)
{
    LBLGirisKullanici->setText(userText);
    LBLLoginSaati->setText(timeText);
}

void TFMainS::showNotice(const QString& title, const QString& text, int seconds)
{
    new LoginNotice(this, title, text, seconds);
}
