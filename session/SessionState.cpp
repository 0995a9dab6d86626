#include "session/SessionState.h"

SessionState& sessionState()
{
    // The only mutable value shared by the whole session; see the header.
    static SessionState state;
    return state;
}

void resetSessionState()
{
    sessionState() = SessionState{};
}
