/*
 * Builds the login dialog and drives it through a LoginService bound to the session data module.
 * On its first show the service is prepared, the language and company lists are filled when the
 * database is a shared server, and the code field is pre-filled. OK first reconnects to the chosen
 * company, then passes code, password, language and focus state to the service, which fails, asks
 * to move on to the password, or completes the login. The static run shows the dialog modally and,
 * after a login, finishes the service and loads the dictionary. A close is refused until OK
 * succeeds or the cancel is confirmed, which sets m_closing.
 */
#include "forms/ui/login/TFLogin2.h"

#include "forms/FormsConfig.h"
#include "session/SettingRead.h"

#include "data/TNovartaDB.h"
#include "forms/ui/grid/GridTexts.h"
#include "forms/ui/login/LoginWidgets.h"
#include "forms/ui/login/TFSifreD.h"
#include "localisation/LangDict.h"
#include "localisation/ui/TranslateComponents.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "session/ConnectionParams.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "users/DatabaseChoice.h"
#include "users/LoginState.h"
#include "users/LoginSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// FSDM must already exist when the dialog is built, since it is dereferenced here to bind the
// service.
TFLogin2::TFLogin2(QWidget* parent) : TFormML(parent), m_service(*FSDM)
{
    setObjectName(QStringLiteral("FLogin2"));
    setWindowTitle(QStringLiteral("Login"));
    // No title-bar buttons, and above the full-screen board.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    const bool turkish = IsTurkishSystem();
    LKodu = new QLabel(turkish ? QStringLiteral("Kodu") : QStringLiteral("User"), this);
    LSifre = new QLabel(turkish ? QStringLiteral("Şifre") : QStringLiteral("Password"), this);
    LDil = new QLabel(turkish ? QStringLiteral("Dil") : QStringLiteral("Lang"), this);
    LSirket = new QLabel(QStringLiteral("Çalışılacak Şirket"), this);
    EKodu = new QLineEdit(this);
    EKodu->setObjectName(QStringLiteral("EKodu"));
    makeUpperCase(EKodu);
    ESifre = new QLineEdit(this);
    ESifre->setObjectName(QStringLiteral("ESifre"));
    ESifre->setEchoMode(QLineEdit::Password);
    makeUpperCase(ESifre);
    CDil = new QComboBox(this);
    CDil->setObjectName(QStringLiteral("CDil"));
    CSirket = new QComboBox(this);
    CSirket->setObjectName(QStringLiteral("CSirket"));
    BtnTamam = new QPushButton(turkish ? QStringLiteral("&Tamam") : QStringLiteral("&Ok"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    // As the default button, OK takes an Enter that no event filter has consumed, as in the
    // password field, which has none.
    BtnTamam->setDefault(true);
    BtnVazgec = new QPushButton(turkish ? QStringLiteral("&Vazgeç") : QStringLiteral("&Cancel"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    // Not auto-default, so focusing Cancel never lets Enter quit the program.
    BtnVazgec->setAutoDefault(false);

    // Kept as a member so fillLanguages and fillCompanies can hide whole rows, label and field
    // together.
    m_fields = new QFormLayout;
    m_fields->addRow(LKodu, EKodu);
    m_fields->addRow(LSifre, ESifre);
    m_fields->addRow(LDil, CDil);
    m_fields->addRow(LSirket, CSirket);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(BtnTamam, QDialogButtonBox::AcceptRole);
    buttons->addButton(BtnVazgec, QDialogButtonBox::RejectRole);
    auto* column = new QVBoxLayout(this);
    column->addLayout(m_fields);
    column->addWidget(buttons);
    setMinimumWidth(360);

    // Only the code field moves focus on Enter; Enter in the password field reaches the default OK
    // button.
    auto* enter = new EnterMovesFocus(this);
    EKodu->installEventFilter(enter);
    // Every handler runs inside guarded; BtnTamamClick relies on its bool result to tell a failed
    // login.
    connect(EKodu, &QLineEdit::editingFinished, this, [this] { guarded([this] { EKoduExit(); }); });
    connect(BtnTamam, &QPushButton::clicked, this, [this] { guarded([this] { BtnTamamClick(); }); });
    connect(BtnVazgec, &QPushButton::clicked, this, [this] { guarded([this] { BtnVazgecClick(); }); });
    // The service's change-password hook opens the dialog with no code, so it fills in the session
    // user itself.
    m_service.changePassword = [] { TFSifreD::run(); };
}

void TFLogin2::showEvent(QShowEvent* event)
{
    TFormML::showEvent(event);
    // showEvent fires on every show, such as after a minimise; preparation and list filling happen
    // only once.
    if (m_prepared)
        return;
    m_prepared = true;
    guarded([this] {
        // prepare comes first, since the lists, the web-login flag and the pre-filled code are
        // read from the service afterwards.
        m_service.prepare();
        fillCompanies();
        fillLanguages();
        const bool web = m_service.webLoginActive();
        EKodu->setText(m_service.prefilledCode());
        ESifre->clear();
        // A pre-filled code is a guess at who sits here: the next user checks it, and Enter
        // takes it on to the password.
        (web ? static_cast<QWidget*>(BtnTamam) : EKodu)->setFocus();
        // Run after rows may have been hidden, so the dialog shrinks to the visible rows.
        adjustSize();
    });
    // Outside guarded, so the window still comes forward when preparation fails.
    raise();
    activateWindow();
}

// The language and company lists live in the server's setup database; the embedded database has
// neither list, as the desktop database never had.
void TFLogin2::fillLanguages()
{
    const bool server = FSDM->DB->dialect().isSharedServer();
    m_fields->setRowVisible(CDil, server);
    if (!server)
        return;
    CDil->clear();
    for (const auto& [code, name] : m_service.languages())
        CDil->addItem(name, code);
}

void TFLogin2::fillCompanies()
{
    const bool server = FSDM->DB->dialect().isSharedServer();
    const bool wanted = configOn(FormsSetting::CompanyChoiceAtLogin);
    // The list is still filled on a server when the setting hides the row; useChosenCompany
    // ignores a hidden row.
    m_fields->setRowVisible(CSirket, server && wanted);
    if (!server)
        return;
    CSirket->clear();
    // A blank first entry with empty data, which useChosenCompany treats as keeping the current
    // connection.
    CSirket->addItem(QString(), QString());
    for (const CompanyEntry& company : readCompanies(*FSDM->DBSetup, *FSDM->DB))
        CSirket->addItem(company.name, company.connection);
}

void TFLogin2::EKoduExit()
{
    // Nothing to look up without a code, or with no language row on the embedded database.
    if (EKodu->text().isEmpty() || CDil->isHidden())
        return;
    const int index = CDil->findData(m_service.languageOf(EKodu->text()).trimmed());
    // A language missing from the list gives index -1 and leaves the current choice unchanged.
    if (index >= 0)
        CDil->setCurrentIndex(index);
}

void TFLogin2::useChosenCompany()
{
    const QString stored = !CSirket->isHidden() ? CSirket->currentData().toString() : QString();
    if (stored.isEmpty())
        return;
    connectionParams().CompanyConnString = companyConnectionString(stored);
    FSDM->DB->close();
    FSDM->DB->setConnectionString(QString());
    // Runs before the login attempt in BtnTamamClick, so the service works on the reopened
    // connection.
    FSDM->DB->open();
}

void TFLogin2::BtnTamamClick()
{
    useChosenCompany();
    // Read before the service runs, since the outcome can move focus; it lets the service answer
    // MoveToPassword instead of logging in.
    const bool codeFocused = EKodu->hasFocus();
    LoginAttempt attempt{EKodu->text(), ESifre->text(), !CDil->isHidden() ? CDil->currentData().toString() : QString(),
                         codeFocused};
    LoginService::Outcome outcome{};
    const bool done = guarded([&] { outcome = m_service.login(attempt); });
    if (!done) {
        QLineEdit* field = m_service.failedField() == LoginService::Field::Password ? ESifre : EKodu;
        field->setFocus();
        // Selecting the text means the next keystrokes replace the rejected entry.
        field->selectAll();
        return;
    }
    if (outcome == LoginService::Outcome::MoveToPassword) {
        ESifre->setFocus();
        return;
    }
    // Set before accept so closeEvent stops refusing the close.
    m_closing = true;
    accept();
}

void TFLogin2::BtnVazgecClick()
{
    // The level is cleared even when the user then declines to quit.
    loginState().UserLevel = 0;
    if (ConfirmMsg(QStringLiteral("Program Kapanacaktır ; Emin misiniz ?"))) {
        m_closing = true;
        reject();
    }
}

void TFLogin2::closeEvent(QCloseEvent* event)
{
    // Alt+F4 and the window manager's close do not end the login.
    if (!m_closing)
        event->ignore();
    else
        TFormML::closeEvent(event);
}

void TFLogin2::keyPressEvent(QKeyEvent* event)
{
    // Esc would close the dialog behind the cancel question's back.
    if (event->key() == Qt::Key_Escape) {
        // Not passed to the base class, so Esc cannot reject the dialog.
        event->ignore();
        return;
    }
    TFormML::keyPressEvent(event);
}

bool TFLogin2::run()
{
    // QPointer, because the form may be gone by the time exec returns; every later use checks it.
    QPointer<TFLogin2> form = new TFLogin2;
    form->exec();
    // Success comes from the login state, not from exec's result.
    const bool loggedIn = loginState().LoginDone;
    if (loggedIn && form) {
        guarded([&form] { form->service().closed(); });
        // Each step is guarded separately, so a failure in closed does not skip finish or the
        // dictionary.
        guarded([&form] { form->service().finish(); });
        guarded([] {
            // Loaded after the login, since the language is chosen in it.
            LoadDictionary();
            grid::setTurkishGridTexts(!sessionSettings().LangForeign);
            // The board and every window open now speak the chosen language.
            if (sessionSettings().LangForeign)
                for (QWidget* window : QApplication::topLevelWidgets())
                    TranslateComponents(window);
        });
    }
    if (form)
        form->deleteLater();
    return loggedIn;
}
