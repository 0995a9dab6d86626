#pragma once
// A started session on a fresh full SQLite company database (its setup tables attached), with no
// rights cache, login or window hooks left from another test.

#include "support/SessionFixture.h"

#include <QVariant>

class QObject;

// Runs an item of an editor's menu, found by its name; fails the test when the editor has none.
void triggerItem(QObject& form, const char* name);

struct EditorsFixture {
    EditorsFixture();
    SessionFixture s{{}, true};
    QVariant value(const QString& sql);
    void run(const QString& sql);
    QVariant setupValue(const QString& sql);
    void runSetup(const QString& sql);
};
