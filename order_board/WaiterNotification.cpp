#include "order_board/WaiterNotification.h"

#include "data/SqlHelpers.h"
#include "data/SqlLiterals.h"
#include "data/TNovartaDB.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

QString lookup(const QString& sql)
{
    QString value;
    SQLLookup(sql, nullptr, value);
    return value;
}

// Stores the message and gives the new row's id; 0 when the insert failed and was reported.
int storeMessage(int ticketCounter, const QString& tableNo, const QString& waiterId, const QString& message)
{
    const QString sql = QStringLiteral("INSERT INTO GARSONMSG (FISCOUNTER,MASANO,GARSONID,MESAJ,STATU)  VALUES(")
        + QString::number(ticketCounter) + QLatin1Char(',') + QuotedSQL(tableNo) + QStringLiteral(",0") + waiterId
        + QLatin1Char(',') + QuotedSQL(message) + QStringLiteral(",1)");
    try {
        for (const db::ResultSet& r : FSDM->DB->runBatch(sql + QStringLiteral("; SELECT SCOPE_IDENTITY() AS MSGID ")))
            if (r.hasColumns() && !r.rows.isEmpty())
                return r.rows[0][0].toInt();
    } catch (const db::DbError& e) {
        ReportError(e.message() + QLatin1Char(' ') + sql);
    }
    return 0;
}

QString& lastHubError()
{
    static QString text;
    return text;
}

}  // namespace

QString SendHubRequest(const QString& baseUrl, const QString& resource, const QStringList& names, const QStringList& values)
{
    QUrl url(baseUrl);
    url.setPath(url.path() + resource);
    QStringList pairs;  // built by hand so the order on the wire is the list's order
    for (int i = 0; i < names.size(); ++i)
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(names[i]) + '=' + QUrl::toPercentEncoding(values.value(i)));
    url.setQuery(pairs.join(QLatin1Char('&')));

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setTransferTimeout(kHubTimeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // The cook's clicks wait until the hub answered; the board's own timers keep running.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    const QString body = QString::fromUtf8(reply->readAll());
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    reply->deleteLater();
    lastHubError() = error == QNetworkReply::NoError ? QString() : errorText;
    if (error != QNetworkReply::NoError)
        ShowErrorStop(QStringLiteral("Bağlantı Kurulamadı. Hata: ") + errorText);
    return body;
}

void NotifyWaiter(int ticketCounter, const QString& message, const QString& waiterCode)
{
    const QString ticket = QString::number(ticketCounter);
    const QString tableNo = lookup(QStringLiteral("SELECT MASANO FROM FISARSIV WHERE FISCOUNTER=0") + ticket);
    const QString waiterId = lookup(QStringLiteral("SELECT ID FROM GARSON WHERE GKODU=") + QuotedSQL(waiterCode));
    const int messageId = storeMessage(ticketCounter, tableNo, waiterId, message);

    QStringList names{QStringLiteral("senderName"), QStringLiteral("message"), QStringLiteral("garsonMsgId")};
    QStringList values{waiterCode, message, QString::number(messageId)};
    const QString baseUrl = ConfigValue(QStringLiteral("Adisyon"), QStringLiteral("MobilPOS Mesaj URL"), DefaultHubUrl());
    names << QStringLiteral("connectionId");
    values << lookup(QStringLiteral("SELECT SIGNALID FROM GARSON WHERE GKODU=") + QuotedSQL(waiterCode));
    const QString resource = ConfigValue(QStringLiteral("Adisyon"), QStringLiteral("MobilPOS Garsona Mesaj Method"),
                                         QStringLiteral("/api/SendToClientById"));
    try {
        SendHubRequest(baseUrl, resource, names, values);
    } catch (const SilentAbort&) {
        // The stored row stays: the hand-held programs still find the message there.
        ShowMsg(QLatin1Char('<') + baseUrl + QStringLiteral("> Sayfa Açılamadı.") + QStringLiteral("\r\n")
                + QStringLiteral("Hata.") + lastHubError());
    }
}
