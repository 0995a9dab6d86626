/*
 * Gives the board the suite's module identity and runs the shared session start-up.
 */
#include "order_board/StartUp.h"

#include "platform/ProgramIdentity.h"
#include "session/ProgramStartUp.h"

void setOrderBoardIdentity()
{
    setPosModuleIdentity();
}

QString RunBoardSessionStartUp(TFSDM& session)
{
    return RunSessionStartUp(session, false);
}
