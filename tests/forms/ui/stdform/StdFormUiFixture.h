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

// A list of movements with a date, for the date bar and the tabs.
class MovementsForm : public TFStdDev {
public:
    explicit MovementsForm(const QString& table = QStringLiteral("HAREKET"));
};

class QDateEdit;
// Digits only, from the day on: the editor moves on to the next part of the date when one is full.
void typeDateDigits(QDateEdit* edit, const char* text);

struct StdFormUiFixture {
    StdFormUiFixture();
    SessionFixture s{{}, true};
    QVariant value(const QString& sql);
    void run(const QString& sql);
};
