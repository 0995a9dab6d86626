#pragma once
// The rules of the user definitions list: users and rights groups as rows of USER, a new row's
// defaults, and who may set a user's password there.

#include <QString>

namespace db {
class DataSet;
}

// The columns the list shows and the password change writes, where an older table lacks them:
// PASIF (login closed) and SIFRESIFRELI (the password is stored encoded, never in clear).
void prepareUserDefinitions();
// A new user or group: level 7, not a group, every module of the suite open (as the first group is).
void startNewUserRow(db::DataSet& row);
// A row without a code answers no login and no rights test.
void checkUserRow(db::DataSet& row);
// Before the password window: the system password, rights level 7, and a user row (groups never log
// in). Each refusal is told; false then.
bool maySetPasswordOf(const db::DataSet& row);
