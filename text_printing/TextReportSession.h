#pragma once
// Values of the text reports that outlive one run (TextReportState of the session state).

#include "session/SessionState.h"
