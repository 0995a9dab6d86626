#pragma once
// The session values a login sets (LoginState in the session state), read by the rights checks,
// branch filters, logs and reports.

#include "session/SessionState.h"

// The logged-out state (the last user of the session and the web verification stay).
void clearLoginState();
