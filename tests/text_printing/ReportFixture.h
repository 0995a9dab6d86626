#pragma once
// A company database with a small chart of accounts, templates copied into the program's "Tsr"
// folder, and the rows of a query as report data.

#include "support/SessionFixture.h"
#include "text_printing/ReportRows.h"

#include <QStringList>
#include <memory>

namespace db {
class DataSet;
}

class ReportFixture : public SessionFixture {
public:
    ReportFixture();
    ~ReportFixture();

    // Folder of the golden files beside this source.
    static QString goldenFolder();
    void installTemplate(const QString& name, const QStringList& lines);
    void installGoldenTemplate(const QString& name);
    // Rows of the query, on the session connection.
    ReportRows* rows(const QString& sql);

private:
    std::vector<std::unique_ptr<db::DataSet>> m_dataSets;
    std::vector<std::unique_ptr<ReportRows>> m_rows;
};
