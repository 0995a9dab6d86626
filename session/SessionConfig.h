#pragma once
// The CONFIG settings of the session (its start-up, log, exports and central server), read by these
// names.

#include "platform/SettingEntry.h"

enum class SessionSetting {
    TabbedForms,
    ExcelBackgroundColours,
    ListOutputType,
    MenuByUserName,
    LocalCurrency,
    MainCurrency,
    ShowReportSql,
    NoRightMessage,
    KeepParamsInMemory,
    ListRecordCount,
    LogActive,
    FormNameRecording,
    TrialBalanceByDifference,
    TextOutputReadOnly,
    CurrencyDecimals,
    AmountDecimals,
    DebitSymbol,
    CreditSymbol,
    LongSqlLogActive,
    LongSqlThresholdSeconds,
    HotelDatabaseName,
    BoldLists,
    ForeignKeyFixWindow,
    TurkishForms,
    EInvoiceIntegrator,
    EInvoiceMode,  // default: 1 when an integrator is used, else 0
    SolarCalendar,
    GridEnterRefresh,
    TransactionLog,
    CentralSqlServer,
    CentralServerName,
    CentralDatabase,
    CentralLogin,
    CentralPasswordCode,
    CentralPasswordClear,
    DefaultTheme,
    UserTheme,  // %1: the user's code; default: the default theme, else the palette of the day
    StandardRateType,
    CsvOpenWithOffice,
    CsvInsteadOfSpreadsheet,
    SpreadsheetSaveOnly,
    SpreadsheetGridNumberFormats,
    Count
};
NOVARTA_SETTING_TABLE(SessionSetting);
