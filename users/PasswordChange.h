#pragma once
// The password change behind "Şifre Değiştirme": checks, confirmation and the write. Errors show
// their message and end the action with the silent abort.

#include <QString>

struct PasswordChangeRequest {
    QString userCode;
    QString oldPassword;
    QString newPassword;
    QString repeated;
};

enum class PasswordChangeResult { EmptyCode, NotConfirmed, Changed };

// The old password is compared with the decoded text when the row's own SIFRESIFRELI is set, and
// with the stored text otherwise. Where the column exists the new one is stored encoded.
PasswordChangeResult ChangePassword(const PasswordChangeRequest& request);
// "Login" / (month + ". Ayda " + user + " Sifresi Degisti"): the monthly change rule's key.
QString monthlyChangeKey(const QString& userCode);
