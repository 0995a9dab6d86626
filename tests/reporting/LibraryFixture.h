#pragma once
// Two report libraries on real SQLite files: the local one (the setup database attached to the
// company connection) and the central one (attached to a connection of its own), in a session
// whose CONFIG the upload password is read from.

#include "data/TNovartaDB.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "support/SessionFixture.h"

#include <QVariant>

struct LibraryFixture {
    LibraryFixture();

    db::Connection& local() { return s.db(); }
    QVariant value(db::Connection& c, const QString& sql);
    int count(db::Connection& c, const QString& sql) { return value(c, sql).toInt(); }
    // A node stored straight into a library; returns its REPORTID.
    int addNode(db::Connection& c, const QString& dbName, const QString& guid, const QString& master, const QString& title,
                int module = 8, int type = 1);
    // A definition of module 8 on the local library, with a statement and every stream filled.
    std::unique_ptr<reporting::TNvrReportDesigner> newReport(const QString& title, const QString& master = QString());

    SessionFixture s;
    TNovartaDB central;
};
