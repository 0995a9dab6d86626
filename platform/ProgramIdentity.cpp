/*
 * Keeps the process's program identity, made on first use, and helps a program started without a
 * window system: displayAvailable looks only at environment variables, and explainMissingDisplay
 * prints advice on starting it to stderr.
 */
#include "platform/ProgramIdentity.h"

#include <cstdio>

ProgramIdentity& programIdentity()
{
    static ProgramIdentity identity;  // see the header: one program per process
    return identity;
}

void setPosModuleIdentity()
{
    programIdentity() = {QStringLiteral("POS"), QStringLiteral("ROVU"), 8};
}

bool displayAvailable()
{
    // A set QT_QPA_PLATFORM counts as a display, so a start on the offscreen platform passes this
    // check.
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

void explainMissingDisplay(const char* program)
{
    std::fprintf(stderr,
                 "%s: no display found.\n"
                 "Run it on a desktop session, or under a virtual display:\n"
                 "  xvfb-run -a ./%s\n"
                 "or without any window system: QT_QPA_PLATFORM=offscreen ./%s\n",
                 program, program, program);
}
