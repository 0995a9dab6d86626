#pragma once
// The bodies sent to the SMS providers. Every value taken from the user or the settings is escaped
// for where it goes (XML text or a form field), so a message with "&", "<" or a closing tag stays
// one message to the numbers given, and a value never reads as a placeholder of a template.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct SmsAccount {
    QString user;
    QString password;
    QString company;  // company code at the gateway; the originator for the SOAP service and the XML post
};

struct SmsMessage {
    QString phone;       // as entered: no normalisation, no length limit
    QString text;
    QString originator;  // the one chosen in the form (the form post's "baslik")
};

using FormFields = QList<QPair<QString, QString>>;

// "&", "<", ">", '"' and "'" as entities.
QString xmlEscaped(const QString& text);
// application/x-www-form-urlencoded, UTF-8, fields in the given order.
QByteArray formEncoded(const FormFields& fields);

// The form post: apiNo=1 sends, apiNo=2 asks for the credit.
FormFields formPostSendFields(const SmsAccount& account, const SmsMessage& message);
FormFields formPostCreditFields(const SmsAccount& account);

// The SOAP 1.1 envelope of sendSingleSMS.
QString soapSendEnvelope(const SmsAccount& account, const SmsMessage& message);
QString soapNamespace();

// A template's "[NAME]" placeholders replaced in one pass by the escaped values; other text stays.
QString fillTemplate(const QString& templateText, const QList<QPair<QString, QString>>& values);
QString xmlPostSendBody(const QString& templateText, const SmsAccount& account, const SmsMessage& message);
QString xmlPostCreditBody(const QString& templateText, const SmsAccount& account);

// The gateway's send (Action 0) and report (Action 4) bodies.
QString gatewaySendBody(const SmsAccount& account, const SmsMessage& message);
QString gatewayReportBody(const SmsAccount& account);

// The text with every form of the secret a body or reply may hold (plain, XML-escaped,
// form-encoded) replaced by asterisks; an empty secret changes nothing.
QString maskSecret(const QString& text, const QString& secret);
