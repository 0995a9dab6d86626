#pragma once
// "Yetki Tanımlama": the rights of the groups and users on one form (USERD), opened from a form's
// "Form Yetki Tanımları" or its Ctrl+Alt+Y with that form's caption.

#include "forms/ui/editors/ListLookups.h"
#include "forms/ui/stdform/TFStdDev.h"

#include <memory>

class TFYetkiTDev : public TFStdDev {
    Q_OBJECT
public:
    explicit TFYetkiTDev(QWidget* parent = nullptr);

    void addUsers();
    void addGroups();
    void setAllRights(bool granted);

protected:
    void prepareDataSets() override;
    void setupFields() override;
    void buildRecordEditors() override;
    void showEvent(QShowEvent* event) override;
    void FormClose() override;

private:
    std::unique_ptr<ListLookups> m_lookups;  // ADI: the name of the group or user KODU
};
