#pragma once
// Tells a waiter that a line is prepared: a message row for the hand-held programs, and a push
// request to the mobile point-of-sale message hub.

#include <QString>
#include <QStringList>

// The hub's address when the installation has not configured one: a hub on this machine.
inline const QString& DefaultHubUrl()
{
    static const QString url = QStringLiteral("http://127.0.0.1:5080");
    return url;
}

// Milliseconds the hub has to answer.
constexpr int kHubTimeoutMs = 5000;

void NotifyWaiter(int ticketCounter, const QString& message, const QString& waiterCode);

// GET baseUrl + resource with the parameters in order and Accept "application/json". A transport
// failure or an error reply is shown and ends the action (silent abort); otherwise the body.
QString SendHubRequest(const QString& baseUrl, const QString& resource, const QStringList& names,
                       const QStringList& values);
