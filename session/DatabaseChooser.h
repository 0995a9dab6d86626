#pragma once
// When the connection settings name no database, the program may let the user choose one before
// the connection goes on. The session cannot show that window itself (it lies above it): the
// program installs the chooser at start-up.

#include <functional>

// Writes the chosen database's settings and returns true, or returns false when the user chose none.
using DatabaseChooser = std::function<bool()>;
void installDatabaseChooser(DatabaseChooser chooser);
bool hasDatabaseChooser();
bool chooseDatabase();
// While the chooser's window is up, its own message boxes may reach for the database (their texts
// pass through the dictionary): those attempts fail as an outage instead of asking again.
bool databaseChoiceInProgress();
