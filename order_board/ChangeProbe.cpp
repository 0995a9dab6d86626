/*
 * Implements the change probe: each call reads one value, the data version on the embedded engine
 * or the highest line number on SQL Server, and compares it with the one kept from the previous
 * call.
 */
#include "order_board/ChangeProbe.h"

#include "data/db/Connection.h"

QString ChangeProbe::sqlServerText()
{
    return QStringLiteral("SELECT MAX(COUNTER) AS SONSATIR FROM FSSTRARV WITH(NOLOCK)");
}

bool ChangeProbe::changed()
{
    const QString dataVersion = m_connection->dialect().dataVersionQuery();
    const bool server = dataVersion.isEmpty();
    // A dialect with no data-version query takes the SQL Server probe; within a second of the last
    // one the call answers false without asking the database.
    if (server && m_sinceServerProbe.isValid() && m_sinceServerProbe.elapsed() < kServerIntervalMs)
        return false;
    if (server)
        m_sinceServerProbe.start();
    const db::ResultSet result = m_connection->query(server ? sqlServerText() : dataVersion);
    const QVariant now = result.rows.isEmpty() ? QVariant() : result.rows[0].value(0);
    const bool first = !m_known.isValid();
    const bool differs = !first && now != m_known;
    // A missing value is kept as 0, so the next call has a starting point.
    m_known = now.isValid() ? now : QVariant(0);
    return differs;
}
