#pragma once
// "Konfigürasyon Tablosu": the editor of the CONFIG rows, opened from a standard form's working
// parameters with that form's section.

#include "forms/ui/stdform/TFStdDev.h"

class TFConfig : public TFStdDev {
    Q_OBJECT
public:
    explicit TFConfig(QWidget* parent = nullptr);

protected:
    void setupFields() override;
    void showEvent(QShowEvent* event) override;
    void FormClose() override;

private:
    void forgetCachedValue(const db::DataSet& row, bool oldKey);

    QLabel* LDB = nullptr;
};
