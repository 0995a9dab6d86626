/*
 * Password change dialog: user code, old password and the new one twice are handed to
 * ChangePassword. Enter moves focus through the fields. On success m_changed is set, the dialog
 * closes and a confirmation is shown. runFor pre-sets the code, while run leaves it empty so
 * showEvent fills in the session user.
 */
#include "forms/ui/login/TFSifreD.h"

#include "forms/ui/login/LoginWidgets.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "platform/Translate.h"
#include "session/TFSDM.h"
#include "users/PasswordChange.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// Shared by the three password fields: masked and upper-cased.
QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    makeUpperCase(edit);
    return edit;
}
}  // namespace

TFSifreD::TFSifreD(QWidget* parent) : TFormML(parent)
{
    setObjectName(QStringLiteral("FSifreD"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    EKodu = new QLineEdit(this);
    EKodu->setObjectName(QStringLiteral("EKodu"));
    makeUpperCase(EKodu);
    EEski = passwordEdit(this, "EEski");
    EYeni = passwordEdit(this, "EYeni");
    EYeniTekrar = passwordEdit(this, "EYeniTekrar");
    BtnDegistir = new QPushButton(QStringLiteral("&Değiştir"), this);
    BtnDegistir->setObjectName(QStringLiteral("BtnDegistir"));
    BtnDegistir->setDefault(true);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kullanıcı Kodu"), EKodu);
    fields->addRow(QStringLiteral("Eski Şifre"), EEski);
    fields->addRow(QStringLiteral("Yeni Şifre"), EYeni);
    fields->addRow(QStringLiteral("Yeni Şifre (Tekrar)"), EYeniTekrar);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(BtnDegistir, 0, Qt::AlignRight);
    setMinimumWidth(380);
    auto* enter = new EnterMovesFocus(this);
    for (QLineEdit* edit : {EKodu, EEski, EYeni, EYeniTekrar})
        edit->installEventFilter(enter);
    connect(BtnDegistir, &QPushButton::clicked, this, [this] { guarded([this] { BtnDegistirClick(); }); });
}

void TFSifreD::showEvent(QShowEvent* event)
{
    TFormML::showEvent(event);
    // Only a show made by the program fills the code, only when the caller gave none and a data
    // module exists; a code from runFor stays.
    if (!event->spontaneous() && EKodu->text().isEmpty() && FSDM)
        EKodu->setText(FSDM->User);
    (EKodu->text().isEmpty() ? EKodu : EEski)->setFocus();
}

void TFSifreD::BtnDegistirClick()
{
    // On EmptyCode the code field gets focus; any other result but Changed keeps the dialog open
    // with the fields as typed.
    const PasswordChangeResult result = ChangePassword({EKodu->text(), EEski->text(), EYeni->text(), EYeniTekrar->text()});
    if (result == PasswordChangeResult::EmptyCode) {
        EKodu->setFocus();
        return;
    }
    if (result != PasswordChangeResult::Changed)
        return;
    m_changed = true;
    // Accepted before the message, so the dialog is gone when the confirmation appears.
    accept();
    ShowMsg(Translate(QStringLiteral("Şifreniz başarı ile değiştirildi.")));
}

bool TFSifreD::run()
{
    return runFor(QString());
}

bool TFSifreD::runFor(const QString& userCode)
{
    QPointer<TFSifreD> form = new TFSifreD;
    form->EKodu->setText(userCode);
    form->exec();
    // A form already destroyed counts as no change.
    const bool changed = form && form->changed();
    if (form)
        form->deleteLater();
    return changed;
}
