#pragma once
// A full company database for the standard form's rules, with a small table of its own.

#include "data/TNovartaDB.h"
#include "support/SessionFixture.h"

#include <QString>
#include <QVariant>

struct StdFormFixture {
    StdFormFixture();
    SessionFixture s{{}, true};
    void run(const QString& sql);
    QVariant value(const QString& sql);
};
