/*
 * Compares the login's rights level with a required step; on a shortfall requireLevel shows the
 * translated text of levelRefusal and answers false.
 */
#include "users/RightsLevel.h"

#include "platform/Messages.h"
#include "platform/Translate.h"
#include "users/LoginState.h"

bool hasLevel(int needed)
{
    return loginState().UserLevel >= needed;
}

QString levelRefusal(int needed)
{
    return QStringLiteral("Yetki Seviyesi ") + QString::number(needed) + QStringLiteral(" ten küçük olduğu için yapılamaz.");
}

bool requireLevel(int needed)
{
    if (hasLevel(needed))
        return true;
    ShowMsg(Translate(levelRefusal(needed)));
    return false;
}
