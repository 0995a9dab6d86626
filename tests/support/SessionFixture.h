#pragma once
// A session module on a fresh SQLite company database in a temporary program folder, with scripted
// dialogs and an empty configuration cache.

#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QStringList>
#include <memory>

class TFSDM;
class TNovartaDB;

class SessionFixture {
public:
    // createTables: statements run on the new database before the test. Without fullDatabase the
    // file holds only CONFIG and those; with it, the session creates the whole company database.
    explicit SessionFixture(const QStringList& createTables = {}, bool fullDatabase = false);
    ~SessionFixture();

    TNovartaDB& db() const;
    QString databaseFile() const { return env.path(QStringLiteral("company.sqlite")); }
    QString connectionString() const;
    // Counts statements that reach the company database.
    int statementCount() const { return m_statements; }

    TestEnvironment env;
    ScriptedDialogs dialogs;
    TFSDM* session = nullptr;

private:
    int m_statements = 0;
};
