#pragma once
// Per-form rights of a rights group: USERD rows, or the defaults of the session's rights level
// where a form has no row. Answers are cached for the process until ClearRightsCache (every login,
// and after the rights editor was opened from a form).
//
// Codes: "1" list, "2" add, "3" update, "4" delete, "5" select, "6" copy, "7" print, "8" list/report,
// "9" detail, "10" view; for a form's menu (HasMenuRight) code n is the n-th menu item. A rights text holds the
// granted codes one after another, and a test asks whether the code occurs in it (so "10" also
// answers "1", as the suite always did).

#include <QString>

namespace db {
class Connection;
}

// A form's own rights: the caption is always a form's, whatever its text ends with.
bool HasRight(const QString& groupCode, const QString& formCaption, const QString& code);
// The rights on the items of a form's menu (USERD rows of caption + " Menu"); code n is item n.
bool HasMenuRight(const QString& groupCode, const QString& formCaption, const QString& code);
bool CanList(const QString& groupCode, const QString& formCaption);
bool CanUpdate(const QString& groupCode, const QString& formCaption);
bool CanSelect(const QString& groupCode, const QString& formCaption);
void ClearRightsCache();

// The rights text of a USERD row's ten flags, in column order.
QString rightsTextOf(const QVector<bool>& flags);
// The texts used where USERD has no row.
QString defaultFormRights(int level);
QString defaultMenuRights(int level);
// The one key form of the cache: case does not matter, as it does not in USERD's comparison.
QString rightsCacheKey(const QString& groupCode, const QString& formCaption);
// The statement that reads one (group, caption) pair.
QString rightsQuery(const QString& groupCode, const QString& formCaption);
// Where rights are read (the session's company database unless a test or tool points elsewhere).
void setRightsConnection(db::Connection* connection);

// The refusal shown when a form may not be opened: the configured text, or the standard one.
// modalSpelling: the modal variant's spelling without Turkish letters.
QString rightsRefusalText(const QString& groupCode, const QString& formCaption, bool modalSpelling);
