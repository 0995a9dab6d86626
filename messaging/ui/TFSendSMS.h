#pragma once
// "Mobilus SMS": one message to one number, or, opened from the phone book, to every selected
// contact with a mobile number. The provider is the configured one.

#include "forms/ui/TFormML.h"
#include "messaging/sms/SmsSender.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SmsContacts;
class SmsSendForm;

class TFSendSMS : public TFormML {
    Q_OBJECT
public:
    // Without a sender the configured provider's is made at the first command.
    explicit TFSendSMS(QWidget* parent = nullptr, std::unique_ptr<SmsSender> sender = {});
    ~TFSendSMS() override;

    // The phone book's selection: "&Mesajı Gönder" then sends to all of it.
    void setContacts(SmsContacts* contacts) { m_contacts = contacts; }

    QPlainTextEdit* memMsg;
    QLineEdit* txtUser;
    QLineEdit* txtPw;
    QLineEdit* txtCompany;
    QLineEdit* txtGSMNu;
    QLineEdit* txtCredit;
    QComboBox* cmbOriginator;
    QPushButton* btnBilgi;
    QPushButton* btnGonder;
    QPushButton* btnVazgec;

private:
    SmsSendForm& form();
    void readFields();
    void showFields();
    void requestInfo();
    void sendMessage();

    std::unique_ptr<SmsSender> m_sender;
    std::unique_ptr<SmsSendForm> m_form;
    SmsContacts* m_contacts = nullptr;
};
