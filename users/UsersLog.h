#pragma once
// Diagnostics of login and rights: novarta.users. Never a password, typed or stored.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUsers)
