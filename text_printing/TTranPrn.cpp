/*
 * Sends a file's bytes unchanged to the installed RawPrinter behind a busy flag kept per session
 * and shared by every TTranPrn. Print raises the flag through BusyScope, runs OnBeforePrint, reads
 * the file and hands it over, turning each failure status into its error handler or message;
 * OnAfterPrint runs only after success.
 */
#include "text_printing/TTranPrn.h"

#include "session/SessionState.h"

#include "text_printing/RawPrinter.h"
#include "platform/Messages.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Set while a job of any printer port is being sent.
struct Printing {
    bool on = false;
};
bool& printing()
{
    return sessionPart<Printing>().on;
}

// The destructor clears the flag and signals busyChanged(false) on every return of Print, error
// returns included.
class BusyScope {
public:
    explicit BusyScope(TTranPrn& owner) : m_owner(owner)
    {
        printing() = true;
        emit m_owner.busyChanged(true);
    }
    ~BusyScope()
    {
        printing() = false;
        emit m_owner.busyChanged(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TTranPrn& m_owner;
};

}  // namespace

TTranPrn::TTranPrn(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("TranPrn"));
}

bool TTranPrn::busy()
{
    return printing();
}

TTranPrn& TTranPrn::session()
{
    // The workstation's printer port is one for the process, and windows watch its busy signal.
    static TTranPrn instance;
    return instance;
}

void TTranPrn::fail(const ErrorEvent& handler, const QString& text)
{
    // A set handler replaces the message; with neither a handler nor DefaultMessage the failure
    // shows only as Print returning false.
    if (handler)
        handler(*this, text);
    else if (DefaultMessage)
        ShowMsg(text);
}

bool TTranPrn::Print()
{
    // A call while busy, such as one from a busyChanged slot, returns false with no events or
    // messages.
    if (printing())
        return false;
    BusyScope busyScope(*this);
    if (OnBeforePrint)
        OnBeforePrint(*this);
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(OnOpenFileError, QStringLiteral("Error:OpenFile!"));
        return false;
    }
    const QByteArray data = file.readAll();
    file.close();
    const QString document = DocumentName.isEmpty() ? QFileInfo(FileName).fileName() : DocumentName;
    switch (RawPrinter::current().printRaw(PrinterName, document, data)) {
    case RawPrintStatus::OpenPrinterFailed: fail(OnOpenPrinterError, QStringLiteral("Error:OpenPrinter!")); return false;
    case RawPrintStatus::StartDocFailed: fail(OnStartDocPrinterError, QStringLiteral("Error:StartDocPrinter!")); return false;
    case RawPrintStatus::WriteFailed: fail(OnWritePrinterError, QStringLiteral("Error:WritePrinter!")); return false;
    case RawPrintStatus::Ok: break;
    }
    if (OnAfterPrint)
        OnAfterPrint(*this);
    return true;
}
