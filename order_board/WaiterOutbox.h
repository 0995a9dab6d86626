#pragma once
// The waiter messages that the hub has not taken yet. A message row is stored together with the
// line's flag (one transaction) and marked delivered only once the hub took it, so neither a crash
// between the two nor a hub that is down loses a message. Undelivered messages go out again, in
// the order they were stored, with a pause that grows while the hub stays away; the two failure
// dialogs come once per outage. The hand-held programs read GARSONMSG as before: the delivery
// state is a column of its own (HUBTESLIM: empty for rows of other programs, 0 waiting, 1 taken),
// with the workstation that sends it (HUBPC), the waiter's code and the line it is about.

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

namespace db {
class Connection;
}

class WaiterOutbox : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Adds the outbox's columns to GARSONMSG (once per database).
    static void ensureColumns();
    // Stores the message of a prepared line, waiting for the hub. Runs inside the caller's
    // transaction; the engine's error reaches the caller. Returns the GARSONMSG id.
    static int store(int ticketCounter, const QString& message, const QString& waiterCode, int lineCounter,
                     db::Connection* connection);
    // Whether the waiter was already told about this line (a line recalled and prepared again).
    static bool alreadyTold(int lineCounter);

    // Sends what waits, oldest first, until the hub refuses one. Does nothing before the pause
    // after a failure has passed, unless forced.
    void deliver(bool force = false);
    // Messages not yet taken by the hub (as last counted).
    int pending() const { return m_pending; }
    // The pause before the next try after this many failures in a row: 1 s, doubling, at most a minute.
    static int pauseMs(int failures);
    int failuresInARow() const { return m_failures; }

signals:
    void pendingChanged(int count);

private:
    void countPending();
    void fail(const QString& baseUrl, const QString& error);

    bool m_delivering = false;
    bool m_toldOutage = false;
    int m_failures = 0;
    int m_pending = 0;
    bool m_counted = false;
    QDeadlineTimer m_nextTry{0};
};
