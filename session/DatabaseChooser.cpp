/*
 * Keeps the installed chooser and a running flag in a session part; chooseDatabase runs the
 * chooser while databaseChoiceInProgress reports true, and returns false when none is installed.
 */
#include "session/DatabaseChooser.h"

#include "session/SessionState.h"

namespace {
// The chooser the program installed, and whether it is running.
struct Chooser {
    DatabaseChooser installed;
    bool choosing = false;
};

DatabaseChooser& installed()
{
    return sessionPart<Chooser>().installed;
}

bool& choosing()
{
    return sessionPart<Chooser>().choosing;
}
}  // namespace

void installDatabaseChooser(DatabaseChooser chooser)
{
    installed() = std::move(chooser);
}

bool hasDatabaseChooser()
{
    return bool(installed());
}

bool chooseDatabase()
{
    if (!installed())
        return false;
    // The flag is cleared both on return and on any exception, which is rethrown.
    choosing() = true;
    try {
        const bool chosen = installed()();
        choosing() = false;
        return chosen;
    } catch (...) {
        choosing() = false;
        throw;
    }
}

bool databaseChoiceInProgress()
{
    return choosing();
}
