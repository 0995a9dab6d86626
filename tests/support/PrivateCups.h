#pragma once
// A CUPS scheduler of the test's own (CUPS does not start by itself on these machines): a private
// configuration in a temporary folder, listening on a free loopback port, stopped with the test; and
// the printer's end of a socket device, which receives a job's bytes exactly as the queue sends them.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <string>

inline quint16 freeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A scheduler of its own in a temporary folder, stopped with the test.
class PrivateCups {
public:
    PrivateCups()
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                             {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (cupsd.isEmpty() || !m_dir.isValid()) {
            m_problem = "cupsd is not installed (tools/setup.sh installs the cups package)";
            return;
        }
        QDir root(m_dir.path());
        for (const char* sub : {"spool", "cache", "state", "log", "ppd"})
            root.mkpath(QString::fromLatin1(sub));
        m_port = freeLoopbackPort();
        write(QStringLiteral("cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                             "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
                  .arg(m_dir.path()));
        write(QStringLiteral("cupsd.conf"),
              QStringLiteral("Listen 127.0.0.1:%1\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(m_port));
        m_cupsd.start(cupsd,
                      {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
                       QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))});
        if (!m_cupsd.waitForStarted(5000) || !waitForPort()) {
            m_problem = "cupsd could not start: " + m_cupsd.readAllStandardError().toStdString();
            return;
        }
        qputenv("CUPS_SERVER", server().toUtf8());
        cupsSetServer(nullptr);  // read CUPS_SERVER again
    }

    ~PrivateCups()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }

    const std::string& problem() const { return m_problem; }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // A raw queue whose device is a socket on loopback, made the default destination.
    bool addRawQueue(const QString& name, quint16 devicePort)
    {
        QProcess lpadmin;
        lpadmin.start(QStringLiteral("lpadmin"),
                      {QStringLiteral("-h"), server(), QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("socket://127.0.0.1:%1").arg(devicePort), QStringLiteral("-m"), QStringLiteral("raw")});
        if (!lpadmin.waitForFinished(15000) || lpadmin.exitCode() != 0)
            return false;
        lpadmin.start(QStringLiteral("lpadmin"), {QStringLiteral("-h"), server(), QStringLiteral("-d"), name});
        return lpadmin.waitForFinished(15000) && lpadmin.exitCode() == 0;
    }

private:
    void write(const QString& name, const QString& text)
    {
        QFile f(QDir(m_dir.path()).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
    }

    bool waitForPort()
    {
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && m_cupsd.state() == QProcess::Running) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            if (probe.waitForConnected(200))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    quint16 m_port = 0;
    std::string m_problem;
};

// The printer's end of the socket device: collects everything one connection sends.
class DeviceListener {
public:
    DeviceListener() { m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }

    QByteArray receive(int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        if (!m_server.waitForNewConnection(timeoutMs))
            return {};
        QTcpSocket* socket = m_server.nextPendingConnection();
        QByteArray data;
        while (!deadline.hasExpired()) {
            if (socket->waitForReadyRead(200))
                data += socket->readAll();
            if (socket->state() != QAbstractSocket::ConnectedState)
                break;
        }
        return data + socket->readAll();
    }

private:
    QTcpServer m_server;
};


// A test with a scheduler of its own and one raw queue "RAPOR" on a socket device, the default
// destination; skipped where CUPS is not installed.
class PrivateCupsQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!cups.problem().empty())
            GTEST_SKIP() << cups.problem();
        ASSERT_TRUE(cups.addRawQueue(QStringLiteral("RAPOR"), device.port()));
    }

    PrivateCups cups;
    DeviceListener device;
};
