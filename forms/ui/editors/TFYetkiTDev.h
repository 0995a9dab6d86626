#pragma once
// "Yetki Tanımlama": the rights of the groups and users on one form (USERD), opened from a form's
// "Form Yetki Tanımları" or its Ctrl+Alt+Y with that form's caption.

#include "forms/ui/stdform/TFStdDev.h"

class TFYetkiTDev : public TFStdDev {
    Q_OBJECT
public:
    explicit TFYetkiTDev(QWidget* parent = nullptr);

    void addUsers();
    void addGroups();
    void setAllRights(bool granted);

protected:
    void setupFields() override;
    void showEvent(QShowEvent* event) override;
    void FormClose() override;
};
