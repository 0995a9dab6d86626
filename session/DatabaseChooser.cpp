#include "session/DatabaseChooser.h"

namespace {
DatabaseChooser& installed()
{
    static DatabaseChooser chooser;
    return chooser;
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
    return installed() && installed()();
}
