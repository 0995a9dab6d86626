#pragma once
// The CONFIG settings of the reporting tool, read by these names.

#include "platform/SettingEntry.h"

// UploadPassword: what "Sunucuya Gönder" asks before a report goes to the central library. It has
// no value of its own: until an administrator sets one, nothing is uploaded.
// TreeLevel: the rights level a user must be above to see the tree's design commands (a value that
// is no number counts as 0).
enum class ReportingSetting { UploadPassword, TreeLevel, Count };
NOVARTA_SETTING_TABLE(ReportingSetting);
