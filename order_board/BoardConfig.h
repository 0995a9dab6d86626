#pragma once
// The CONFIG settings of the board and of the waiter notification, read by these names.

#include "platform/SettingEntry.h"

enum class BoardSetting {
    RovuActive,
    HeaderFontSize,
    OddRowFontSize,
    EvenRowFontSize,
    ScrollBarWidth,
    StartStation,
    InstantRefresh,
    WaitingTime,
    WarnMinutes,
    AlarmMinutes,
    Keys,
    Recall,
    AllDay,
    Outbox,
    ServiceSpeed,
    HubUrl,
    HubMethod,
    Count
};
NOVARTA_SETTING_TABLE(BoardSetting);
