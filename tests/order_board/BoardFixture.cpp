/*
 * Seeds a company database for the order board tests and plays the point of sale. The constructor
 * adds four products, two waiters and the business date. The helpers add tickets and order lines
 * and read back a line's sent flag and the waiter messages.
 */
#include "BoardFixture.h"

#include "data/TNovartaDB.h"

int scalar(TNovartaDB& db, const QString& sql)
{
    // value(0) returns a default on a missing row or column, so an empty result gives 0 instead of
    // failing.
    return db.query(sql).rows.value(0).value(0).toInt();
}

BoardFixture::BoardFixture() : SessionFixture({}, true)
{
    db().execute(
        "INSERT INTO STOK (STOKID, ADI, EK5, POSTURU) VALUES (1, 'Mercimek Çorbası', 'LCD', '1'), "
        "(2, 'Adana Kebap', 'LCD', '1'), (3, 'Ayran', 'LCD', '2'), (4, 'Ekmek', NULL, '1')");
    db().execute("INSERT INTO GARSON (GKODU, GADI, SIGNALID) VALUES ('G1', 'Ali', 'conn-ali'), ('G2', 'Ayşe', NULL)");
    db().execute("INSERT INTO PTARIH (TARIH) VALUES ('2026-12-14 00:00:00')");
}

int BoardFixture::addTicket(const QString& table, const QString& waiter)
{
    // Tickets are numbered from 101 on, and FISNO is shifted by 5000 (ticket 101 gets FISNO 5101).
    const int ticket = ++m_nextTicket;
    db().execute(
        "INSERT INTO FISARSIV (FISCOUNTER, MASANO, TARIH, FISNO, GARSONKODU) VALUES (:F, :M, '2026-12-14 00:00:00', :N, :G)",
        {{"F", ticket}, {"M", table}, {"N", ticket + 5000}, {"G", waiter}});
    return ticket;
}

int BoardFixture::addLine(int ticket, int productId, const QString& note, const QString& waiter)
{
    // The insert and SCOPE_IDENTITY() run in one batch, and the new COUNTER is read from the last
    // result set.
    const auto results = db().runBatch(
        "INSERT INTO FSSTRARV (FISCOUNTER, STOKID, ADET, ACIKLAMA, GARSONKODU, SAAT) VALUES (:F, :S, 1, :A, :G, "
        "'2026-12-14 19:30:00'); SELECT SCOPE_IDENTITY()",
        {{"F", ticket}, {"S", productId}, {"A", note}, {"G", waiter}});
    return results.last().rows[0][0].toInt();
}

bool BoardFixture::isSent(int counter)
{
    return db().query("SELECT GONDERILDI FROM FSSTRARV WHERE COUNTER=:C", {{"C", counter}}).rows[0][0].toBool();
}

QVector<QVector<QVariant>> BoardFixture::messages()
{
    return db().query("SELECT FISCOUNTER, MASANO, GARSONID, MESAJ, STATU FROM GARSONMSG ORDER BY ID").rows;
}
