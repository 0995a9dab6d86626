/*
 * Modal prompt for one password, whose result ask returns as an optional. OK copies the typed text
 * into Sifre and sets SifreGirildi; Cancel clears both. Any other close leaves SifreGirildi false.
 * installPasswordWindow registers ask as the rights service's prompt.
 */
#include "forms/ui/login/TFSifreGir.h"

#include "forms/ui/login/LoginWidgets.h"
#include "users/PasswordGuards.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TFSifreGir::TFSifreGir(QWidget* parent) : TFormML(parent)
{
    setObjectName(QStringLiteral("FSifreGir"));
    setWindowTitle(QStringLiteral("Şifre Giriş"));
    Label1 = new QLabel(QStringLiteral("Sistem Şifrenizi Giriniz."), this);
    ESifre = new QLineEdit(this);
    ESifre->setObjectName(QStringLiteral("ESifre"));
    ESifre->setEchoMode(QLineEdit::Password);
    makeUpperCase(ESifre);
    BtnTamam = new QPushButton(QStringLiteral("&Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnTamam->setDefault(true);
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(BtnTamam, QDialogButtonBox::AcceptRole);
    buttons->addButton(BtnVazgec, QDialogButtonBox::RejectRole);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Label1);
    column->addWidget(ESifre);
    column->addWidget(buttons);
    setMinimumWidth(320);
    // The text is copied before accept so ask can read it after exec returns.
    connect(BtnTamam, &QPushButton::clicked, this, [this] {
        SifreGirildi = true;
        Sifre = ESifre->text();
        accept();
    });
    connect(BtnVazgec, &QPushButton::clicked, this, [this] {
        SifreGirildi = false;
        Sifre.clear();
        reject();
    });
}

std::optional<QString> TFSifreGir::ask(const QString& caption)
{
    QPointer<TFSifreGir> form = new TFSifreGir;
    form->setWindowTitle(caption);
    form->exec();
    std::optional<QString> typed;
    // Cancel, Esc or a destroyed form give no value; OK on an empty field gives an optional
    // holding an empty string, unlike a cancel.
    if (form && form->SifreGirildi)
        typed = form->Sifre;
    if (form)
        form->deleteLater();
    return typed;
}

void installPasswordWindow()
{
    installPasswordPrompt([](const QString& caption) { return TFSifreGir::ask(caption); });
}
