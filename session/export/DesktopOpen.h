#pragma once
// Hands a written file to the desktop's handler for its type. Tests replace the opener to see what
// would have been opened without starting a program.

#include <QString>
#include <functional>

using DesktopOpener = std::function<void(const QString& path)>;

void OpenWithDesktop(const QString& path);
// Installs an opener and returns the previous one; an empty function restores xdg-open.
DesktopOpener SetDesktopOpener(DesktopOpener opener);
