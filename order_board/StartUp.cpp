#include "order_board/StartUp.h"

#include "platform/SilentAbort.h"
#include "platform/ProgramIdentity.h"
#include "session/TFSDM.h"

void setOrderBoardIdentity()
{
    ProgramIniSection = QStringLiteral("POS");
    ProgramCode = QStringLiteral("ROVU");
    ModuleNo = 8;
}

QString RunBoardSessionStartUp(TFSDM& session)
{
    session.showConnectionFailure = false;
    guarded([&session] { session.DataModuleCreate(); });
    return session.connectionFailure();
}
