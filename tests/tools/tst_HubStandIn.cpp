// The message-hub stand-in: it must hear the board's request exactly as sent (parameter order,
// decoding), answer as configured, and cope with a request that arrives in pieces.

#include "order_board/WaiterNotification.h"
#include "platform/SilentAbort.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tools/hub/HubStandIn.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Status and body of one HTTP reply as the test client received it.
struct Reply {
    int status = 0;
    QByteArray body;
};

// sendCustomRequest lets one helper send both GET and POST. The QSignalSpy wait runs an event loop
// for up to 5 s. If it times out, the status attribute is invalid and reads as 0.
Reply send(const QByteArray& verb, const QUrl& url)
{
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.sendCustomRequest(QNetworkRequest(url), verb);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    EXPECT_TRUE(finished.wait(5000));
    Reply r{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    delete reply;
    return r;
}

class HubStandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object is made before the hub listens, and listen() with no arguments
        // must succeed. The port is then read back through baseUrl() and port().
        ensureCoreApplication();
        ASSERT_TRUE(hub.listen());
    }
    HubStandIn hub;
};

// The board's own client sends; the stand-in must keep the order and decode every value.
TEST_F(HubStandInTest, HearsTheBoardsRequestInOrderAndDecoded)
{
    ScriptedDialogs dialogs;
    const QStringList names{"senderName", "message", "garsonMsgId", "connectionId"};
    // The message carries brackets, an apostrophe, an ampersand, equals and plus signs and
    // non-ASCII letters, all of which must survive encoding and decoding. The last value is empty
    // so that an empty parameter is still shown to be sent.
    const QStringList values{"G1", "[3] nolu masa için [Çoban's Salata & Ayran=1+1] Hazırlandı.", "42", ""};
    SendHubRequest(hub.baseUrl(), "/api/SendToClientById", names, values);

    ASSERT_EQ(hub.requests().size(), 1);
    const HubRequest& r = hub.requests().first();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/api/SendToClientById");
    EXPECT_EQ(r.accept, "application/json");
    EXPECT_EQ(r.status, 200);
    ASSERT_EQ(r.parameters.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.parameters[i].first, names[i]);
        EXPECT_EQ(r.parameters[i].second, values[i]);
    }
    // The raw query proves the order on the wire. Its end shows the empty connectionId written as
    // a bare "connectionId=".
    EXPECT_TRUE(r.rawQuery.startsWith("senderName=G1&message="));
    EXPECT_TRUE(r.rawQuery.endsWith("&garsonMsgId=42&connectionId="));
    // No dialog means the client took the 200 as success.
    EXPECT_TRUE(dialogs.transcript.isEmpty());
}

struct AnswerCase {
    const char* name;
    QByteArray verb;
    QString path;
    bool failing;
    int status;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class HubAnswerTest : public HubStandInTest, public ::testing::WithParamInterface<AnswerCase> {};

// Each case gets its own hub, so exactly one request is recorded. The body starts with '{' even
// for 404, 405 and 500, and the status the hub recorded must match what the client received.
TEST_P(HubAnswerTest, AnswersWithTheExpectedStatusAndRecordsTheRequest)
{
    const AnswerCase& c = GetParam();
    hub.setFailing(c.failing);
    const Reply reply = send(c.verb, QUrl(hub.baseUrl() + c.path + "?senderName=G2&garsonMsgId=7"));
    EXPECT_EQ(reply.status, c.status);
    EXPECT_TRUE(reply.body.startsWith('{'));
    ASSERT_EQ(hub.requests().size(), 1);
    EXPECT_EQ(hub.requests().first().status, c.status);
    EXPECT_EQ(hub.requests().first().method, QString::fromLatin1(c.verb));
}

// The cases are a normal send (200), a failing hub (500), an unknown path (404) and a POST (405).
// The lambda makes each case's name its test name.
INSTANTIATE_TEST_SUITE_P(Answers, HubAnswerTest,
                         ::testing::Values(AnswerCase{"Sent", "GET", "/api/SendToClientById", false, 200},
                                           AnswerCase{"Failing", "GET", "/api/SendToClientById", true, 500},
                                           AnswerCase{"OtherPath", "GET", "/api/Other", false, 404},
                                           AnswerCase{"NotAGet", "POST", "/api/SendToClientById", false, 405}),
                         [](const auto& info) { return std::string(info.param.name); });

// With --fail the board's client sees an error reply and stops the action, as with a real outage.
TEST_F(HubStandInTest, FailingHubMakesTheBoardsClientReportTheError)
{
    ScriptedDialogs dialogs;
    hub.setFailing(true);
    // The client shows one error dialog and then throws SilentAbort, which stops the action.
    EXPECT_THROW(SendHubRequest(hub.baseUrl(), "/api/SendToClientById", {"senderName"}, {"G1"}), SilentAbort);
    ASSERT_EQ(dialogs.transcript.size(), 1);
    EXPECT_TRUE(dialogs.transcript.first().text.startsWith("Bağlantı Kurulamadı. Hata: "));
}

TEST_F(HubStandInTest, RequestArrivingInPiecesIsAnsweredOnce)
{
    QSignalSpy received(&hub, &HubStandIn::requestReceived);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, hub.port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    // This first write stops in the middle of the Host header, so the blank line that ends the
    // head has not arrived yet.
    socket.write("GET /api/SendToClientById?senderName=G%C3%9C&message=a%20b HTTP/1.1\r\nHo");
    socket.flush();
    // The spy is made before the second write, so a reply that comes while waiting on received is
    // still counted. That is why the check below accepts either an earlier count or a fresh wait.
    QSignalSpy readable(&socket, &QTcpSocket::readyRead);
    EXPECT_FALSE(received.wait(50));  // half a head is no request yet
    socket.write("st: x\r\n\r\n");
    ASSERT_TRUE(received.wait(5000));
    ASSERT_TRUE(readable.count() > 0 || readable.wait(5000));
    EXPECT_TRUE(socket.readAll().startsWith("HTTP/1.1 200 OK\r\n"));
    ASSERT_EQ(hub.requests().size(), 1);
    // %C3%9C is decoded as UTF-8 to Ü, and %20 is decoded to a space.
    EXPECT_EQ(hub.requests().first().parameter("senderName"), "GÜ");
    EXPECT_EQ(hub.requests().first().parameter("message"), "a b");
}

TEST(HubRequestTest, DescribesOneRequestOnOneLine)
{
    HubRequest r;
    r.method = "GET";
    r.path = "/api/SendToClientById";
    r.parameters = decodeQuery("senderName=G1&message=%22x%22%0Ay&garsonMsgId=5&connectionId=");
    r.status = 200;
    // Each value is quoted, and %22 and %0A are decoded first, then escaped as \" and \n. The line
    // ends with "-> " and the status.
    EXPECT_EQ(r.describe(),
              "GET /api/SendToClientById senderName=\"G1\" message=\"\\\"x\\\"\\ny\" garsonMsgId=\"5\" "
              "connectionId=\"\" -> 200");
}

TEST(HubRequestTest, DecodesQueriesKeepingOrderAndPlus)
{
    // Order is kept and '+' stays '+' rather than becoming a space. A key without '=' gets an
    // empty value, "=empty" gives an empty key, the empty segment between && is dropped, and %26
    // decodes to &.
    const auto pairs = decodeQuery("b=2&a=1+1&flag&=empty&&c=%26");
    const QVector<QPair<QString, QString>> expected{{"b", "2"}, {"a", "1+1"}, {"flag", ""}, {"", "empty"}, {"c", "&"}};
    EXPECT_EQ(pairs, expected);
}

}  // namespace
