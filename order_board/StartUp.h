#pragma once
// Fixes the process-wide identity of the order board before any module exists, and runs the
// session start-up the way a kitchen station needs it.

#include <QString>

class TFSDM;

void setOrderBoardIdentity();

// Runs the session start-up without stopping for a database that does not answer: the board is
// the one that tells the cook (on its title, from its first moment), so the start-up's modal
// "Veritabanına bağlanılamadı" is held back and handed to the caller instead. Every other message
// of the start-up reaches the user as usual. Returns the held text, empty when the database answered.
QString RunBoardSessionStartUp(TFSDM& session);
