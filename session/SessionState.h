#pragma once
// Everything the session holds from its start to its end: the settings it loads, the connection
// parameters, what the login sets, the memorised configuration values, and the values that reports
// and forms hand to each other across windows. One object, so that a new session or a test puts
// every value back with one call (resetSessionState).

#include "session/BranchCheckList.h"
#include "session/ConnectionParams.h"
#include "session/SessionSettings.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

// The values a login sets, read by the rights checks, branch filters, logs and reports. Each starts
// at its logged-out value; clearLoginState() puts back all but the last user and the web check.
struct LoginState {
    int UserLevel = 0;         // rights level; 0 while nobody is logged in
    int UserIDNo = 0;          // USER.USERID
    QString UserJobTitle;      // GOREVI
    QString UserSubeCodes;     // SKODU
    QString UserCostCentres;   // MASRAFMERKEZLERI
    QString UserSpecialCodes;  // OZELKODLAR
    QString SessionSubeID;
    QString SessionSubeKodu;
    QString SessionSubeAdi;
    QString SubeFilterSQL;
    bool SendBackFlag = false;  // SABAGIMSIZGERIGONDER = 1
    bool SolarCalendarOn = false;
    QString LastLoginUser;  // survives every later login dialog of the session
    bool LoginDone = false;
    bool WebLoginVerified = false;  // the login service accepted the account once in this session
    QString CurrentDbName;
    // Report folders, with "_" and the language code for a foreign session: "RPR", "RPR_en".
    QString ReportFolderRPR = QStringLiteral("RPR");
    QString ReportFolderFR3 = QStringLiteral("FR3");
    QString ReportFolderFRF = QStringLiteral("FRF");
    // USERD's column compared with a form caption.
    QString RightsFormColumn = QStringLiteral(" FORM ");
};

// The memory of configuration values (see ConfigCache.h).
struct ConfigMemory {
    // Whether local-parameter-file reads may be answered from and stored in the cache. True from the
    // start; the session sets it from its configuration once the database is reachable.
    bool KeepParamsInMemory = true;
    std::optional<QHash<QString, QString>> cache;  // created on first use
};

// Values of the text reports that outlive one run: the column-header lines the printer repeats on
// every page, and the query dialog's texts of the last report.
struct TextReportState {
    QString PageHeader1;
    QString PageHeader2;
    QString ReportConditionsText;
    QString ReportTitleText;
};

// What one standard form leaves for the next.
struct FormHandOver {
    // The key of the record chosen in the last standard list form that ended with a choice (or saved
    // a record it was opened on); the opener reads it after the form has closed.
    QString SelectedRecordKey;
    // The SABITLER section of the constants list open last.
    QString CurrentConstantsSection;
};

struct SessionState {
    SessionSettingValues settings;
    ConnectionParamValues connection;
    LoginState login;
    ConfigMemory config;
    QVector<BranchCheckItem> BranchCheckList;
    TextReportState textReport;
    FormHandOver forms;
    // What the layers above keep for the session (caches, the window shown, a flag of the action
    // running), one object per type: see sessionPart.
    std::unordered_map<std::type_index, std::shared_ptr<void>> parts;
};

// The program runs one session at a time, and every layer from the session up reads it; so its
// state is the one value of the process that all of them reach, here.
SessionState& sessionState();
// Puts every value of the session back to its start value (a new session, or a test).
void resetSessionState();

// The session's object of type T: made on first use, dropped with the rest of the session state.
// A layer above the session keeps its session values in a struct of its own, reached here.
template <typename T>
T& sessionPart()
{
    std::shared_ptr<void>& slot = sessionState().parts[std::type_index(typeid(T))];
    if (!slot)
        slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
}

inline SessionSettingValues& sessionSettings()
{
    return sessionState().settings;
}
inline ConnectionParamValues& connectionParams()
{
    return sessionState().connection;
}
inline LoginState& loginState()
{
    return sessionState().login;
}
inline TextReportState& textReportState()
{
    return sessionState().textReport;
}
inline FormHandOver& formHandOver()
{
    return sessionState().forms;
}
