/*
 * Gates report design: a rights-level check against a setting, then the operation password.
 */
#include "reporting/design/DesignRights.h"

#include "platform/Messages.h"
#include "reporting/library/ReportingConfig.h"
#include "session/SessionState.h"
#include "session/SettingRead.h"
#include "users/PasswordGuards.h"

namespace reporting {

bool treeDesignAllowed(int userLevel)
{
    bool number = false;
    int level = config(ReportingSetting::TreeLevel).trimmed().toInt(&number);
    // An empty or non-numeric setting counts as 0, which lets every level above 0 pass. With "4",
    // level 5 is allowed and level 4 is not.
    if (!number)
        level = 0;
    return level < userLevel;
}

bool mayDesignReport()
{
    // The level is checked first, so a refused user is never asked for a password.
    if (!treeDesignAllowed(loginState().UserLevel)) {
        ShowWarning(QStringLiteral("Tasarım Degistirme Yetkiniz Sistemde Bulunamadı."));
        return false;
    }
    return AskOperationPassword(QStringLiteral("FR Rapor Tasarım"));
}

}  // namespace reporting
