#include "session/DatabaseChooser.h"

namespace {
DatabaseChooser& installed()
{
    static DatabaseChooser chooser;
    return chooser;
}
bool choosing = false;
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
    choosing = true;
    try {
        const bool chosen = installed()();
        choosing = false;
        return chosen;
    } catch (...) {
        choosing = false;
        throw;
    }
}

bool databaseChoiceInProgress()
{
    return choosing;
}
