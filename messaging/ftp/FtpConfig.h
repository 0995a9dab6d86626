#pragma once
// The CONFIG settings of the file transfer site, section "ftp params". None has a built-in value:
// the site, its account and the upload code are the installation's.

#include "platform/SettingEntry.h"

enum class FtpSetting {
    Host,          // "host II": a host name or address, ":port" after it when not 21
    User,          // "username II"
    Password,      // never logged or shown
    PlainAllowed,  // "1": a site that offers no TLS is used without it; otherwise TLS is required
    UploadCode,    // asked before an upload from the report windows
    Count
};
NOVARTA_SETTING_TABLE(FtpSetting);
