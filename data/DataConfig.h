#pragma once
// The CONFIG settings the data layer reads through the session link, by these names.

#include "platform/SettingEntry.h"

enum class DataSetting {
    QueryTimeout,
    SaveErrorMessages,
    ShowErrorMessages,
    WarnTechnicalErrors,
    // Markers of schema changes already made: "0" until done; %1 names the change.
    NewFieldsMarker,
    UpdateMarker,
    Count
};
NOVARTA_SETTING_TABLE(DataSetting);
