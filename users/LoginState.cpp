#include "users/LoginState.h"

int UserLevel = 0;
int UserIDNo = 0;
QString UserJobTitle;
QString UserSubeCodes;
QString UserCostCentres;
QString UserSpecialCodes;
QString SessionSubeID;
QString SessionSubeKodu;
QString SessionSubeAdi;
QString SubeFilterSQL;
bool SendBackFlag = false;
bool SolarCalendarOn = false;
QString LastLoginUser;
bool LoginDone = false;
bool WebLoginVerified = false;
QString CurrentDbName;
QString ReportFolderRPR = QStringLiteral("RPR");
QString ReportFolderFR3 = QStringLiteral("FR3");
QString ReportFolderFRF = QStringLiteral("FRF");
QString RightsFormColumn = QStringLiteral(" FORM ");

void clearLoginState()
{
    UserLevel = 0;
    UserIDNo = 0;
    UserJobTitle.clear();
    UserSubeCodes.clear();
    UserCostCentres.clear();
    UserSpecialCodes.clear();
    SessionSubeID.clear();
    SessionSubeKodu.clear();
    SessionSubeAdi.clear();
    SubeFilterSQL.clear();
    SendBackFlag = false;
    LoginDone = false;
}
