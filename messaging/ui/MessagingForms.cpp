/*
 * Registers the phone book, the SMS window and the file transfer window, and hooks the standard
 * form's phone book command.
 */
#include "messaging/ui/MessagingForms.h"

#include "session/SessionState.h"

#include "forms/stdform/StdFormRules.h"
#include "forms/ui/opening/FormOpening.h"
#include "messaging/ui/TFRehber.h"
#include "messaging/ui/TFSendSMS.h"
#include "messaging/ui/TFStdFtp.h"

namespace {
struct PhoneBookWindow {
    // QPointer turns null once the window is destroyed; one is kept per session through
    // sessionPart.
    QPointer<TFRehber> shown;
};
}  // namespace

void RegisterMessagingForms()
{
    RegisterFormClass<TFRehber>();
    RegisterFormClass<TFSendSMS>();
    RegisterFileTransferWindow();
    stdFormServices().openPhoneBook = [] {
        OpenForm(QStringLiteral("TFRehber"), sessionPart<PhoneBookWindow>().shown);
    };
}
