#pragma once
// The version every program prints: header-only, so the stand-ins that link Qt alone print it too
// (link novarta_version_info for the generated header).

#include "platform/Version.h"

#include <QString>

// "1.2.0 (commit abc1234)".
inline QString programVersion()
{
    return QStringLiteral("%1 (commit %2)").arg(QString::fromLatin1(kNovartaVersion), QString::fromLatin1(kNovartaCommit));
}
