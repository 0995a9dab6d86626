#pragma once
// SANE's configuration for a test: which devices it loads. SANE looks its configuration folder up
// once per process (SANE_CONFIG_DIR at the first start), so every test of a process shares one
// folder and rewrites its files; SANE reads them again at each start.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class SaneTestConfig {
public:
    // backends: the lines of dll.conf ("test\n" for SANE's test devices, empty for none).
    explicit SaneTestConfig(const QByteArray& backends)
    {
        static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sane-XXXXXX"));
        qputenv("SANE_CONFIG_DIR", folder.path().toLocal8Bit());
        QFile dll(folder.path() + QStringLiteral("/dll.conf"));
        if (dll.open(QIODevice::WriteOnly | QIODevice::Truncate))
            dll.write(backends);
    }
};
