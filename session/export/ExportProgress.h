#pragma once
// Keeps the window alive while a long export runs on the user-interface thread: the please-wait
// window shows how far the export is, and pending paint and timer events are served a few times a
// second. User input stays queued, so nobody can start a second export or change the dataset
// half-way through this one.

#include <QElapsedTimer>
#include <QString>
#include <functional>

class ExportProgress {
public:
    // Shows the please-wait window with the text; it is hidden again when this object goes.
    ExportProgress(const QString& text, qint64 total);
    ~ExportProgress();
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    // Cheap enough to call for every row: the clock is read only now and then.
    void advance(qint64 done)
    {
        if ((++m_calls & 0xFF) == 0)
            pumpIfDue(done);
    }
    // Runs work on a worker thread while the events go on being served here, and returns its
    // error text (empty when it succeeded). For steps of a library that touch no Qt object.
    QString waitFor(const QString& text, const std::function<QString()>& work);

    // Longest stretch without serving events, for the benchmark.
    qint64 longestPauseMs() const { return m_longestPause; }

private:
    void pumpIfDue(qint64 done);
    void pump();

    QString m_text;
    qint64 m_total;
    quint32 m_calls = 0;
    QElapsedTimer m_sincePump;
    qint64 m_longestPause = 0;
    bool m_countShown = false;
};
