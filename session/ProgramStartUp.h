#pragma once
// The start-up the programs of a station share: the session module over the program folder's
// Database.Ini, the database choice of a new station, and the session's own start-up, which never
// stops the program.

#include "session/DatabaseChooser.h"

#include <QString>
#include <functional>

class QObject;
class TFSDM;

struct ProgramStartUp {
    TFSDM* session = nullptr;
    QString connectionFailure;  // why the database did not answer; empty when it did
    bool databaseChooserShown = false;
    bool databaseChosen = false;
    // The new station's database choice was cancelled: the program ends.
    bool cancelled() const { return databaseChooserShown && !databaseChosen; }
};

// Runs the session's start-up. Without showConnectionFailure the start-up's modal "Veritabanına
// bağlanılamadı" is held back (a program that shows the outage itself); either way the reason is
// returned, empty when the database answered.
QString RunSessionStartUp(TFSDM& session, bool showConnectionFailure);

// Creates the session module under owner, lets prepare install its handlers, and runs its start-up.
// When the settings name no database the chooser is asked, once: a cancelled choice is not asked
// again by the later steps of the start-up.
ProgramStartUp StartProgramSession(QObject* owner, DatabaseChooser chooser, const std::function<void(TFSDM&)>& prepare,
                                   bool showConnectionFailure);
