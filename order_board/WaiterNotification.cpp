/*
 * Keeps a waiter's "prepared" message as a GARSONMSG row and pushes it to the message hub with an
 * HTTP GET. NotifyWaiter reads the ticket's table and the waiter's id, stores the row through
 * storeMessage, builds the request with hubCallFor and sends it through SendHubRequest.
 * SendHubRequest wraps the dialog-free TryHubRequest. It keeps the hub's error text in per-session
 * state, then shows it and ends the action. StoreWaiterMessage is the insert alone, and it lets
 * the engine's error through to its caller.
 */
#include "order_board/WaiterNotification.h"

#include "session/SessionState.h"

#include "order_board/BoardConfig.h"
#include "session/SettingRead.h"

#include "data/SqlHelpers.h"
#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"

#include "platform/HttpExchange.h"

#include <QUrl>

namespace {

// Gives whatever SQLLookup writes into value, and an empty string when it writes nothing.
QString lookup(const QString& sql)
{
    QString value;
    SQLLookup(sql, nullptr, value);
    return value;
}

// Table number and message are quoted. The waiter id follows a literal 0, so an empty id becomes
// GARSONID 0 and id "7" becomes 07, read as 7. STATU is always 1.
QString insertText(int ticketCounter, const QString& tableNo, const QString& waiterId, const QString& message)
{
    return QStringLiteral("INSERT INTO GARSONMSG (FISCOUNTER,MASANO,GARSONID,MESAJ,STATU)  VALUES(")
        + QString::number(ticketCounter) + QLatin1Char(',') + QuotedSQL(tableNo) + QStringLiteral(",0") + waiterId
        + QLatin1Char(',') + QuotedSQL(message) + QStringLiteral(",1)");
}

// The insert and the identity it generated, in one batch; the engine's error reaches the caller.
int insertMessage(const QString& sql, db::Connection* connection)
{
    // The first result set with columns and a row is the SELECT's, so its first cell is the new
    // id; with none, the result is 0.
    for (const db::ResultSet& r : connection->runBatch(sql + QStringLiteral("; SELECT SCOPE_IDENTITY() AS MSGID ")))
        if (r.hasColumns() && !r.rows.isEmpty())
            return r.rows[0][0].toInt();
    return 0;
}

// Stores the message and gives the new row's id; 0 when the insert failed and was reported.
int storeMessage(int ticketCounter, const QString& tableNo, const QString& waiterId, const QString& message)
{
    const QString sql = insertText(ticketCounter, tableNo, waiterId, message);
    // A failed insert is reported together with its SQL text and gives 0, so the caller goes on to
    // the hub with id 0.
    try {
        return insertMessage(sql, FSDM->DB);
    } catch (const db::DbError& e) {
        ReportError(e.message() + QLatin1Char(' ') + sql);
    }
    return 0;
}

struct LastHubError {
    QString text;
};

// SendHubRequest writes this before it aborts, so the catch in NotifyWaiter can still read the
// error afterwards.
QString& lastHubError()
{
    return sessionPart<LastHubError>().text;
}

}  // namespace

QString hubFailureText(const QString& error)
{
    return QStringLiteral("Bağlantı Kurulamadı. Hata: ") + error;
}

QString hubPageFailureText(const QString& baseUrl, const QString& error)
{
    // Gives "<url> Sayfa Açılamadı.", a line break, then "Hata." joined directly to the error.
    return QLatin1Char('<') + baseUrl + QStringLiteral("> Sayfa Açılamadı.") + QStringLiteral("\r\n") + QStringLiteral("Hata.")
        + error;
}

std::optional<QString> TryHubRequest(const HubCall& call, QString* body)
{
    QUrl url(call.baseUrl);
    // The resource is appended as plain text to the base URL's own path, with no separator added.
    url.setPath(url.path() + call.resource);
    QStringList pairs;  // built by hand so the order on the wire is the list's order
    for (int i = 0; i < call.names.size(); ++i)
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(call.names[i]) + '='
                                     + QUrl::toPercentEncoding(call.values.value(i)));
    url.setQuery(pairs.join(QLatin1Char('&')));

    HttpCall http;
    http.url = url;
    http.headers = {{"Accept", "application/json"}};
    http.timeoutMs = kHubTimeoutMs;
    // The cook's clicks wait until the hub answered; the board's own timers keep running.
    const HttpAnswer answer = ExchangeHttp(http);
    // The body is filled even when the exchange failed.
    if (body)
        *body = QString::fromUtf8(answer.body);
    if (!answer.ok())
        return answer.error;
    return std::nullopt;
}

QString SendHubRequest(const QString& baseUrl, const QString& resource, const QStringList& names, const QStringList& values)
{
    QString body;
    const std::optional<QString> error = TryHubRequest({baseUrl, resource, names, values}, &body);
    // Cleared on success, so an older error is never shown for a later send.
    lastHubError() = error.value_or(QString());
    if (error)
        ShowErrorStop(hubFailureText(*error));
    return body;
}

HubCall hubCallFor(const QString& waiterCode, const QString& message, int messageId)
{
    HubCall call;
    call.names = QStringList{QStringLiteral("senderName"), QStringLiteral("message"), QStringLiteral("garsonMsgId")};
    call.values = QStringList{waiterCode, message, QString::number(messageId)};
    call.baseUrl = config(BoardSetting::HubUrl);
    // connectionId goes last, after senderName, message and garsonMsgId, and the wire keeps that
    // order.
    call.names << QStringLiteral("connectionId");
    call.values << lookup(QStringLiteral("SELECT SIGNALID FROM GARSON WHERE GKODU=") + QuotedSQL(waiterCode));
    call.resource = config(BoardSetting::HubMethod);
    return call;
}

int StoreWaiterMessage(int ticketCounter, const QString& message, const QString& waiterCode, db::Connection* connection)
{
    const QString ticket = QString::number(ticketCounter);
    // The literal 0 before the counter mirrors the waiter id in insertText.
    const QString tableNo = lookup(QStringLiteral("SELECT MASANO FROM FISARSIV WHERE FISCOUNTER=0") + ticket);
    const QString waiterId = lookup(QStringLiteral("SELECT ID FROM GARSON WHERE GKODU=") + QuotedSQL(waiterCode));
    // With no connection given, the session's connection takes the insert.
    return insertMessage(insertText(ticketCounter, tableNo, waiterId, message), connection ? connection : FSDM->DB);
}

void NotifyWaiter(int ticketCounter, const QString& message, const QString& waiterCode)
{
    const QString ticket = QString::number(ticketCounter);
    const QString tableNo = lookup(QStringLiteral("SELECT MASANO FROM FISARSIV WHERE FISCOUNTER=0") + ticket);
    const QString waiterId = lookup(QStringLiteral("SELECT ID FROM GARSON WHERE GKODU=") + QuotedSQL(waiterCode));
    const int messageId = storeMessage(ticketCounter, tableNo, waiterId, message);
    const HubCall call = hubCallFor(waiterCode, message, messageId);
    // The abort that SendHubRequest raises ends here as a plain message naming the hub address and
    // the recorded error.
    try {
        SendHubRequest(call.baseUrl, call.resource, call.names, call.values);
    } catch (const SilentAbort&) {
        // The stored row stays: the hand-held programs still find the message there.
        ShowMsg(hubPageFailureText(call.baseUrl, lastHubError()));
    }
}
