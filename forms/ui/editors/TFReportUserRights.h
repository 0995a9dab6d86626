#pragma once
// "Rapor Yetkileri": which groups see one report (RT_USERRIGHTS of the setup database), opened from
// the reporting tool with the filter "REPORTID=<id>".

#include "forms/ui/stdform/TFStdDev.h"

class TFReportUserRights : public TFStdDev {
    Q_OBJECT
public:
    explicit TFReportUserRights(QWidget* parent = nullptr);

    // "Kullanıcı Gruplarını Ekle": every group sees the report until unticked.
    void addGroups();
    int reportId() const { return m_reportId; }

protected:
    void prepareDataSets() override;
    void setupFields() override;
    void showEvent(QShowEvent* event) override;

private:
    int m_reportId = 0;
};
