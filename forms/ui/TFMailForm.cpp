/*
 * A mail dialog built on the simple-dialog base: four fields in a labelled form inside Panel3,
 * filled from and read back into a MailFormData. installMailForm registers a runner that builds
 * the form on the stack, shows it modally with the caller's data and hands back the edited data
 * only when the dialog is accepted. Cancelling or closing the box yields no data.
 */
#include "forms/ui/TFMailForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFMailForm::TFMailForm(QWidget* parent) : TFSimple(parent)
{
    setObjectName(QStringLiteral("FMailForm"));
    setWindowTitle(QStringLiteral("Mail Form"));
    BtnPost->setText(QStringLiteral("&Gönder"));

    const auto line = [this](const char* name) {
        auto* edit = new QLineEdit(Panel3);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    eKime = line("eKime");
    eCC = line("eCC");
    eKonu = line("eKonu");
    eIcerik = new QPlainTextEdit(Panel3);
    eIcerik->setObjectName(QStringLiteral("eIcerik"));
    // Tab moves to the next field instead of being typed into the body.
    eIcerik->setTabChangesFocus(true);

    auto* fields = new QFormLayout(Panel3);
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each label is the buddy of its field, so its mnemonic moves focus there. It is also
    // registered with the base form, which passes its double-clicks to Label20DblClick.
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, Panel3);
        l->setBuddy(buddy);
        connectLabelDoubleClick(l);
        return l;
    };
    fields->addRow(label(QStringLiteral("Kime"), eKime), eKime);
    fields->addRow(label(QStringLiteral("CC"), eCC), eCC);
    fields->addRow(label(QStringLiteral("Konu"), eKonu), eKonu);
    fields->addRow(label(QStringLiteral("İçerik"), eIcerik), eIcerik);
    resize(520, 380);
    // The recipient is what the form is opened for.
    eKime->setFocus();
}

void TFMailForm::setData(const MailFormData& data)
{
    eKime->setText(data.to);
    eCC->setText(data.cc);
    eKonu->setText(data.subject);
    eIcerik->setPlainText(data.body);
}

MailFormData TFMailForm::data() const
{
    return {eKime->text(), eCC->text(), eKonu->text(), eIcerik->toPlainText()};
}

void installMailForm()
{
    SetMailFormRunner([](const MailFormData& initial) -> std::optional<MailFormData> {
        TFMailForm form;
        form.Modal = true;
        form.setData(initial);
        // Send is the base's Save button and accepts. Cancel, Escape and the title bar reject, so
        // the caller gets nullopt.
        if (form.exec() != QDialog::Accepted)
            return std::nullopt;
        return form.data();
    });
}
