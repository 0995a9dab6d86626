#pragma once
// A program folder ready to try the board: Database.Ini on the embedded database, the database
// itself, a small menu for both stations, two waiters, today's business date, a few open lines and
// a small report library.
// Safe to repeat: a second run finds everything in place and adds nothing.

#include <QString>
#include <QVector>

struct DemoProduct {
    QString name;
    QString station;  // STOK.POSTURU: "1" food, "2" drinks
    double price;
};

struct DemoWaiter {
    QString code;
    QString name;
    QString signalId;  // the waiter's connection id at the message hub
};

const QVector<DemoProduct>& demoMenu();
const QVector<DemoWaiter>& demoWaiters();

struct DemoReport {
    bool serverLeftAlone = false;  // Database.Ini points at SQL Server: nothing was touched
    QString databaseFile;
    int productsAdded = 0;
    int waitersAdded = 0;
    int linesAdded = 0;
    int reportsAdded = 0;  // report library nodes (categories and reports)
};

// Prepares Environment::current().programFolder. Existing connection settings are kept; when
// they name a SQL Server the database is left alone. Open lines are added only while the board
// would show none. Throws ToolError or db::DbError.
DemoReport prepareDemoFolder(bool withOpenLines = true);
