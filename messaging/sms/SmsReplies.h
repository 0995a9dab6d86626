#pragma once
// What the program reads from the providers' replies: the gateway's reply codes, its credit and
// originator list, and the SOAP service's send result.

#include <QString>
#include <QStringList>
#include <optional>

// The text a gateway reply code ("01" … "16") stands for; nothing for any other reply, which is a
// result (the credit and originators, or a message id).
std::optional<QString> gatewayReplyMessage(const QString& reply);

struct ProviderInfo {
    QString credit;
    QStringList originators;  // the first is the one chosen
};

// The credit is the text before the first line feed; every further text that ends with a line
// feed is an originator (a last piece without one is not).
ProviderInfo parseGatewayInfo(const QString& reply);

// The text of <sendSingleSMSResult> in a SOAP reply (the whole reply when it has none): empty when
// it begins "WP:", otherwise without "*OK*".
QString soapSendResult(const QString& soapReply);
