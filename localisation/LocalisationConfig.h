#pragma once
// The CONFIG settings of the dictionary, read by these names.

#include "platform/SettingEntry.h"

enum class LocalisationSetting { DictionaryCounterCode, Count };
NOVARTA_SETTING_TABLE(LocalisationSetting);
