#include "session/export/DesktopOpen.h"

#include "session/SessionState.h"

#include <QProcess>

namespace {

void openWithXdg(const QString& path)
{
    // A list of arguments, never a shell line: the file name comes from a title the user typed.
    QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

// The session's opener: xdg-open unless a program or a test put another in.
struct InstalledOpener {
    DesktopOpener current = openWithXdg;
};

DesktopOpener& opener()
{
    return sessionPart<InstalledOpener>().current;
}

}  // namespace

void OpenWithDesktop(const QString& path)
{
    opener()(path);
}

DesktopOpener SetDesktopOpener(DesktopOpener next)
{
    DesktopOpener previous = opener();
    opener() = next ? std::move(next) : DesktopOpener(openWithXdg);
    return previous;
}
