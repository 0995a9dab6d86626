/*
 * Builds a modal printer picker: a combo box of the given printer names above Print and Cancel
 * buttons. The static choose() runs it over the active window and returns the chosen name.
 */
#include "text_printing/ui/TFDosCikti.h"

#include "platform/Translate.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFDosCikti::TFDosCikti(const QStringList& printers, int selected, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDosCikti"));
    setWindowTitle(Translate(QStringLiteral("Yazici Seçimi"), false));
    auto* label = new QLabel(Translate(QStringLiteral("Lütfen &Yaziciyi Seçiniz :"), false), this);
    PrinterList = new QComboBox(this);
    PrinterList->setObjectName(QStringLiteral("PrnComboBox"));
    PrinterList->addItems(printers);
    // A negative selected index falls back to the first entry of the list.
    PrinterList->setCurrentIndex(selected >= 0 ? selected : 0);
    PrinterList->setMinimumContentsLength(28);
    label->setBuddy(PrinterList);
    BtnYazdir = new QPushButton(Translate(QStringLiteral("Ya&zdir"), false), this);
    BtnYazdir->setDefault(true);
    // With no printers, Print stays disabled, so the dialog can only be rejected.
    BtnYazdir->setEnabled(!printers.isEmpty());
    BtnVazgec = new QPushButton(Translate(QStringLiteral("&Vazgeç"), false), this);
    connect(BtnYazdir, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnYazdir);
    buttons->addWidget(BtnVazgec);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label);
    column->addWidget(PrinterList);
    column->addLayout(buttons);
}

std::optional<QString> TFDosCikti::choose(const QStringList& printers, int selected)
{
    TFDosCikti dialog(printers, selected, QApplication::activeWindow());
    // Even an accepted dialog yields nothing when the current text is empty.
    if (dialog.exec() != QDialog::Accepted || dialog.PrinterList->currentText().isEmpty())
        return std::nullopt;
    return dialog.PrinterList->currentText();
}
