#pragma once
// The raw-print component: sends a file to a printer unchanged. The session owns one that every
// text print uses. The job is handed over in one call, so no other print can start meanwhile; the
// windows keep their print actions disabled while busy() is true.

#include <QObject>
#include <functional>

class TTranPrn : public QObject {
    Q_OBJECT
public:
    explicit TTranPrn(QObject* parent = nullptr);

    using Event = std::function<void(TTranPrn&)>;
    using ErrorEvent = std::function<void(TTranPrn&, const QString& text)>;

    QString FileName;
    QString PrinterName;
    QString DocumentName;  // the file name when empty
    bool DefaultMessage = true;

    Event OnBeforePrint;
    Event OnAfterPrint;
    ErrorEvent OnOpenPrinterError;
    ErrorEvent OnOpenFileError;
    ErrorEvent OnStartDocPrinterError;
    ErrorEvent OnWritePrinterError;

    bool Print();

    static bool busy();
    // The session's instance.
    static TTranPrn& session();

signals:
    void busyChanged(bool busy);

private:
    void fail(const ErrorEvent& handler, const QString& text);
};
