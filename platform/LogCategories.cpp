/*
 * Defines the categories the header declares; each one shows info messages and anything more
 * severe by default, so debug output needs a logging rule.
 */
#include "platform/LogCategories.h"

Q_LOGGING_CATEGORY(lcPlatform, "novarta.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDb, "novarta.db", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSession, "novarta.session", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLocalisation, "novarta.localisation", QtInfoMsg)
Q_LOGGING_CATEGORY(lcForms, "novarta.forms", QtInfoMsg)
Q_LOGGING_CATEGORY(lcBoard, "novarta.board", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMessaging, "novarta.messaging", QtInfoMsg)
