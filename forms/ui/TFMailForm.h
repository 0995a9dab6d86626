#pragma once
// The mail form: asks for the recipients, CC, subject and body of a mail that its caller left
// without a recipient.

#include "forms/ui/TFSimple.h"
#include "session/mail/MailService.h"

class QLineEdit;
class QPlainTextEdit;

class TFMailForm : public TFSimple {
    Q_OBJECT
public:
    explicit TFMailForm(QWidget* parent = nullptr);

    QLineEdit* eKime;
    QLineEdit* eCC;
    QLineEdit* eKonu;
    QPlainTextEdit* eIcerik;

    void setData(const MailFormData& data);
    MailFormData data() const;
};

// Makes AskMailData show this form (modally).
void installMailForm();
