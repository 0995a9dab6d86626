#pragma once
// What the send window does, without the window: "Bilgileri İste", the single send with its
// checks, and the bulk send to the contacts selected in the phone book. The window copies its
// fields in before a command and shows them again after each change.

#include "messaging/sms/SmsSender.h"
#include "platform/ActionLog.h"

#include <functional>
#include <optional>

// The contacts selected in the phone book, in the order of selection.
class SmsContacts {
public:
    virtual ~SmsContacts() = default;
    virtual int count() const = 0;
    virtual QString mobileAt(int index) const = 0;  // CEPTEL
    virtual void focus(int index) = 0;               // the phone book's current row
};

class SmsSendForm {
public:
    explicit SmsSendForm(SmsSender& sender) : m_sender(sender) {}

    // The window's fields; all empty when it opens.
    SmsAccount account;
    QString phone;
    QString text;
    QString credit;
    QStringList originators;
    QString originator;  // the chosen one (the list's first after "Bilgileri İste")

    // Called whenever a field changed during a command, so the window shows it.
    std::function<void()> changed;

    void requestInfo();
    // The checks, then one message to the phone field's number; its line goes to the send log
    // while a bulk send runs.
    void sendSingle();
    // The bulk send: the account from the settings (the password asked for when none is stored),
    // "Bilgileri İste", a new send log with the message, then every selected contact with a
    // mobile number from the last selected to the first. The log's path, or nothing when stopped
    // before the log was opened.
    std::optional<QString> sendBulk(SmsContacts& contacts);

private:
    void notify() const;
    void checkForSend() const;

    SmsSender& m_sender;
    std::optional<ActionLog> m_log;
};
