#pragma once
// The key of the record chosen in the last standard list form (FormHandOver of the session state).

#include "session/SessionState.h"
