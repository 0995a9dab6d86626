#pragma once
// Scanner access through SANE. The library is initialised with the first object and left when the
// last one goes; a device stays open between a change of its settings and the scan that uses them.

#include "utilities/scanning/Scanner.h"

#include <QByteArray>
#include <QHash>

class SaneScanner final : public Scanner {
public:
    SaneScanner();
    ~SaneScanner() override;
    SaneScanner(const SaneScanner&) = delete;
    SaneScanner& operator=(const SaneScanner&) = delete;

    QStringList devices() override;
    ScanResult scan(int device, int dpi) override;
    QVector<ScanOption> options(int device, QString* error) override;
    QString setOption(int device, const ScanOption& option, const QVariant& value) override;

private:
    void* handleOf(int device, QString* error);  // opens the device on first use
    void closeAll();

    bool m_initialised = false;
    QList<QByteArray> m_names;  // the devices' SANE names, in list order
    QHash<QByteArray, void*> m_open;
};
