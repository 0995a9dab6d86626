/*
 * Drives the please-wait window during an export: the constructor shows it, advance and pumpIfDue
 * refresh its count text, and the destructor hides it. Each pump serves pending events other than
 * user input and records the longest gap between pumps. waitFor runs a job on another thread with
 * std::async and keeps pumping every 50 ms until the job finishes.
 */
#include "session/export/ExportProgress.h"

#include "platform/Messages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <future>

namespace {
constexpr qint64 kPumpEveryMs = 100;
}

ExportProgress::ExportProgress(const QString& text, qint64 total) : m_text(text), m_total(total)
{
    ShowPleaseWait(text);
    pump();
}

ExportProgress::~ExportProgress()
{
    HidePleaseWait();
}

void ExportProgress::pumpIfDue(qint64 done)
{
    // The count shows from the first row on, however fast the rows are written; then at the pace
    // of the pump.
    if (m_countShown && m_sincePump.elapsed() < kPumpEveryMs)
        return;
    m_countShown = true;
    SetPleaseWaitText(QStringLiteral("%1 %2 / %3").arg(m_text).arg(done).arg(m_total));
    pump();
}

void ExportProgress::pump()
{
    // The first pump, from the constructor, has no start time yet, so it records no pause.
    if (m_sincePump.isValid())
        m_longestPause = std::max(m_longestPause, m_sincePump.elapsed());
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sincePump.start();
}

QString ExportProgress::waitFor(const QString& text, const std::function<QString()>& work)
{
    SetPleaseWaitText(text);
    pump();
    std::future<QString> result = std::async(std::launch::async, work);
    // Each wait lasts half the pump interval (50 ms), so events are served at least every
    // kPumpEveryMs while the work runs.
    while (result.wait_for(std::chrono::milliseconds(kPumpEveryMs / 2)) != std::future_status::ready)
        pump();
    pump();
    return result.get();
}
