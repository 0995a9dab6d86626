/*
 * Dialog for choosing the database to work in. The embedded page lists the database files from
 * desktopDatabaseFiles and can create a new one. The server page lists a SQL Server's databases
 * after Show DBs and can create one there. Each choice is confirmed, written with
 * writeDesktopChoice or writeServerChoice, and closed by finishChoice. After start-up,
 * finishChoice reopens the session database, clears the rights cache and sends the user back to
 * login when the current user no longer passes. Button, double-click, Enter and label-click
 * handlers run inside guarded. runChooser shows the dialog modally and answers chosen().
 */
#include "forms/ui/login/TFDYSec.h"

#include "data/TNovartaDB.h"
#include "data/db/ConnectionString.h"
#include "forms/ui/login/TFLogin2.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ProgramIdentity.h"
#include "platform/SilentAbort.h"
#include "session/ConnectionParams.h"
#include "session/SessionState.h"
#include "session/LocalParams.h"
#include "session/PasswordEncoding.h"
#include "session/TFSDM.h"
#include "users/DatabaseChoice.h"
#include "users/LoginSupport.h"
#include "users/PasswordGuards.h"
#include "users/Rights.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The values match the order in which the constructor adds the tabs.
enum Page { EmbeddedPage = 0, ServerPage = 1 };

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    // No button but BtnSec becomes default through focus, so Enter elsewhere does not press them.
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* nameEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Names can hold only ASCII letters and digits, so "my db" cannot be typed with its space; an
    // empty name is accepted by the validator.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), edit));
    return edit;
}

// The file names the settings hold now, so the current one is selected.
QString storedValue(const QString& section, const QString& key)
{
    // The settings file is read on each call; a missing key gives an empty string.
    return IniFile(paramFilePath(mainParamFileBase())).value(section, key, QString());
}

}  // namespace

TFDYSec::TFDYSec(bool atStartUp, QWidget* parent) : TFormML(parent), m_atStartUp(atStartUp)
{
    setObjectName(QStringLiteral("FDYSec"));
    setWindowTitle(QStringLiteral("Database Operations"));
    Pages = new QTabWidget(this);
    Pages->addTab(embeddedPage(), trOrEn(QStringLiteral("Yerel Veritabanı"), QStringLiteral("Local Database")));
    Pages->addTab(serverPage(), QStringLiteral("MS SQL Server"));
    const bool turkish = IsTurkishSystem();
    BtnSec = button(this, turkish ? QStringLiteral("&Seç") : QStringLiteral("&Select"), "BtnSec");
    BtnSec->setDefault(true);
    BtnVazgec = button(this, turkish ? QStringLiteral("&Vazgeç") : QStringLiteral("&Cancel"), "BtnVazgec");
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(BtnSec, QDialogButtonBox::AcceptRole);
    buttons->addButton(BtnVazgec, QDialogButtonBox::RejectRole);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Pages, 1);
    column->addWidget(buttons);
    resize(520, 420);
    connect(BtnSec, &QPushButton::clicked, this, [this] { guarded([this] { BtnSecClick(); }); });
    // The edits exist by now because addTab above ran embeddedPage and serverPage; the filter
    // gives them enterActionOf's Enter actions.
    for (QLineEdit* field : {ENewFile, ENewDatabase, EServer, EUser, EPassword})
        field->installEventFilter(this);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TFDYSec::embeddedPage()
{
    auto* page = new QWidget;
    const bool turkish = IsTurkishSystem();
    LFiles = new QListWidget(page);
    LFiles->setObjectName(QStringLiteral("LFiles"));
    ENewFile = nameEdit(page, "ENewFile");
    BtnNewFile = button(page, turkish ? QStringLiteral("Yeni veritabanı yarat") : QStringLiteral("Create A New Database"),
                        "BtnNewFile");
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(turkish ? QStringLiteral("Adı") : QStringLiteral("Name"), page));
    row->addWidget(ENewFile, 1);
    row->addWidget(BtnNewFile);
    auto* column = new QVBoxLayout(page);
    column->addWidget(new QLabel(
        turkish ? QStringLiteral("DB klasöründeki veritabanları") : QStringLiteral("Databases in the DB folder"), page));
    column->addWidget(LFiles, 1);
    column->addLayout(row);
    connect(BtnNewFile, &QPushButton::clicked, this, [this] { guarded([this] { BtnNewFileClick(); }); });
    connect(LFiles, &QListWidget::itemDoubleClicked, this, [this] { guarded([this] { BtnSecClick(); }); });
    return page;
}

QWidget* TFDYSec::serverPage()
{
    auto* page = new QWidget;
    const bool turkish = IsTurkishSystem();
    EServer = new QLineEdit(page);
    EServer->setObjectName(QStringLiteral("EServer"));
    EUser = new QLineEdit(page);
    EUser->setObjectName(QStringLiteral("EUser"));
    EPassword = new QLineEdit(page);
    EPassword->setObjectName(QStringLiteral("EPassword"));
    EPassword->setEchoMode(QLineEdit::Password);
    BtnShowDBs = button(page, turkish ? QStringLiteral("Göster") : QStringLiteral("Show &DBs "), "BtnShowDBs");
    LDatabases = new QListWidget(page);
    LDatabases->setObjectName(QStringLiteral("LDatabases"));
    GNewDatabase = new QGroupBox(turkish ? QStringLiteral("Yeni bir veritabanı yarat") : QStringLiteral("Create A New Database"),
                                 page);
    LNewName = new QLabel(turkish ? QStringLiteral("Adı") : QStringLiteral("Name"), GNewDatabase);
    // The label takes clicks through eventFilter, which runs LNewNameClick.
    LNewName->installEventFilter(this);
    ENewDatabase = nameEdit(GNewDatabase, "ENewDatabase");
    BtnCreate = button(GNewDatabase, QStringLiteral("Create"), "BtnCreate");
    // A new server database is made with the session's own connections, which do not exist yet
    // while the start-up is still connecting.
    GNewDatabase->setEnabled(!m_atStartUp);
    auto* newRow = new QHBoxLayout(GNewDatabase);
    newRow->addWidget(LNewName);
    newRow->addWidget(ENewDatabase, 1);
    newRow->addWidget(BtnCreate);
    auto* form = new QFormLayout;
    form->addRow(turkish ? QStringLiteral("SQL Server Adı") : QStringLiteral("Server Name"), EServer);
    form->addRow(turkish ? QStringLiteral("SQL Kullanıcı Adı") : QStringLiteral("SQL User Name"), EUser);
    form->addRow(turkish ? QStringLiteral("SQL Kullanıcı Şifresi") : QStringLiteral("SQL Password"), EPassword);
    auto* column = new QVBoxLayout(page);
    column->addLayout(form);
    column->addWidget(BtnShowDBs, 0, Qt::AlignLeft);
    column->addWidget(LDatabases, 1);
    column->addWidget(GNewDatabase);
    connect(BtnShowDBs, &QPushButton::clicked, this, [this] { guarded([this] { BtnShowDBsClick(); }); });
    connect(BtnCreate, &QPushButton::clicked, this, [this] { guarded([this] { BtnCreateClick(); }); });
    return page;
}

void TFDYSec::showEvent(QShowEvent* event)
{
    TFormML::showEvent(event);
    // The server fields are refilled from connectionParams each time the dialog is shown.
    EServer->setText(connectionParams().ServerName);
    EUser->setText(connectionParams().LoginName);
    EPassword->setText(connectionParams().SQLPassword);
    LFiles->clear();
    LFiles->addItems(desktopDatabaseFiles());
    // Only the part after the last backslash is kept: "X\\Y\\a.sqlite" gives "a.sqlite", matched
    // case-insensitively against the listed files.
    const QString storedFile = storedValue(programIdentity().ProgramIniSection, QStringLiteral("Veri Tabanı Dosyası"))
                                   .section(QLatin1Char('\\'), -1);
    const auto current = LFiles->findItems(storedFile, Qt::MatchFixedString);
    // With no match the first file is selected; with no files item(0) is null and nothing is
    // current.
    LFiles->setCurrentItem(current.isEmpty() ? LFiles->item(0) : current.first());
    // A new station (no setting stored) starts on the embedded page: it needs no server.
    const QString stored = storedValue(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"));
    // The server page opens only when the stored flag is "1" and a server name is known.
    Pages->setCurrentIndex(stored == QLatin1String("1") && !EServer->text().isEmpty() ? ServerPage : EmbeddedPage);
    if (Pages->currentIndex() == ServerPage && EServer->text().isEmpty())
        EServer->setFocus();
    else if (Pages->currentIndex() == EmbeddedPage)
        (LFiles->count() > 0 ? static_cast<QWidget*>(LFiles) : ENewFile)->setFocus();
}

bool TFDYSec::listDatabases()
{
    if (EServer->text().isEmpty())
        ShowMsg(trOrEn(QStringLiteral("Lütfen SQL Server Adını veya IP Adresini Giriniz"),
                       QStringLiteral("Please Enter Server Name or IP Address")));
    if (EUser->text().isEmpty())
        ShowError(trOrEn(QStringLiteral("Lütfen SQL Server Kullanıcı Kodunu ve Şifresini Giriniz."),
                         QStringLiteral("Please Enter SQL User Name and Password")));
    LDatabases->clear();
    // m_listed is cleared before the attempt, so a failed listing leaves Select on the server page
    // refusing.
    m_listed = false;
    try {
        LDatabases->addItems(listServerDatabases({EServer->text(), EUser->text(), EPassword->text()}));
    } catch (const std::exception& e) {
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        // The error text goes through db::maskPasswords before it is shown; returning false stops
        // BtnCreateClick.
        ShowMsg(db::maskPasswords(dbError ? dbError->message() : QString::fromUtf8(e.what())));
        return false;
    }
    m_listed = true;
    // The database the settings name is preselected when the server lists it.
    const auto current = LDatabases->findItems(storedValue(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name")),
                                               Qt::MatchFixedString);
    if (!current.isEmpty())
        LDatabases->setCurrentItem(current.first());
    return true;
}

void TFDYSec::BtnShowDBsClick()
{
    listDatabases();
}

void TFDYSec::BtnSecClick()
{
    if (Pages->currentIndex() == ServerPage) {
        if (EServer->text().isEmpty())
            ShowError(QStringLiteral("Önce Server Adını Yazınız"));
        if (EUser->text().isEmpty())
            ShowError(QStringLiteral("Önce User Adını Yazınız"));
        // Select on the server page needs a listing made in this dialog and a selected database.
        if (!m_listed || !LDatabases->currentItem())
            ShowError(QStringLiteral("Önce Databaseleri Seçiniz"));
        const QString name = LDatabases->currentItem()->text();
        // Declining the confirmation returns with the dialog still open.
        if (!ConfirmMsg(choiceConfirmation(name)))
            return;
        writeServerChoice({EServer->text(), EUser->text(), EPassword->text()}, name);
    } else {
        if (!LFiles->currentItem())
            ShowError(trOrEn(QStringLiteral("Önce bir veritabanı seçiniz veya yenisini yaratınız."),
                             QStringLiteral("Please choose a database or create a new one.")));
        const QString name = LFiles->currentItem()->text();
        if (!ConfirmMsg(choiceConfirmation(name)))
            return;
        writeDesktopChoice(name);
    }
    // false: an existing database was chosen, not one just created.
    finishChoice(false);
}

// The embedded database file is created, with its tables, when the connection first opens it.
void TFDYSec::BtnNewFileClick()
{
    const QString name = ENewFile->text();
    if (name.isEmpty())
        ShowError(QStringLiteral("Please Enter New Database Name"));
    if (!isValidNewDatabaseName(name))
        ShowError(QStringLiteral("Please Enter A Different Database Name"));
    // The file name adds ".sqlite"; the duplicate check ignores case, so "shop" clashes with
    // "Shop.sqlite" and the edit is cleared.
    const QString file = name + QStringLiteral(".sqlite");
    for (const QString& existing : desktopDatabaseFiles())
        if (existing.compare(file, Qt::CaseInsensitive) == 0) {
            ENewFile->clear();
            ShowError(QStringLiteral("Please Enter A Different Database Name"));
        }
    if (!ConfirmMsg(choiceConfirmation(file)))
        return;
    // Only after start-up is createDesktopFile called here.
    if (!m_atStartUp)
        createDesktopFile(file);
    writeDesktopChoice(file);
    finishChoice(false);
}

void TFDYSec::BtnCreateClick()
{
    // Listing first checks the server and credentials and fills LDatabases, so the new name is
    // checked against the server's current databases.
    if (!listDatabases())
        return;
    const QString name = ENewDatabase->text();
    if (name.isEmpty())
        ShowError(QStringLiteral("Please Enter New Database Name"));
    QStringList listed;
    for (int i = 0; i < LDatabases->count(); ++i)
        listed << LDatabases->item(i)->text();
    if (!isFreeNewDatabaseName(name, listed)) {
        ENewDatabase->clear();
        ShowError(QStringLiteral("Please Enter A Different Database Name"));
    }
    // finishChoice runs only when createServerDatabase returns true; true marks the database as
    // newly created.
    if (createServerDatabase({EServer->text(), EUser->text(), EPassword->text()}, name))
        finishChoice(true);
}

void TFDYSec::finishChoice(bool created)
{
    // m_chosen is set before accept, so chosen() reads true once exec returns.
    m_chosen = true;
    accept();
    // At start-up the caller goes on to connect with the written settings.
    if (m_atStartUp)
        return;
    // Opened again with the new settings; the user goes on only when the login's checks still
    // pass there.
    FSDM->DB->open();
    // Rights are read again from the database now worked in, not answered from the one left.
    ClearRightsCache();
    RefreshSessionStatus();
    // The session goes on if the current user is still valid, or if the database was just created
    // and no user is logged in. Otherwise login runs again, and cancelling it quits the
    // application.
    if (currentUserStillValid() || (created && FSDM->User.isEmpty()))
        return;
    if (!TFLogin2::run())
        QCoreApplication::quit();
}

// The name caption decodes a stored password for the administrator, behind the system password.
void TFDYSec::LNewNameClick()
{
    if (!AskSystemPassword())
        return;
    // A cancelled or empty input shows nothing.
    const QString encoded = DialogService::current()
                                .inputText(QStringLiteral("Decode Edilecek"), QStringLiteral("Sifre"), QString(), false)
                                .value_or(QString());
    if (!encoded.isEmpty())
        ShowMsg(DecodePassword(encoded));
}

// Enter in a field does that field's own action; the dialog's default button ("Seç") answers
// Enter only in the lists.
std::function<void()> TFDYSec::enterActionOf(QObject* field)
{
    // Enter in a server field lists the databases. Other objects get an empty function, and
    // eventFilter passes their event on.
    if (field == ENewFile)
        return [this] { BtnNewFileClick(); };
    if (field == ENewDatabase)
        return [this] { BtnCreateClick(); };
    if (field == EServer || field == EUser || field == EPassword)
        return [this] { BtnShowDBsClick(); };
    return {};
}

bool TFDYSec::eventFilter(QObject* watched, QEvent* event)
{
    // The label's mouse release is consumed after running LNewNameClick.
    if (watched == LNewName && event->type() == QEvent::MouseButtonRelease) {
        guarded([this] { LNewNameClick(); });
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            if (const std::function<void()> action = enterActionOf(watched)) {
                guarded(action);
                return true;
            }
    }
    // Events not handled here go on to the base class.
    return TFormML::eventFilter(watched, event);
}

namespace {
bool runChooser(bool atStartUp)
{
    // The dialog has no parent. QPointer becomes null if it is destroyed during exec, so chosen()
    // and deleteLater are reached only for a live dialog.
    QPointer<TFDYSec> form = new TFDYSec(atStartUp);
    form->exec();
    const bool chosen = form && form->chosen();
    if (form)
        form->deleteLater();
    return chosen;
}
}  // namespace

bool TFDYSec::chooseAtStartUp()
{
    // true disables server-database creation and makes finishChoice return right after accept.
    return runChooser(true);
}

bool TFDYSec::chooseAfterStartUp()
{
    // false lets finishChoice reopen the database, reread rights and check the login.
    return runChooser(false);
}
