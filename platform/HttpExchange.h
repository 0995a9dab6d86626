#pragma once
// One blocking HTTP request, as every caller of an outside service here makes it: the caller waits
// on a local event loop that takes no user input, so timers keep running while clicks wait. HTTPS
// addresses are checked against the system's certificates; nothing switches that check off.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

struct HttpCall {
    QByteArray method = "GET";
    QUrl url;
    QByteArray body;  // sent whenever it is not empty, with a GET too
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers;
    int timeoutMs = 5000;  // a peer that sends nothing for this long fails the request
};

// The step at which a request failed: the address could not be used, the request could not be
// delivered (no connection, refused, cut while sending), or no good answer came back (time-out,
// connection lost, an error status).
enum class HttpStage { None, Open, Send, Read };

struct HttpAnswer {
    int status = 0;
    QByteArray body;  // also the body of an error status
    QString error;    // the transport's or the status's text; empty on success
    HttpStage failedAt = HttpStage::None;

    bool ok() const { return failedAt == HttpStage::None; }
};

HttpAnswer ExchangeHttp(const HttpCall& call);
