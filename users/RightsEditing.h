#pragma once
// The work behind the rights editors' buttons: bulk rows for users and groups of one form caption,
// all rights of a row granted or taken, the report groups of one report, and a user's deletion
// together with his rights.

#include <QString>

namespace db {
class Connection;
class DataSet;
}  // namespace db

// "Kullanıcıları Ekle": every non-group user without a row for the caption (and for its menu)
// gets one with all nine rights. Returns the rows added.
qint64 AddUsersToRights(db::Connection& connection, const QString& caption);
// "Grupları Ekle": every group without a row gets the rights of its level.
qint64 AddGroupsToRights(db::Connection& connection, const QString& caption);
// The statements of the two, for the caption and for caption + " Menu".
QString addUsersStatement(const QString& formValue);
QString addGroupsStatement(const QString& formValue);

// "Kullanıcıya Tüm Yetkileri Ver" / "Kullanıcıdan Tüm Yetkileri Al" on the current USERD row, which
// then moves on so that repeated use walks down the list. An empty list is an error.
void SetAllRightsOfRow(db::DataSet& rights, bool granted);

// "Önce bir form seçiniz.": ends a bulk command or a save of a rights editor opened for no form
// (or no report), which would write rows that answer nobody's rights test.
[[noreturn]] void RefuseWithoutForm();

// "Kullanıcı Gruplarını Ekle" of the report rights editor; the table is the setup database's
// RT_USERRIGHTS as the connection names it.
QString addReportGroupsStatement(int reportId, const QString& rightsTable = QStringLiteral("ZUVAZUZADI..RT_USERRIGHTS"));
// Runs it on the session connection; returns the rows added.
qint64 AddReportGroups(db::Connection& connection, int reportId);
// The report id of the editor's filter ("REPORTID=12"), or the previous one when it names none.
int reportIdFromFilter(const QString& filter, int previous);

// Asks, then deletes the user's USERD rows; "İşlem iptal Edildi" ends the action on "no".
void ConfirmUserDelete(db::Connection& connection, const QString& userCode);
// The handlers of the session's user dataset: a deleted user takes his rights with him, and a new
// user starts at rights level 7.
class TFSDM;
void installUserTableHandlers(TFSDM& session);
