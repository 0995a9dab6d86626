#pragma once
// The administrators' program from the session start-up to its main window with somebody logged in.

#include <QString>
#include <functional>

class QObject;
class TFMainS;

// Starts the session over the program folder's Database.Ini (a new station chooses its database
// first), shows the main window and asks for the login above it: always, whatever the settings.
// nullptr when the program ends instead (the choice was cancelled or nobody logged in).
TFMainS* StartAdministration(QObject* owner, const std::function<bool()>& login);
