#pragma once
// The CONFIG settings of the login, rights and password checks, read by these names.

#include "platform/SettingEntry.h"

enum class UsersSetting {
    TemporaryPassword,
    WebLoginActive,
    LastUserOfAccount,  // %1: the account name of the workstation
    LastUserOfWorkstation,
    DefaultLanguage,
    DatabaseLog,
    CheckMessagesAtLogin,
    LoginAfterIdle,
    IdleMinutes,
    ModuleLoginLimited,
    ModuleRightsLevels,
    RecordAccess,
    MonthlyPasswordChange,
    SystemPassword,
    OperationPassword,  // %1: the operation's name
    WebAppIdHotel,
    WebAppIdPos,
    WebAppIdVorsa,
    LoginServiceUrl,
    LoginServiceRequest,
    // Markers of one-off upgrades: "0" until the upgrade has run.
    UserTableMultiSession,
    UserTableUpgraded,
    ModulePermissionsPrepared,
    ModuleRightsLevelsPrepared,
    Count
};
NOVARTA_SETTING_TABLE(UsersSetting);
