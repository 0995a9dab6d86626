#pragma once
// The CONFIG settings of the reporting tool, read by these names.

#include "platform/SettingEntry.h"

// UploadPassword: what "Sunucuya Gönder" asks before a report goes to the central library. It has
// no value of its own: until an administrator sets one, nothing is uploaded.
enum class ReportingSetting { UploadPassword, Count };
NOVARTA_SETTING_TABLE(ReportingSetting);
