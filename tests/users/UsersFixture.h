#pragma once
// A full company database with helpers to put users, groups and rights rows into it.

#include "support/SessionFixture.h"

#include <QString>

struct UsersFixture {
    UsersFixture();
    SessionFixture s{{}, true};
    void run(const QString& sql);
    QVariant value(const QString& sql);
    // A user row; group empty means none. password is stored as given.
    void addUser(const QString& code, const QString& password = {}, const QString& group = {}, int level = 7);
    void addGroup(const QString& code, int level, int pos = 1);
    void setConfig(const QString& section, const QString& key, const QString& value);
};
