#pragma once
// The CONFIG settings of the framework's windows and lists, read by these names.

#include "platform/SettingEntry.h"

enum class FormsSetting {
    GridLayoutPerUser,
    GuestNameContains,
    SimpleFormRights,
    MaximisedForms,
    SaveFormSizes,
    TranslateCaptionOnDoubleClick,
    CompanyChoiceAtLogin,
    KeepClosedForms,
    ProgramColours,
    EnlargeSmallForms,
    DesignSaveNeedsPassword,
    ServiceItemsLevel,
    ButtonShortcut,  // %1: the button's caption without "&"
    DocumentsInOneFolder,
    DocumentsFolder,
    Count
};
NOVARTA_SETTING_TABLE(FormsSetting);
