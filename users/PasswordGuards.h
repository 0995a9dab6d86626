#pragma once
// The system password and the operation passwords of the configuration ("Sistem" section).

#include <QString>
#include <functional>
#include <optional>

// The window that asks for a password ("Şifre Giriş"): the typed text, or nothing on cancel. The
// widgets install theirs; without one the dialog service's password input is used.
using PasswordPrompt = std::function<std::optional<QString>(const QString& caption)>;
void installPasswordPrompt(PasswordPrompt prompt);

// "Please Enter System Password" against "Sistem" / "Sistem Şifresi"; an empty configured password
// is passed by confirming an empty field.
bool AskSystemPassword();
// For the windows only the system password opens, at their creation: passes when the password was
// given for the action now running (the caller asked it just before opening the window), asks
// otherwise. A refusal is told and ends the action with the silent abort, so no window is made.
void RequireSystemPassword();
// The property a window made behind the system password carries: one that was closed and kept
// hidden asks again before it comes back.
inline constexpr const char* kAsksSystemPassword = "asksSystemPassword";
// Passes without asking when "Sistem" / key is empty.
bool AskOperationPassword(const QString& key);
