#include "order_board/WaiterOutbox.h"

#include "data/TNovartaDB.h"
#include "data/schema/SchemaAssurance.h"
#include "order_board/BusyScope.h"
#include "order_board/WaiterNotification.h"
#include "platform/DialogService.h"
#include "data/SqlLiterals.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "session/TFSDM.h"

#include <algorithm>

namespace {

// This workstation's messages only: another board sends its own, so none goes out twice.
QString pendingCondition()
{
    return QStringLiteral(" FROM GARSONMSG WHERE HUBTESLIM=0 AND HUBPC=") + QuotedSQL(Environment::current().computerName);
}

// Delivery states: 0 waiting, 2 taken by a board that is sending it now, 1 delivered. Taking a
// message is one conditional update, so two boards of one workstation (in one process or two) that
// both see it waiting never both send it.
bool take(int id)
{
    return FSDM->DB->execute(QStringLiteral("UPDATE GARSONMSG SET HUBTESLIM=2 WHERE ID=:I AND HUBTESLIM=0"),
                             {{QStringLiteral("I"), id}})
        == 1;
}

void giveBack(int id)
{
    FSDM->DB->execute(QStringLiteral("UPDATE GARSONMSG SET HUBTESLIM=0 WHERE ID=:I AND HUBTESLIM=2"),
                      {{QStringLiteral("I"), id}});
}

// A message left taken by a board of this workstation that stopped while sending goes back to the
// waiting ones, once per process (a board starting later must not take back what another board of
// this process is sending).
void releaseStaleTakes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    FSDM->DB->execute(QStringLiteral("UPDATE GARSONMSG SET HUBTESLIM=0 WHERE HUBTESLIM=2 AND HUBPC=:P"),
                      {{QStringLiteral("P"), Environment::current().computerName}});
}

}  // namespace

void WaiterOutbox::ensureColumns()
{
    AddColumnIfMissing(QStringLiteral("GARSONMSG"), QStringLiteral("HUBTESLIM"), QStringLiteral("INT"));
    AddColumnIfMissing(QStringLiteral("GARSONMSG"), QStringLiteral("GKODU"), QStringLiteral("NVARCHAR(20)"));
    AddColumnIfMissing(QStringLiteral("GARSONMSG"), QStringLiteral("SATIRCOUNTER"), QStringLiteral("INT"));
    AddColumnIfMissing(QStringLiteral("GARSONMSG"), QStringLiteral("HUBPC"), QStringLiteral("NVARCHAR(15)"));
    releaseStaleTakes();
}

int WaiterOutbox::store(int ticketCounter, const QString& message, const QString& waiterCode, int lineCounter,
                        db::Connection* connection)
{
    const int id = StoreWaiterMessage(ticketCounter, message, waiterCode, connection);
    connection->execute(QStringLiteral("UPDATE GARSONMSG SET HUBTESLIM=0,GKODU=:G,SATIRCOUNTER=:S,HUBPC=:P WHERE ID=:I"),
                        {{QStringLiteral("G"), waiterCode},
                         {QStringLiteral("S"), lineCounter},
                         {QStringLiteral("P"), Environment::current().computerName},
                         {QStringLiteral("I"), id}});
    return id;
}

bool WaiterOutbox::alreadyTold(int lineCounter)
{
    const db::ResultSet r = FSDM->DB->query(QStringLiteral("SELECT COUNT(*) FROM GARSONMSG WHERE SATIRCOUNTER=:S"),
                                            {{QStringLiteral("S"), lineCounter}});
    return !r.rows.isEmpty() && r.rows[0].value(0).toInt() > 0;
}

int WaiterOutbox::pauseMs(int failures)
{
    if (failures <= 0)
        return 0;
    return std::min(1000 << std::min(failures - 1, 6), 60000);
}

void WaiterOutbox::countPending()
{
    int count = 0;
    try {
        const db::ResultSet r = FSDM->DB->query(QStringLiteral("SELECT COUNT(*)") + pendingCondition());
        count = r.rows.isEmpty() ? 0 : r.rows[0].value(0).toInt();
    } catch (const db::DbError&) {
        return;  // the board shows the outage; the count waits for the database
    }
    m_counted = true;
    if (count != m_pending) {
        m_pending = count;
        emit pendingChanged(count);
    }
}

void WaiterOutbox::deliver(bool force)
{
    // Nothing is looked for while nothing waits: new messages come with a forced delivery.
    if (m_delivering || (!force && (!m_nextTry.hasExpired() || (m_counted && m_pending == 0))))
        return;
    BusyScope sending(m_delivering);
    db::ResultSet waiting;
    try {
        waiting = FSDM->DB->query(QStringLiteral("SELECT ID,GKODU,MESAJ") + pendingCondition() + QStringLiteral(" ORDER BY ID"));
    } catch (const db::DbError&) {
        return;
    }
    for (const QVector<QVariant>& row : waiting.rows) {
        const int id = row[0].toInt();
        try {
            if (!take(id))
                continue;  // another board of this workstation is sending it
        } catch (const db::DbError&) {
            break;
        }
        const HubCall call = hubCallFor(row[1].toString(), row[2].toString(), id);
        if (const std::optional<QString> error = TryHubRequest(call)) {
            try {
                giveBack(id);
            } catch (const db::DbError&) {
                // left taken; the next start of a board here gives it back
            }
            fail(call.baseUrl, *error);
            break;
        }
        // Marked before anything else can run: the hub has it, it must never go a second time.
        try {
            FSDM->DB->execute(QStringLiteral("UPDATE GARSONMSG SET HUBTESLIM=1 WHERE ID=:I"), {{QStringLiteral("I"), id}});
        } catch (const db::DbError&) {
            break;
        }
        m_failures = 0;
        m_toldOutage = false;
        m_nextTry = QDeadlineTimer(0);
    }
    countPending();
}

void WaiterOutbox::fail(const QString& baseUrl, const QString& error)
{
    ++m_failures;
    m_nextTry = QDeadlineTimer(pauseMs(m_failures));
    if (m_toldOutage)
        return;
    m_toldOutage = true;
    // The hub's two messages, once for the whole outage; the messages wait in the table meanwhile.
    DialogService::current().message(MessageKind::Error, hubFailureText(error));
    ShowMsg(hubPageFailureText(baseUrl, error));
}
