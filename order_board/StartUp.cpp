#include "order_board/StartUp.h"

#include "platform/ProgramIdentity.h"

void setOrderBoardIdentity()
{
    ProgramIniSection = QStringLiteral("POS");
    ProgramCode = QStringLiteral("ROVU");
    ModuleNo = 8;
}
