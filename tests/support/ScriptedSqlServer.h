#pragma once
// A scripted SQL Server on loopback, and the loopback listener under it. The server speaks just
// enough TDS 7.4 for FreeTDS to log in, and answers each batch text with the token stream a server
// sends for it, so that what FreeTDS makes of a server's results (several results per batch, column
// descriptions, time-outs, a dropped link) reaches the ODBC engine for real. Tests of any subsystem
// that must see the server's side of a conversation use it.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

// A listening socket on 127.0.0.1 with a port of the system's choosing.
class LoopbackListener {
public:
    LoopbackListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_fd, 8) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on loopback");
        m_port = ntohs(address.sin_port);
    }
    ~LoopbackListener() { close(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int fd() const { return m_fd; }
    quint16 port() const { return m_port; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

// A scripted SQL Server on loopback. It speaks just enough TDS 7.4 for FreeTDS to log in, and answers
// each batch text with the token stream a server sends for it, so that what FreeTDS makes of a
// server's results (several results per batch, column descriptions, time-outs, a dropped link)
// reaches the engine for real.

namespace tds {

inline QByteArray le16(quint16 v)
{
    v = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

inline QByteArray le32(quint32 v)
{
    v = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

inline QByteArray le64(quint64 v)
{
    v = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

inline QByteArray ucs2(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes += le16(c.unicode());
    return bytes;
}

inline QByteArray byteText(const QString& text)
{
    return char(text.size()) + ucs2(text);
}

inline QByteArray withLength(quint8 token, const QByteArray& body)
{
    return char(token) + le16(quint16(body.size())) + body;
}

enum DoneStatus : quint16 { More = 0x01, Count = 0x10, Attention = 0x20 };
enum Command : quint16 { Select = 0xC1, Insert = 0xC3 };

inline QByteArray done(quint16 status, quint16 command = 0, quint64 rows = 0)
{
    return char(0xFD) + le16(status) + le16(command) + le64(rows);
}

inline QByteArray loginReply()
{
    const QByteArray database = withLength(0xE3, char(1) + byteText("OTEL") + byteText("master"));
    const QByteArray ack = withLength(
        0xAD, QByteArray("\x01\x74\x00\x00\x04", 5) + byteText("Stand-in") + QByteArray("\x10\x00\x00\x00", 4));
    return database + ack + done(0);
}

// Version 16.0, encryption not supported: FreeTDS then logs in without TLS.
inline QByteArray preloginReply()
{
    return QByteArray(
        "\x00\x00\x0B\x00\x06\x01\x00\x11\x00\x01\xFF"
        "\x10\x00\x00\x00\x00\x00"
        "\x02",
        18);
}

// Column flags of a description.
// A server outside browse mode marks a table column's updatability "unknown"; FreeTDS takes that
// as writable.
enum ColumnFlag : quint16 { Nullable = 0x01, Writable = 0x08, Identity = 0x10 };

struct Column {
    QString name;
    QByteArray type;
    quint16 flags;
};

inline QByteArray intType()
{
    return QByteArray("\x26\x04", 2);
}
inline QByteArray moneyType()
{
    return QByteArray("\x6E\x08", 2);
}
inline QByteArray bitType()
{
    return QByteArray("\x68\x01", 2);
}
inline QByteArray dateTimeType()
{
    return QByteArray("\x3D", 1);
}
inline QByteArray numericType()
{
    return QByteArray("\x6C\x11\x26\x00", 4);
}  // numeric(38,0), as SCOPE_IDENTITY() gives
inline QByteArray nvarcharType(quint16 characters)
{
    return char(0xE7) + le16(characters * 2) + QByteArray("\x09\x04\xD0\x00\x34", 5);
}

inline QByteArray describe(const QVector<Column>& columns)
{
    QByteArray bytes = char(0x81) + le16(quint16(columns.size()));
    for (const Column& c : columns)
        bytes += le32(0) + le16(c.flags) + c.type + byteText(c.name);
    return bytes;
}

inline QByteArray intValue(qint32 v)
{
    return char(4) + le32(quint32(v));
}
inline QByteArray nullValue()
{
    return QByteArray(1, 0);
}
inline QByteArray bitValue(bool v)
{
    return QByteArray("\x01", 1) + char(v ? 1 : 0);
}
inline QByteArray nvarcharValue(const QString& v)
{
    return le16(quint16(v.size() * 2)) + ucs2(v);
}
inline QByteArray nullText()
{
    return QByteArray("\xFF\xFF", 2);
}

inline QByteArray moneyValue(qint64 tenThousandths)
{
    const auto raw = quint64(tenThousandths);
    return char(8) + le32(quint32(raw >> 32)) + le32(quint32(raw));
}

inline QByteArray dateTimeValue(const QDateTime& dt)
{
    const qint64 days = QDate(1900, 1, 1).daysTo(dt.date());
    const qint64 ticks = qint64(dt.time().msecsSinceStartOfDay()) * 300 / 1000;
    return le32(quint32(days)) + le32(quint32(ticks));
}

inline QByteArray numericValue(quint64 v)
{
    return char(17) + QByteArray("\x01", 1) + le64(v) + le64(0);
}

inline QByteArray row(const QVector<QByteArray>& values)
{
    QByteArray bytes(1, char(0xD1));
    for (const QByteArray& v : values)
        bytes += v;
    return bytes;
}

}  // namespace tds

class ScriptedSqlServer {
public:
    // Replies that are not token streams.
    static inline const QByteArray kHangUp = "<hang up>";   // the server drops the connection
    static inline const QByteArray kSilence = "<silence>";  // no answer until the client cancels

    explicit ScriptedSqlServer(QHash<QString, QByteArray> replies) : m_replies(std::move(replies))
    {
        m_thread = std::thread([this] { serve(); });
    }
    ~ScriptedSqlServer()
    {
        m_stop = true;
        m_thread.join();
    }

    quint16 port() const { return m_listener.port(); }

    QStringList batches() const
    {
        std::lock_guard lock(m_mutex);
        return m_batches;
    }

private:
    enum PacketType : quint8 { Batch = 0x01, Reply = 0x04, Attention = 0x06, Login = 0x10, Prelogin = 0x12 };

    bool waitReadable(int fd) const
    {
        pollfd p{fd, POLLIN, 0};
        while (!m_stop)
            if (::poll(&p, 1, 50) > 0)
                return true;
        return false;
    }

    bool readExactly(int fd, char* data, qsizetype size) const
    {
        while (size > 0) {
            if (!waitReadable(fd))
                return false;
            const ssize_t got = ::recv(fd, data, size_t(size), 0);
            if (got <= 0)
                return false;
            data += got;
            size -= got;
        }
        return true;
    }

    // One client message: its packets up to the one marked last.
    bool readMessage(int fd, quint8& type, QByteArray& payload) const
    {
        payload.clear();
        for (;;) {
            char header[8];
            if (!readExactly(fd, header, sizeof header))
                return false;
            type = quint8(header[0]);
            QByteArray body((quint8(header[2]) << 8 | quint8(header[3])) - 8, Qt::Uninitialized);
            if (!readExactly(fd, body.data(), body.size()))
                return false;
            payload += body;
            if (header[1] & 0x01)
                return true;
        }
    }

    static void send(int fd, const QByteArray& payload)
    {
        constexpr qsizetype kRoom = 4096 - 8;
        for (qsizetype at = 0; at < payload.size() || at == 0; at += kRoom) {
            const QByteArray part = payload.mid(at, kRoom);
            const bool last = at + kRoom >= payload.size();
            const quint16 length = quint16(part.size() + 8);
            const QByteArray packet = QByteArray(1, char(Reply)) + char(last ? 1 : 0) + char(length >> 8) + char(length & 0xFF)
                + QByteArray(2, 0) + char(1) + char(0) + part;
            ::send(fd, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
        }
    }

    // A batch starts with its headers, the first four bytes giving their total length.
    static QString batchText(const QByteArray& payload)
    {
        const qsizetype headers = qFromLittleEndian<quint32>(payload.constData());
        const QByteArray text = payload.mid(headers);
        return QString(reinterpret_cast<const QChar*>(text.constData()), text.size() / 2);
    }

    QByteArray replyTo(const QString& sql)
    {
        std::lock_guard lock(m_mutex);
        m_batches << sql;
        return m_replies.value(sql, tds::done(0));
    }

    // Answers one client until it leaves or the script drops it. Other requests (transaction
    // commands, remote procedure calls) are simply acknowledged.
    void converse(int client)
    {
        quint8 type = 0;
        QByteArray payload;
        while (readMessage(client, type, payload)) {
            if (type == Prelogin) {
                send(client, tds::preloginReply());
                continue;
            }
            const QByteArray reply = type == Batch ? replyTo(batchText(payload))
                : type == Login                    ? tds::loginReply()
                : type == Attention                ? tds::done(tds::Attention)
                                                   : tds::done(0);
            if (reply == kHangUp)
                return;
            if (reply != kSilence)
                send(client, reply);
        }
    }

    void serve()
    {
        while (waitReadable(m_listener.fd())) {
            const int client = ::accept(m_listener.fd(), nullptr, nullptr);
            if (client < 0)
                continue;
            converse(client);
            ::close(client);
        }
    }

    LoopbackListener m_listener;
    QHash<QString, QByteArray> m_replies;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QStringList m_batches;
    std::thread m_thread;
};
