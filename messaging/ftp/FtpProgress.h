#pragma once
// What the transfer window shows, seen from the transfers: a status line, the list of items done,
// the list of items that failed, an animation while the work runs and the close button at its end.
// The window library installs the window (installFtpWindows); without it a recording stand-in
// keeps the texts and writes them to the log, so the transfers also run without widgets.

#include <QString>
#include <QStringList>
#include <functional>

class FtpProgress {
public:
    virtual ~FtpProgress() = default;
    virtual void setStatus(const QString& text) = 0;
    virtual void addDone(const QString& text) = 0;
    virtual void addFailed(const QString& text) = 0;
    virtual void clear() = 0;  // both lists and the status
    virtual void startAnimation() = 0;
    // The work is over: the close button shows. The window stays until the user closes it.
    virtual void finish() = 0;
    // Paints what changed while a step keeps the thread.
    virtual void repaint() {}
};

// Keeps every text; what the transfers show when no window is installed, and what tests read.
class RecordedFtpProgress : public FtpProgress {
public:
    void setStatus(const QString& text) override;
    void addDone(const QString& text) override;
    void addFailed(const QString& text) override;
    void clear() override;
    void startAnimation() override { animated = true; }
    void finish() override { finished = true; }

    QString status;
    QStringList statuses;  // every status in order, across clears
    QStringList done;
    QStringList failed;
    bool animated = false;
    bool finished = false;
};

struct FtpWindows {
    // Shows the transfer window: a new one when `fresh`, else the one open (or a new one).
    std::function<FtpProgress*(bool fresh)> show;
    // Closes and frees a window `show` gave.
    std::function<void(FtpProgress*)> release;
};
// Empty hooks put back the recording stand-in.
void installFtpWindows(FtpWindows windows);
FtpWindows& ftpWindows();
