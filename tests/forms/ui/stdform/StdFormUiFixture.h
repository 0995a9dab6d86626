#pragma once
// A started session on a fresh SQLite company database with a small stock table, and a list form
// over it as a descendant would declare one.

#include "forms/ui/stdform/TFStdDev.h"
#include "data/TNovartaDB.h"
#include "support/SessionFixture.h"

#include <QVariant>

class StockForm : public TFStdDev {
public:
    StockForm();

protected:
    void setupFields() override;
};

struct StdFormUiFixture {
    StdFormUiFixture();
    SessionFixture s{{}, true};
    QVariant value(const QString& sql);
    void run(const QString& sql);
};
