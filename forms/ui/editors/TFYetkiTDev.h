#pragma once
// "Yetki Tanımlama": the rights of the groups and users on one form (USERD), opened from a form's
// "Form Yetki Tanımları" or its Ctrl+Alt+Y with that form's caption. Opened for no form (from a
// program's menu) it lists every form's rows, the form being a column of its own, and the bulk
// commands refuse: they would write rows for no form.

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
    // The caption the editor was opened for; empty when opened for no form.
    const QString& form() const { return m_form; }

protected:
    void prepareDataSets() override;
    void setupFields() override;
    void buildRecordEditors() override;
    void FormClose() override;

private:
    void showHeading();

    QString m_form;
    QString m_listCaption;  // the heading without a form
    bool m_listCaptionRead = false;
    std::unique_ptr<ListLookups> m_lookups;  // ADI: the name of the group or user KODU
};
