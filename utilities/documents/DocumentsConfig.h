#pragma once
// The CONFIG settings of a record's documents window.

#include "platform/SettingEntry.h"

enum class DocumentsSetting {
    AllowedTypes,  // the add dialog's filter: pairs of description and mask separated by "|"
    DefaultType,   // the add dialog's default extension when the opener gave no mask
    Count
};
NOVARTA_SETTING_TABLE(DocumentsSetting);
