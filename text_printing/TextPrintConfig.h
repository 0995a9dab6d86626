#pragma once
// The CONFIG settings of the text reports, their printing and the output window, read by these
// names. Most are the workstation's own (its printer).

#include "platform/SettingEntry.h"

enum class TextPrintSetting {
    ListedPartLine,
    BoldByFontField,
    BoldOnCode,
    BoldOffCode,
    DosCondensedCommand,
    DosLinesPerPage,
    FinalFormFeed,
    BillFirstPageItems,
    BillTwoSlips,
    ReportHeading,  // %1: the database name, which is also the default
    FolioOutput,
    LongBillOnTmu,
    DirectDosOutput,
    WindowsLinesPerPage,
    WindowsFontName,
    ScreenFontSize,
    LandscapeLimit,
    PrintFromEditor,
    DosBoldCommand,
    DosCondensedMode,
    // The output window and the printer set-up have always shown different defaults for these two
    // keys; whichever reads first stores its own.
    OutputWindowScreenFont,
    SetupScreenFont,
    OutputWindowWindowsFontSize,
    SetupWindowsFontSize,
    Count
};
NOVARTA_SETTING_TABLE(TextPrintSetting);
