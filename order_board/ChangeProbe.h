#pragma once
// Tells the board between its five-second requeries whether anything it shows may have changed, so
// a new line appears within a second without requerying all the time. On the embedded engine the
// file's data version says whether another connection committed (it costs microseconds); on SQL
// Server one indexed probe of the highest line number, at most once a second.

#include <QElapsedTimer>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

class ChangeProbe {
public:
    explicit ChangeProbe(db::Connection* connection) : m_connection(connection) {}

    // The probe's text on SQL Server: a seek on the clustered key, no scan of the day's lines.
    static QString sqlServerText();
    // Milliseconds between two SQL Server probes.
    static constexpr int kServerIntervalMs = 1000;

    // True when something changed since the last call (not on the first call, which only takes the
    // starting point). Throws the engine's error when the database does not answer.
    bool changed();
    // Forgets the starting point (after a requery the board made for another reason).
    void reset() { m_known = QVariant(); }

private:
    db::Connection* m_connection;
    QVariant m_known;
    QElapsedTimer m_sinceServerProbe;
};
