/*
 * Builds the session module and runs its start-up under a database chooser that answers at most
 * once, and collects the outcome in a ProgramStartUp for the caller.
 */
#include "session/ProgramStartUp.h"

#include "platform/SilentAbort.h"
#include "session/TFSDM.h"

QString RunSessionStartUp(TFSDM& session, bool showConnectionFailure)
{
    session.showConnectionFailure = showConnectionFailure;
    guarded([&session] { session.DataModuleCreate(); });
    return session.connectionFailure();
}

ProgramStartUp StartProgramSession(QObject* owner, DatabaseChooser chooser, const std::function<void(TFSDM&)>& prepare,
                                   bool showConnectionFailure)
{
    ProgramStartUp start;
    installDatabaseChooser([&start, &chooser] {
        // Any second request answers false without asking, also after a cancel.
        if (start.databaseChooserShown)
            return false;
        start.databaseChooserShown = true;
        start.databaseChosen = chooser && chooser();
        return start.databaseChosen;
    });
    start.session = new TFSDM(owner);
    if (prepare)
        prepare(*start.session);
    start.connectionFailure = RunSessionStartUp(*start.session, showConnectionFailure);
    // Removed before returning, because the installed lambda holds start and chooser by reference.
    installDatabaseChooser(nullptr);
    return start;
}
