#pragma once
// Tells a waiter that a line is prepared: a message row for the hand-held programs, and a push
// request to the mobile point-of-sale message hub.

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

// The hub's address when the installation has not configured one: a hub on this machine.
inline const QString& DefaultHubUrl()
{
    static const QString url = QStringLiteral("http://127.0.0.1:5080");
    return url;
}

// Milliseconds the hub has to answer.
constexpr int kHubTimeoutMs = 5000;

void NotifyWaiter(int ticketCounter, const QString& message, const QString& waiterCode);

// The message row of NotifyWaiter alone, its id returned; a failed insert throws the engine's error.
// Written on the given connection (the session's when null), so it joins that connection's transaction.
int StoreWaiterMessage(int ticketCounter, const QString& message, const QString& waiterCode,
                       db::Connection* connection = nullptr);

// One request to the hub: address and parameters in wire order.
struct HubCall {
    QString baseUrl;
    QString resource;
    QStringList names;
    QStringList values;
};
// The request for a stored message: sender, message, its id and the waiter's connection at the hub
// (read now, so a message sent late goes to the connection the waiter has then).
HubCall hubCallFor(const QString& waiterCode, const QString& message, int messageId);
// Sends without any dialog: the hub's error text, or an empty optional when it took the message.
std::optional<QString> TryHubRequest(const HubCall& call, QString* body = nullptr);
// The two texts a failed send shows: the connection failure and the page that could not be opened.
QString hubFailureText(const QString& error);
QString hubPageFailureText(const QString& baseUrl, const QString& error);

// GET baseUrl + resource with the parameters in order and Accept "application/json". A transport
// failure or an error reply is shown and ends the action (silent abort); otherwise the body.
QString SendHubRequest(const QString& baseUrl, const QString& resource, const QStringList& names, const QStringList& values);
