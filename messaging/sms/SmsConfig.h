#pragma once
// The CONFIG settings of SMS sending, read by these names: which provider, its addresses and
// templates (section "CRMSMS"), and the account at the provider (section "SMS").

#include "platform/SettingEntry.h"

enum class SmsSetting {
    Provider,          // "SMS Firma": "ttmesaj" picks the SOAP service
    FormPostOn,        // "URL Post SMS Aktif"
    XmlPostOn,         // "XML Post SMS Aktif"
    PostAddress,       // send address of the form-post and the XML-post providers
    CreditAddress,     // credit address of the XML-post provider; the send address by default
    XmlSendTemplate,
    XmlCreditTemplate,
    SoapAddress,       // the SOAP service's address
    GatewayAddress,    // the XML gateway's address (the provider used when no other is chosen)
    User,
    Company,
    Password,          // never logged or shown
    Count
};
NOVARTA_SETTING_TABLE(SmsSetting);
