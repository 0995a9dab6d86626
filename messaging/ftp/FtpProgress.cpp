/*
 * Records every text a transfer sends to its window and writes each to the log, and holds the
 * window hooks the transfers use; until installFtpWindows gets a pair with both hooks set, the
 * hooks hand out recording objects.
 */
#include "messaging/ftp/FtpProgress.h"

#include "platform/LogCategories.h"
#include <memory>



void RecordedFtpProgress::setStatus(const QString& text)
{
    status = text;
    // The latest status stays in status while statuses keeps the whole sequence; clear empties the
    // first only.
    statuses << text;
    qCInfo(lcMessaging).noquote() << "status:" << text;
}

void RecordedFtpProgress::addDone(const QString& text)
{
    done << text;
    qCInfo(lcMessaging).noquote() << "done:" << text;
}

void RecordedFtpProgress::addFailed(const QString& text)
{
    failed << text;
    qCInfo(lcMessaging).noquote() << "failed:" << text;
}

void RecordedFtpProgress::clear()
{
    status.clear();
    done.clear();
    failed.clear();
}

namespace {

// A fresh request gets its own object, which release deletes; any other request gets the shared
// one, which release leaves alive.
FtpWindows recordingWindows()
{
    // One stand-in, kept for the process: a reused "window" keeps its texts as a real one does.
    static auto shown = std::make_shared<RecordedFtpProgress>();
    return {[](bool fresh) -> FtpProgress* {
                if (fresh)
                    return new RecordedFtpProgress;
                return shown.get();
            },
            [](FtpProgress* progress) {
                if (progress != shown.get())
                    delete progress;
            }};
}

FtpWindows& installed()
{
    static FtpWindows windows = recordingWindows();
    return windows;
}

}  // namespace

void installFtpWindows(FtpWindows windows)
{
    installed() = windows.show && windows.release ? std::move(windows) : recordingWindows();
}

FtpWindows& ftpWindows()
{
    return installed();
}
