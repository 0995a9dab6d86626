/*
 * Builds the SMS dialog's widgets and joins them to an SmsSendForm, which holds the account, the
 * number, the text, the credit and the originators. Each command first copies the widgets into the
 * form (readFields) and then runs the form's step. The form's changed callback copies the form
 * back into the widgets (showFields), so answers from the provider appear without the dialog
 * asking. The form, and the sender when none was passed in, are made only at the first call of
 * form(), so building the dialog contacts no provider. With contacts set, sending goes to the
 * whole list and opens the returned log; without them, one message goes to the typed number.
 */
#include "messaging/ui/TFSendSMS.h"

#include "messaging/sms/SmsSendForm.h"
#include "platform/SilentAbort.h"
#include "session/export/DesktopOpen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* namedLine(const char* name, QWidget* parent)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(QString::fromLatin1(name));
    return line;
}

// Turning autoDefault off means a focused button does not become the dialog's default, so Enter
// typed in a field does not send the message or request the information.
QPushButton* namedButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TFSendSMS::TFSendSMS(QWidget* parent, std::unique_ptr<SmsSender> sender) : TFormML(parent), m_sender(std::move(sender))
{
    setObjectName(QStringLiteral("FSendSMS"));
    setWindowTitle(QStringLiteral("Mobilus SMS"));

    memMsg = new QPlainTextEdit(this);
    memMsg->setObjectName(QStringLiteral("memMsg"));
    txtUser = namedLine("txtUser", this);
    txtPw = namedLine("txtPw", this);
    txtPw->setEchoMode(QLineEdit::Password);
    txtCompany = namedLine("txtCompany", this);
    txtGSMNu = namedLine("txtGSMNu", this);
    txtCredit = namedLine("txtCredit", this);
    // The credit is shown from the form after a request; the user does not type it, though
    // readFields still copies it back.
    txtCredit->setReadOnly(true);
    cmbOriginator = new QComboBox(this);
    cmbOriginator->setObjectName(QStringLiteral("cmbOriginator"));
    // A provider that names no originators takes the one the user types.
    cmbOriginator->setEditable(true);
    btnBilgi = namedButton("btnBilgi", QStringLiteral("Bilgileri İste"), this);
    btnGonder = namedButton("btnGonder", QStringLiteral("&Mesajı Gönder"), this);
    btnVazgec = namedButton("btnVazgec", QStringLiteral("&Vazgeç"), this);

    auto* message = new QGroupBox(QStringLiteral("Mesajınız"), this);
    (new QVBoxLayout(message))->addWidget(memMsg);

    auto* account = new QGroupBox(QStringLiteral("Kullanıcı Bilgileri"), this);
    auto* accountRows = new QFormLayout(account);
    accountRows->addRow(QStringLiteral("Kullanıcı"), txtUser);
    accountRows->addRow(QStringLiteral("Şifre"), txtPw);
    accountRows->addRow(QStringLiteral("Şirket"), txtCompany);
    accountRows->addRow(QStringLiteral("Telefon No"), txtGSMNu);

    auto* info = new QGroupBox(QStringLiteral("Kredi - Originator Bilgileri"), this);
    auto* infoRows = new QFormLayout(info);
    infoRows->addRow(QStringLiteral("Kredi"), txtCredit);
    infoRows->addRow(QStringLiteral("Originator"), cmbOriginator);
    infoRows->addRow(QString(), btnBilgi);

    auto* side = new QHBoxLayout;
    side->addWidget(account);
    side->addWidget(info);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGonder);
    buttons->addWidget(btnVazgec);
    auto* page = new QVBoxLayout(this);
    page->addWidget(message, 1);
    page->addLayout(side);
    page->addLayout(buttons);
    resize(620, 420);

    // Both provider commands run through guarded, while Vazgeç only rejects the dialog and runs no
    // form step.
    connect(btnBilgi, &QPushButton::clicked, this, [this] { guarded([this] { requestInfo(); }); });
    connect(btnGonder, &QPushButton::clicked, this, [this] { guarded([this] { sendMessage(); }); });
    connect(btnVazgec, &QPushButton::clicked, this, &QDialog::reject);
}

TFSendSMS::~TFSendSMS() = default;

// The form keeps a reference to *m_sender, so the sender must live as long as the form; m_sender
// is declared before m_form, so the form is destroyed first.
SmsSendForm& TFSendSMS::form()
{
    if (!m_form) {
        if (!m_sender)
            m_sender = makeConfiguredSender();
        m_form = std::make_unique<SmsSendForm>(*m_sender);
        // Set once, when the form is made: every later change inside the form redraws the widgets
        // through showFields.
        m_form->changed = [this] { showFields(); };
    }
    return *m_form;
}

void TFSendSMS::readFields()
{
    SmsSendForm& f = form();
    f.account = {txtUser->text(), txtPw->text(), txtCompany->text()};
    f.phone = txtGSMNu->text();
    f.text = memMsg->toPlainText();
    f.credit = txtCredit->text();
    f.originator = cmbOriginator->currentText();
}

void TFSendSMS::showFields()
{
    const SmsSendForm& f = form();
    txtUser->setText(f.account.user);
    txtPw->setText(f.account.password);
    txtCompany->setText(f.account.company);
    txtGSMNu->setText(f.phone);
    txtCredit->setText(f.credit);
    // Clearing first drops the originators of an earlier answer; the edit text is set after
    // addItems, since adding items to an empty combo makes the first one current and would hide
    // the chosen originator.
    cmbOriginator->clear();
    cmbOriginator->addItems(f.originators);
    cmbOriginator->setEditText(f.originator);
    // Each number of a bulk send shows before its request leaves.
    txtGSMNu->repaint();
}

void TFSendSMS::requestInfo()
{
    // Reading the widgets first makes the request use the account as it is typed now, not as the
    // last answer left it.
    readFields();
    form().requestInfo();
}

void TFSendSMS::sendMessage()
{
    readFields();
    // Without a phone book selection, one message goes to the number in txtGSMNu and the dialog
    // stays open for the next one.
    if (!m_contacts) {
        form().sendSingle();
        return;
    }
    // Only when sendBulk returns a log is it opened on the desktop and the dialog accepted; an
    // empty result leaves the dialog open with the fields as they are.
    if (const std::optional<QString> log = form().sendBulk(*m_contacts)) {
        OpenWithDesktop(*log);
        accept();
    }
}
