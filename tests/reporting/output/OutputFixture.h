#pragma once
// What the output tests share: a report of 120 rows of Turkish names over several pages with its page
// count and total in the page footer, and the outside readers (pdftotext, pdfinfo, pdffonts).

#include "reporting/engine/Paginator.h"
#include "support/GuiApp.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <memory>

// The tool's standard output, or a text saying that it failed.
QString runTool(const QString& program, const QStringList& args);
// The text of a PDF document's pages (pdftotext -layout), pages from `first` to `last` (1-based).
QString pdfText(const QString& path, int first = 0, int last = 0);

class OutputFixture : public ::testing::Test {
protected:
    void SetUp() override;

    TestEnvironment env;
    std::unique_ptr<reporting::TableSource> rows;
    std::unique_ptr<reporting::Paginator> paginator;
};
