#pragma once
// A local report library on a real SQLite file with a sales table, and reports on it.

#include "reporting/model/TNvrReportDesigner.h"
#include "support/SessionFixture.h"

#include <memory>

struct DesignFixture {
    DesignFixture();

    db::Connection& cnn();
    // A report of module 8 stored in the local library, with a statement and a layout.
    std::unique_ptr<reporting::TNvrReportDesigner> storedReport(const QString& title, const QString& sql,
                                                                const QByteArray& layout = QByteArray());
    // The stored definition read back.
    std::unique_ptr<reporting::TNvrReportDesigner> reload(const reporting::TNvrReportDesigner& report);

    SessionFixture s;
};
