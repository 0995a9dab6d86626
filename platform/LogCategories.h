#pragma once
// Diagnostics for developers and administrators, one category per subsystem. Warnings are on;
// the rest is switched on per subsystem, for example QT_LOGGING_RULES="novarta.db.debug=true".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)      // novarta.platform
Q_DECLARE_LOGGING_CATEGORY(lcDb)            // novarta.db
Q_DECLARE_LOGGING_CATEGORY(lcSession)       // novarta.session
Q_DECLARE_LOGGING_CATEGORY(lcLocalisation)  // novarta.localisation
Q_DECLARE_LOGGING_CATEGORY(lcForms)         // novarta.forms
Q_DECLARE_LOGGING_CATEGORY(lcBoard)         // novarta.board
Q_DECLARE_LOGGING_CATEGORY(lcMessaging)     // novarta.messaging
