#pragma once
// A session on a freshly created company database with a small menu, two waiters, today's business
// date and helpers that play the point of sale.

#include "order_board/SoundPlayer.h"
#include "support/SessionFixture.h"
#include "tools/hub/HubStandIn.h"

#include <QStringList>

class TNovartaDB;
// The first column of the first row of a query, as a number.
int scalar(TNovartaDB& db, const QString& sql);

class CountingSound final : public SoundPlayer {
public:
    void play(const QString& file) override
    {
        ++plays;
        lastFile = file;
    }
    int plays = 0;
    QString lastFile;
};

class BoardFixture : public SessionFixture {
public:
    BoardFixture();
    // A ticket for a table; returns its FISCOUNTER.
    int addTicket(const QString& table, const QString& waiter = QStringLiteral("G1"));
    // An order line of a product on a ticket; returns its COUNTER.
    int addLine(int ticket, int productId, const QString& note = {}, const QString& waiter = QStringLiteral("G1"));
    bool isSent(int counter);
    QVector<QVector<QVariant>> messages();

    static constexpr int kSoup = 1;    // food
    static constexpr int kKebab = 2;   // food
    static constexpr int kAyran = 3;   // drinks
    static constexpr int kHidden = 4;  // not shown on boards

private:
    int m_nextTicket = 100;
};

// The requests the hub took (answered 200), in the order they came.
inline QVector<HubRequest> taken(const HubStandIn& hub)
{
    QVector<HubRequest> out;
    for (const HubRequest& r : hub.requests())
        if (r.status == 200)
            out << r;
    return out;
}
