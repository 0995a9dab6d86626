/*
 * Resets the login's values in the shared LoginState to logged out, leaving the last login user,
 * the web verification, report folders and database name untouched.
 */
#include "users/LoginState.h"

void clearLoginState()
{
    LoginState& s = loginState();
    s.UserLevel = 0;
    s.UserIDNo = 0;
    s.UserJobTitle.clear();
    s.UserSubeCodes.clear();
    s.UserCostCentres.clear();
    s.UserSpecialCodes.clear();
    s.SessionSubeID.clear();
    s.SessionSubeKodu.clear();
    s.SessionSubeAdi.clear();
    s.SubeFilterSQL.clear();
    s.SendBackFlag = false;
    s.LoginDone = false;
}
