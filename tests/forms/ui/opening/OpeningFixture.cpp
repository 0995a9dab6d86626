/*
 * Defines the four forms the opening tests register by class name, and a fixture that seeds the
 * session database with URUNLER and an empty USERD, registers the forms, sets user level, group G1
 * and tabbed mode, and installs the form services on a new main window. The destructor tears down
 * forms, main window and services in that order. whenModal lets a test act on a modal window from
 * inside that window's event loop.
 */
#include "OpeningFixture.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "forms/ui/opening/FormTabStrip.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "support/WidgetApp.h"
#include "users/LoginState.h"
#include "users/Rights.h"

#include <QApplication>
#include <QTimer>

TFUrunler::TFUrunler(QWidget* parent) : TFStdDev(parent)
{
    setWindowTitle(kUrunlerCaption);
    tDBG->eTableName = QStringLiteral("URUNLER");
}

TFDeneme::TFDeneme(QWidget* parent) : TFormML(parent)
{
    setWindowTitle(QStringLiteral("Deneme Penceresi"));
}

TFLoginStandIn::TFLoginStandIn(QWidget* parent) : TFormML(parent)
{
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(QStringLiteral("Giriş"));
}

TFBasit::TFBasit(QWidget* parent) : TFSimple(parent)
{
    setWindowTitle(QStringLiteral("Basit Pencere"));
}

// URUNLER gets KOD 1 Çay and 2 Kahve in GRUP 1 and 3 Ayran in GRUP 2; the tests' filters and
// expected counts rest on these rows.
OpeningFixture::OpeningFixture(int userLevel, bool tabbed)
    : s({QStringLiteral("CREATE TABLE URUNLER (KOD INTEGER PRIMARY KEY, ADI NVARCHAR(40) COLLATE NOCASE, GRUP INTEGER)"),
         QStringLiteral("INSERT INTO URUNLER VALUES (1,'Çay',1),(2,'Kahve',1),(3,'Ayran',2)"),
         QStringLiteral("CREATE TABLE IF NOT EXISTS USERD (USERDID INTEGER PRIMARY KEY, KODU NVARCHAR(20) COLLATE NOCASE, FORM NVARCHAR(200) "
                        "COLLATE NOCASE, LISTE INT, EKLE INT, YENILE INT, SIL INT, SEC INT, COGALT INT, YAZDIR INT, "
                        "RAPOR INT, DETAY INT, GORUNTULE INT)")},
        true)
{
    ensureWidgetApplication();
    RegisterFormClass<TFUrunler>();
    RegisterFormClass<TFDeneme>();
    RegisterFormClass<TFLoginStandIn>();
    RegisterFormClass<TFBasit>();
    // Cleared so that rights looked up under an earlier fixture's user level are not reused.
    ClearRightsCache();
    loginState().UserLevel = userLevel;
    s.session->UserG = QStringLiteral("G1");
    sessionSettings().TabbedForms = tabbed;
    main = std::make_unique<QMainWindow>();
    main->resize(640, 400);
    InstallFormServices(main.get());
}

OpeningFixture::~OpeningFixture()
{
    // Deleting a form deletes its own windows (menus, pop-ups) too: only forms still alive go.
    QList<QPointer<QWidget>> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main.get() && qobject_cast<TFormML*>(w))
            forms << w;
    for (const QPointer<QWidget>& w : forms)
        delete w.data();
    // The main window goes only after its forms, and the null install leaves no service pointing
    // at it.
    main.reset();
    InstallFormServices(nullptr);
}

QVariant OpeningFixture::value(const QString& sql) const
{
    const auto result = s.db().query(sql);
    return result.rows.isEmpty() ? QVariant() : result.rows.first().value(0);
}

void whenModal(std::function<void(QWidget* modal)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    // The timer fires only while an event loop runs, so the step lands inside the modal window's
    // own loop; stopping it before the step keeps the step to one call even if the step starts
    // another loop.
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            step(modal);
        }
    });
    timer->start();
}
