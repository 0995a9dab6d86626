#pragma once
// What the output tests share: a report of 120 rows of Turkish names over several pages with its page
// count and total in the page footer, and the outside readers (pdftotext, pdfinfo, pdffonts).

#include "reporting/engine/Paginator.h"
#include "support/GuiApp.h"
#include "support/OutsideReaders.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <memory>


class OutputFixture : public ::testing::Test {
protected:
    void SetUp() override;

    TestEnvironment env;
    std::unique_ptr<reporting::TableSource> rows;
    std::unique_ptr<reporting::Paginator> paginator;
};
