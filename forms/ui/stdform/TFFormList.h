#pragma once
// "Form Listesi": the editor of the forms' settings rows (FORMLAR) with their field details
// (FORMDETAY) on the detail page; opened by "Form Tasarımı" of any standard form.

#include "forms/ui/stdform/TFStdDev.h"

class TFFormList : public TFStdDev {
    Q_OBJECT
public:
    explicit TFFormList(QWidget* parent = nullptr);

    // "Tasarlanan Alanları Temizle": every FORMDETAY row of the current form goes.
    void clearDetails();

protected:
    void setupFields() override;
};
