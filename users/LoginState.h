#pragma once
// The session values a login sets, read by the rights checks, branch filters, logs and reports.
// Each starts at its logged-out value; clearLoginState() puts them back.

#include <QString>

extern int UserLevel;             // rights level; 0 while nobody is logged in
extern int UserIDNo;              // USER.USERID
extern QString UserJobTitle;      // GOREVI
extern QString UserSubeCodes;     // SKODU
extern QString UserCostCentres;   // MASRAFMERKEZLERI
extern QString UserSpecialCodes;  // OZELKODLAR
extern QString SessionSubeID;
extern QString SessionSubeKodu;
extern QString SessionSubeAdi;
extern QString SubeFilterSQL;
extern bool SendBackFlag;  // SABAGIMSIZGERIGONDER = 1
extern bool SolarCalendarOn;
extern QString LastLoginUser;  // survives every later login dialog of the process
extern bool LoginDone;
extern bool WebLoginVerified;  // the login service accepted the account once in this process
extern QString CurrentDbName;
// Report folders, with "_" and the language code for a foreign session: "RPR", "RPR_en".
extern QString ReportFolderRPR;
extern QString ReportFolderFR3;
extern QString ReportFolderFRF;
// USERD's column compared with a form caption.
extern QString RightsFormColumn;

// The logged-out state (the last user of the process and the web verification stay).
void clearLoginState();
