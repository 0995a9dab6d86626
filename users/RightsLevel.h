#pragma once
// The rights ladder above the per-form rights: steps the forms test against the session's rights
// level directly (levels 1-4 answer only where USERD has no row for a form, through Rights.h).

#include <QString>

namespace RightsLevel {
inline constexpr int DesignTools = 5;        // mandatory-field editor, report-choice design panel
inline constexpr int ReportActions = 6;      // action chooser before printing, extra outputs, SQL trace
inline constexpr int ReportListEditing = 7;  // editing of report lists
}  // namespace RightsLevel

// The session user's level reaches the step; asks nothing, shows nothing (for what is offered).
bool hasLevel(int needed);
// For a command the user chose: below the step it is refused with "Yetki Seviyesi <n> ten küçük
// olduğu için yapılamaz." through the dialog service, and the answer is false.
bool requireLevel(int needed);
QString levelRefusal(int needed);
