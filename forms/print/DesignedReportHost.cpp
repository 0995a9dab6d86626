/*
 * Holds the one installed report host in a file-level pointer: install replaces it, and nullptr
 * clears it.
 */
#include "forms/print/DesignedReportHost.h"

namespace print {

namespace {
DesignedReportHost* installedHost = nullptr;
}  // namespace

DesignedReportHost* DesignedReportHost::installed()
{
    return installedHost;
}

void DesignedReportHost::install(DesignedReportHost* host)
{
    installedHost = host;
}

}  // namespace print
